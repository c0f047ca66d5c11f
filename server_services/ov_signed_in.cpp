/*
 * Hands out shared records that are built from the store on demand. A setter swaps the pointer, so
 * a caller still holding the earlier one keeps the old record alive.
 */
#include "server_services/ov_signed_in.h"

#include "server_core/ov_resource.h"
#include "server_services/ov_player.h"
#include "server_services/ov_user.h"

namespace Orvanta {

std::shared_ptr<OV_Player> OV_SignedIn::Player() {
    if (!player.get())
        player = std::make_shared<OV_Player>(OV_Player::Player());
    return player;
}

void OV_SignedIn::Player(std::shared_ptr<OV_Player> record) {
    player = std::move(record);
}

std::shared_ptr<OV_User> OV_SignedIn::User() {
    if (!user.get())
        user = std::make_shared<OV_User>(OV_User::User());
    return user;
}

void OV_SignedIn::User(std::shared_ptr<OV_User> record) {
    user = std::move(record);
}

void OV_SignedIn::InstallHooks() {
    OV_SignedInRecords::SetPlayer = [](const JObject& data) {
        Player(std::make_shared<OV_Player>(data));
    };
    OV_SignedInRecords::SetUser = [](const JObject& data) {
        User(std::make_shared<OV_User>(data));
    };
    // Clearing only empties the pointers: the next read builds a record from whatever the store
    // holds by then.
    OV_SignedInRecords::ClearRecords = [] {
        Player(nullptr);
        User(nullptr);
    };
}

}  // namespace Orvanta
