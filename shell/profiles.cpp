/*
 * Keeps the access token in the credential store and the other values in the profile, and writes
 * the defaults for a first start and for a cleared player profile.
 */
#include <ctime>

#include "engine/credential_store.h"
#include "shell/player_profile.h"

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
    // Volumes changed since the first start are kept.
    if (GameInitialised())
        return;
    VolumeMusic(0.4f);
    VolumeSFX(1.0f);
    GameInitialised(true);
}

void PlayerProfile::ClearSavedData() {
    // Deletion comes first, or it would take the defaults below with it.
    BaseProfile::DeleteAll();
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
    LifeStartTime(text);
    VolumeSFX(0.8f);
    VolumeMusic(0.4f);
    Server("Local");
}

}  // namespace shell
