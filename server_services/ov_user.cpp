#include "server_services/ov_user.h"

#include "server_core/ov_profile.h"

namespace Orvanta {

bool OV_User::LoggedIn() {
    return !OV_Profile::User().empty() && !OV_Profile::Player().empty() &&
           !OV_Profile::AccessToken().empty();
}

}  // namespace Orvanta
