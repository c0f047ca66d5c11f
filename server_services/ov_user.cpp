#include "server_services/ov_user.h"

#include "engine/credential_store.h"
#include "engine/preferences.h"

namespace Orvanta {

bool OV_User::LoggedIn() {
    return !engine::Preferences::GetString("User").empty() &&
           !engine::Preferences::GetString("Player").empty() &&
           !engine::Credentials::Get("AccessToken").empty();
}

}  // namespace Orvanta
