#pragma once
// The application's own stored state: interface language, sound settings, the
// registration and its re-send flag, the intro and lesson progress flags.

#include "shell/state/game_profile.h"

namespace shell {

class PlayerProfile {
  public:
    TAVIK_PROFILE_FLAG(HideAds, "HideAds")
    static constexpr engine::PreferenceKey<float> HighScoresKey{"Highscores"};
    static constexpr std::string_view kHighScores = HighScoresKey.name;
    static float HighScores() { return HighScoresKey.Get(); }
    TAVIK_PROFILE_KEY(Language, SharedKeys::Language)
    TAVIK_PROFILE_STRING(Server, "Server")
    TAVIK_PROFILE_STRING(LifeStartTime, "LifeStartTime")
    TAVIK_PROFILE_STRING(Nickname, "Nickname")
    TAVIK_PROFILE_KEY(MuteMusic, SharedKeys::MuteMusic)
    TAVIK_PROFILE_KEY(MuteSFX, SharedKeys::MuteSFX)
    TAVIK_PROFILE_KEY(VolumeSFX, SharedKeys::VolumeSFX)
    TAVIK_PROFILE_KEY(VolumeMusic, SharedKeys::VolumeMusic)
    TAVIK_PROFILE_FLAG(FBAutoPost, "FBAutoPost")
    TAVIK_PROFILE_FLAG(FirstTimeBonus, "FirstTimeBonus")
    TAVIK_PROFILE_STRING(LastLoginTime, "LastLoginTime")
    TAVIK_PROFILE_INT(DailyDistance, "DailyDistance")
    TAVIK_PROFILE_INT(WeeklyDistance, "WeeklyDistance")
    TAVIK_PROFILE_INT(AllTimeDistance, "AllTimeDistance")
    TAVIK_PROFILE_INT(LastLevel, "LastLevel")
    TAVIK_PROFILE_KEY(RegistrationData, Orvanta::StoredKeys::RegistrationData)
    TAVIK_PROFILE_FLAG(UserRegistered, "UserRegistered")
    TAVIK_PROFILE_FLAG(NeedSync, "NeedSync")
    TAVIK_PROFILE_KEY(IntroDone, Orvanta::StoredKeys::IntroDone)
    TAVIK_PROFILE_FLAG(IntroMenuDone, "IntroMenuDone")
    TAVIK_PROFILE_FLAG(ThreatsMenuDone, "ThreatsMenuDone")
    TAVIK_PROFILE_FLAG(WarningSignsMenuDone, "WarningSignsMenuDone")
    TAVIK_PROFILE_FLAG(RiskBehavioursMenuDone, "RiskBehavioursMenuDone")
    TAVIK_PROFILE_FLAG(ImpactsMenuDone, "ImpactsMenuDone")
    TAVIK_PROFILE_FLAG(ReportingsMenuDone, "ReportingsMenuDone")

    // Key names declared without a property.
    static constexpr std::string_view kWeeklyScore = "weekly_score";
    static constexpr std::string_view kAlltimeScore = "alltime_score";
    static constexpr std::string_view kLastEnvType = "LastEnvType";

    // Deletes every key, then stores "LifeStartTime" (now, as ISO 8601 UTC text such as
    // "2026-12-27T16:19:54Z"), "VolumeSFX" 0.8,
    // "VolumeMusic" 0.4 and "Server" "Local".
    static void ClearSavedData();
};

}  // namespace shell
