#include "engine/platform/credential_store.h"
#include "server_core/ov_utility.h"
#include "shell/state/player_profile.h"

namespace shell {

std::string GameProfile::AccessToken() {
    return engine::Credentials::Get(kAccessToken);
}

void GameProfile::AccessToken(std::string_view value) {
    engine::Credentials::Set(kAccessToken, value);
}

void GameProfile::ClearSavedData() {
    BaseProfile::DeleteAll();
}

void GameProfile::InitialiseData() {
    if (GameInitialised())
        return;
    VolumeMusic(0.4f);
    VolumeSFX(1.0f);
    GameInitialised(true);
}

void PlayerProfile::ClearSavedData() {
    BaseProfile::DeleteAll();
    // Stored dates are ISO 8601 UTC with their zone, so the client's date readers read
    // them back as the same instant on any device.
    LifeStartTime(Orvanta::OV_Utility::ConvertToISODate(Orvanta::OV_Utility::Now()) + "Z");
    VolumeSFX(0.8f);
    VolumeMusic(0.4f);
    Server("Local");
}

}  // namespace shell
