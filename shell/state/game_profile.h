#pragma once
// The stored sign-in state of the game platform (access token, player and user records
// as JSON text, friends) and the cached configuration bundle. Each property reads or
// writes one key of the preference store; the access token lives in the credential
// store instead.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/preference_key.h"
#include "server_core/stored_keys.h"
#include "shell/state/base_profile.h"

namespace shell {

// One static property (getter and setter of the same name) per stored key: a key of
// this catalogue alone, or one declared once and shared with another catalogue.
#define TAVIK_PROFILE_KEY(Name, KeyObject)                        \
    static constexpr std::string_view k##Name = (KeyObject).name; \
    TAVIK_PREFERENCE_PROPERTY(Name, Name, KeyObject)
#define TAVIK_PROFILE_STRING(Name, Key) \
    TAVIK_PROFILE_KEY(Name, (engine::PreferenceKey<std::string>{Key}))
#define TAVIK_PROFILE_FLAG(Name, Key) TAVIK_PROFILE_KEY(Name, (engine::PreferenceKey<bool>{Key}))
#define TAVIK_PROFILE_INT(Name, Key) \
    TAVIK_PROFILE_KEY(Name, (engine::PreferenceKey<std::int32_t>{Key}))
#define TAVIK_PROFILE_FLOAT(Name, Key) TAVIK_PROFILE_KEY(Name, (engine::PreferenceKey<float>{Key}))

// The keys that the application's two catalogues share.
namespace SharedKeys {
inline constexpr engine::PreferenceKey<std::string> Language{"Language"};
inline constexpr engine::PreferenceKey<bool> MuteMusic{"MuteMusic"};
inline constexpr engine::PreferenceKey<bool> MuteSFX{"MuteSFX"};
inline constexpr engine::PreferenceKey<float> VolumeMusic{"VolumeMusic"};
inline constexpr engine::PreferenceKey<float> VolumeSFX{"VolumeSFX"};
}  // namespace SharedKeys

class GameProfile {
  public:
    TAVIK_PROFILE_FLAG(GameInitialised, "GameInitialised")
    TAVIK_PROFILE_KEY(Language, SharedKeys::Language)
    TAVIK_PROFILE_KEY(Locale, Orvanta::StoredKeys::Locale)
    TAVIK_PROFILE_STRING(ApplicationInfo, "ApplicationInfo")
    TAVIK_PROFILE_KEY(Player, Orvanta::StoredKeys::Player)
    TAVIK_PROFILE_KEY(User, Orvanta::StoredKeys::User)
    TAVIK_PROFILE_STRING(QuorbitWalletUser, "QuorbitWalletUser")
    TAVIK_PROFILE_KEY(Friends, Orvanta::StoredKeys::Friends)
    TAVIK_PROFILE_KEY(MuteMusic, SharedKeys::MuteMusic)
    TAVIK_PROFILE_KEY(MuteSFX, SharedKeys::MuteSFX)
    TAVIK_PROFILE_KEY(VolumeMusic, SharedKeys::VolumeMusic)
    TAVIK_PROFILE_KEY(VolumeSFX, SharedKeys::VolumeSFX)
    TAVIK_PROFILE_KEY(Installed, Orvanta::StoredKeys::Installed)
    TAVIK_PROFILE_KEY(InstallCaches, Orvanta::StoredKeys::InstallCaches)
    TAVIK_PROFILE_KEY(ConfigIAP, Orvanta::StoredKeys::ConfigIAP)
    TAVIK_PROFILE_KEY(ConfigGame, Orvanta::StoredKeys::ConfigGame)
    TAVIK_PROFILE_STRING(ConfigGlobalSettings, "LanguageLanguage")
    TAVIK_PROFILE_KEY(ConfigLastUpdateTime, Orvanta::StoredKeys::ConfigLastUpdateTime)

    // The access token of the signed-in user, in the credential store ("" when absent).
    static constexpr std::string_view kAccessToken = Orvanta::StoredKeys::kAccessToken;
    static std::string AccessToken();
    static void AccessToken(std::string_view value);

    // Deletes every key (the credentials too), then saves.
    static void ClearSavedData();
    // Once: stores the sound defaults (music 0.4, effects 1.0) and "GameInitialised".
    static void InitialiseData();
};

}  // namespace shell
