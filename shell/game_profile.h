#pragma once
// The stored sign-in state of the game platform (access token, player and user records
// as JSON text, friends) and the cached configuration bundle. Each property reads or
// writes one key of the preference store; the access token lives in the credential
// store instead.

#include <string>
#include <string_view>

#include "shell/base_profile.h"

namespace shell {

// One static property (getter and setter of the same name) per stored key.
#define TAVIK_PROFILE_STRING(Name, Key)              \
    static constexpr std::string_view k##Name = Key; \
    static std::string Name() {                      \
        return BaseProfile::GetStringValue(k##Name); \
    }                                                \
    static void Name(std::string_view value) {       \
        BaseProfile::SetStringValue(k##Name, value); \
    }
#define TAVIK_PROFILE_FLAG(Name, Key)                \
    static constexpr std::string_view k##Name = Key; \
    static bool Name() {                             \
        return BaseProfile::GetBoolValue(k##Name);   \
    }                                                \
    static void Name(bool value) {                   \
        BaseProfile::SetBoolValue(k##Name, value);   \
    }
#define TAVIK_PROFILE_INT(Name, Key)                 \
    static constexpr std::string_view k##Name = Key; \
    static int Name() {                              \
        return BaseProfile::GetIntValue(k##Name);    \
    }                                                \
    static void Name(int value) {                    \
        BaseProfile::SetIntValue(k##Name, value);    \
    }
#define TAVIK_PROFILE_FLOAT(Name, Key)               \
    static constexpr std::string_view k##Name = Key; \
    static float Name() {                            \
        return BaseProfile::GetFloatValue(k##Name);  \
    }                                                \
    static void Name(float value) {                  \
        BaseProfile::SetFloatValue(k##Name, value);  \
    }

class GameProfile {
  public:
    TAVIK_PROFILE_FLAG(GameInitialised, "GameInitialised")
    TAVIK_PROFILE_STRING(Language, "Language")
    TAVIK_PROFILE_STRING(Locale, "Locale")
    TAVIK_PROFILE_STRING(ApplicationInfo, "ApplicationInfo")
    TAVIK_PROFILE_STRING(Player, "Player")
    TAVIK_PROFILE_STRING(User, "User")
    TAVIK_PROFILE_STRING(QuorbitWalletUser, "QuorbitWalletUser")
    TAVIK_PROFILE_STRING(Friends, "Friends")
    TAVIK_PROFILE_FLAG(MuteMusic, "MuteMusic")
    TAVIK_PROFILE_FLAG(MuteSFX, "MuteSFX")
    TAVIK_PROFILE_FLOAT(VolumeMusic, "VolumeMusic")
    TAVIK_PROFILE_FLOAT(VolumeSFX, "VolumeSFX")
    TAVIK_PROFILE_FLAG(Installed, "Installed")
    TAVIK_PROFILE_STRING(InstallCaches, "InstallCaches")
    TAVIK_PROFILE_STRING(ConfigIAP, "ConfigIAP")
    TAVIK_PROFILE_STRING(ConfigGame, "ConfigGame")
    TAVIK_PROFILE_STRING(ConfigGlobalSettings, "LanguageLanguage")
    TAVIK_PROFILE_STRING(ConfigLastUpdateTime, "ConfigLastUpdateTime")

    // The access token of the signed-in user, in the credential store ("" when absent).
    static constexpr std::string_view kAccessToken = "AccessToken";
    static std::string AccessToken();
    static void AccessToken(std::string_view value);

    // Deletes every key (the credentials too), then saves.
    static void ClearSavedData();
    // Once: stores the sound defaults (music 0.4, effects 1.0) and "GameInitialised".
    static void InitialiseData();
};

}  // namespace shell
