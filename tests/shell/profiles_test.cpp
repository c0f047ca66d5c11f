/*
 * Checks the settings the shell saves, through the named values of PlayerProfile and GameProfile
 * and the array and counter helpers of BaseProfile. Values go to the engine's preferences, but the
 * access token goes to the credential store. Several tests write through a profile and then read
 * the raw key, which pins the stored form that saved data depends on. The fixture gives each test
 * its own data folder and engine run.
 */
#include <gtest/gtest.h>

#include "engine/platform/credential_store.h"
#include "engine/platform/preferences.h"
#include "server_core/ov_utility.h"
#include "shell/state/player_profile.h"
#include "tests/support/engine_run.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

struct Profiles : ::testing::Test {
    // Members are destroyed in reverse order, so with the folder first the engine run ends while
    // its folder still exists.
    tavik_test::TempDataFolder folder;
    tavik_test::EngineRun run;
    tavik_test::LogCapture log;
};

TEST_F(Profiles, AFreshStoreReadsEveryDefault) {
    EXPECT_FALSE(PlayerProfile::IntroDone());
    EXPECT_FALSE(PlayerProfile::UserRegistered());
    EXPECT_FALSE(PlayerProfile::NeedSync());
    EXPECT_EQ(PlayerProfile::Language(), "");
    // This is 0, not the 0.4 that ClearSavedData and InitialiseData write: reading a missing key
    // does not bring in those defaults.
    EXPECT_EQ(PlayerProfile::VolumeMusic(), 0.0f);
    EXPECT_EQ(PlayerProfile::LastLevel(), 0);
    EXPECT_EQ(GameProfile::AccessToken(), "");
}

TEST_F(Profiles, AFlagIsStoredAsOneAndAnyNonZeroIntegerReadsTrue) {
    PlayerProfile::IntroDone(true);
    EXPECT_EQ(engine::Preferences::GetInt("IntroDone"), 1);
    PlayerProfile::IntroDone(false);
    EXPECT_EQ(engine::Preferences::GetInt("IntroDone"), 0);
    // A 5 written past the profile shows that reading tests for non-zero, not for equality with 1.
    engine::Preferences::SetInt("IntroDone", 5);
    EXPECT_TRUE(PlayerProfile::IntroDone());
}

TEST_F(Profiles, SharedKeysHoldOneValueForBothCatalogues) {
    PlayerProfile::Language("Myanmar");
    EXPECT_EQ(GameProfile::Language(), "Myanmar");
    GameProfile::MuteMusic(true);
    EXPECT_TRUE(PlayerProfile::MuteMusic());
    PlayerProfile::VolumeSFX(0.25f);
    EXPECT_EQ(GameProfile::VolumeSFX(), 0.25f);
    GameProfile::ConfigGlobalSettings("{}");
    // The stored key differs from the accessor's name. Changing it would cut users off from the
    // value they have already saved.
    EXPECT_EQ(engine::Preferences::GetString("LanguageLanguage"), "{}");
    EXPECT_FALSE(engine::Preferences::HasKey("ConfigGlobalSettings"));
}

TEST_F(Profiles, ValuesSurviveARestartAndTheTokenStaysOutOfThePreferences) {
    PlayerProfile::IntroDone(true);
    PlayerProfile::RegistrationData(R"({"gender":"female"})");
    GameProfile::AccessToken("secret-token");
    run.Restart();
    EXPECT_TRUE(PlayerProfile::IntroDone());
    EXPECT_EQ(PlayerProfile::RegistrationData(), R"({"gender":"female"})");
    EXPECT_EQ(GameProfile::AccessToken(), "secret-token");
    EXPECT_FALSE(engine::Preferences::HasKey("AccessToken"));
    EXPECT_EQ(engine::Credentials::Get("AccessToken"), "secret-token");
}

TEST_F(Profiles, ClearingTheStoreRemovesTheTokenAndWritesTheDefaults) {
    GameProfile::AccessToken("secret-token");
    PlayerProfile::IntroDone(true);
    PlayerProfile::ClearSavedData();
    EXPECT_EQ(GameProfile::AccessToken(), "");
    EXPECT_FALSE(PlayerProfile::IntroDone());
    // The effects volume is 0.8 here but 1.0 after InitialiseData; the two calls write different
    // defaults.
    EXPECT_EQ(PlayerProfile::VolumeSFX(), 0.8f);
    EXPECT_EQ(PlayerProfile::VolumeMusic(), 0.4f);
    EXPECT_EQ(PlayerProfile::Server(), "Local");
}

TEST_F(Profiles, TheLifeStartTimeIsStoredAsIsoUtcTextThatReadsBackAsTheSameInstant) {
    using namespace std::chrono;
    // ClearSavedData takes the life start time from the clock. Storing drops the 700 ms, so
    // 16:19:54.700 is written as 16:19:54Z, and the expected instant is cut to whole seconds too.
    const Orvanta::DateTime at = sys_days{December / 27 / 2026} + 16h + 19min + 54s + 700ms;
    Orvanta::OV_Utility::SetClock([at] { return at; });
    PlayerProfile::ClearSavedData();
    Orvanta::OV_Utility::SetClock(nullptr);
    EXPECT_EQ(engine::Preferences::GetString("LifeStartTime"), "2026-12-27T16:19:54Z");
    EXPECT_EQ(Orvanta::OV_Utility::TryParseDate(PlayerProfile::LifeStartTime()),
              time_point_cast<seconds>(at));
}

TEST_F(Profiles, InitialiseDataWritesTheSoundDefaultsOnce) {
    GameProfile::InitialiseData();
    EXPECT_EQ(GameProfile::VolumeMusic(), 0.4f);
    EXPECT_EQ(GameProfile::VolumeSFX(), 1.0f);
    // A value already changed must survive a second InitialiseData, so calling it again does not
    // undo the user's volume.
    GameProfile::VolumeMusic(0.9f);
    GameProfile::InitialiseData();
    EXPECT_EQ(GameProfile::VolumeMusic(), 0.9f);
}

TEST_F(Profiles, AMissingArrayIsCreatedOnItsFirstRead) {
    // Reading index 3 creates 50 elements, not 4: the first "0" below plus 49 more. The string
    // array read at index 9 gets 10 elements instead.
    EXPECT_EQ(BaseProfile::GetIntArrayIndex("k", 3), 0);
    EXPECT_TRUE(log.Contains("Integer array not existed and creating one now"));
    std::string fifty = "0";
    for (int i = 1; i < 50; ++i)
        fifty += "|0";
    EXPECT_EQ(engine::Preferences::GetString("k"), fifty);

    EXPECT_EQ(BaseProfile::GetStringArrayIndex("s", 9), "");
    EXPECT_EQ(BaseProfile::GetStringArray("s").size(), 10u);
    EXPECT_FALSE(BaseProfile::GetBoolArrayIndex("b", 0));
    EXPECT_EQ(BaseProfile::GetBoolArray("b").size(), 50u);
}

TEST_F(Profiles, ArrayElementWritesAddOrResetAsTheirNamesSay) {
    BaseProfile::SetIntArrayValue("k", {2, 4});
    // This call adds to the element: 2 + 5 = 7. In the int AddTo call below, -1 resets the element
    // to 0 instead of giving 4 - 1 = 3; another negative is added, as -2 is in
    // AdditionsStopAtTheIntegerLimits.
    BaseProfile::SetIntArrayValueWithIndex("k", 0, 5);
    EXPECT_EQ(BaseProfile::GetIntArrayIndex("k", 0), 7);
    BaseProfile::AddToIntArrayValueWithIndex("k", 1, -1);
    EXPECT_EQ(BaseProfile::GetIntArrayIndex("k", 1), 0);
    BaseProfile::SetBoolArrayValue("b", {true, false});
    EXPECT_EQ(engine::Preferences::GetString("b"), "True|False");
    BaseProfile::SetFloatArrayValue("f", {1.5f});
    BaseProfile::AddToFloatArrayValueWithIndex("f", 0, 2);
    EXPECT_EQ(BaseProfile::GetFloatArrayIndex("f", 0), 3.5f);
    BaseProfile::SetStringArrayValue("empty", {});
    EXPECT_FALSE(engine::Preferences::HasKey("empty"));
}

// Counters that stand at their limit stay there instead of overflowing, and a stored
// element beyond 32 bits reads as the nearest limit.
TEST_F(Profiles, AdditionsStopAtTheIntegerLimits) {
    BaseProfile::SetIntValue("n", INT32_MAX);
    BaseProfile::AddIntValue("n", 1);
    EXPECT_EQ(BaseProfile::GetIntValue("n"), INT32_MAX);
    BaseProfile::SetIntValue("n", INT32_MIN);
    BaseProfile::AddIntValue("n", -1);
    EXPECT_EQ(BaseProfile::GetIntValue("n"), INT32_MIN);
    // One element stands at each limit, so adding 1 and -2 would both overflow an int, which is
    // undefined in C++. Both must stay as they are.
    BaseProfile::SetIntArrayValue("k", {INT32_MAX, INT32_MIN});
    BaseProfile::SetIntArrayValueWithIndex("k", 0, 1);
    BaseProfile::AddToIntArrayValueWithIndex("k", 1, -2);
    EXPECT_EQ(engine::Preferences::GetString("k"), "2147483647|-2147483648");
    engine::Preferences::SetString("k", "99999999999|-99999999999");
    EXPECT_EQ(BaseProfile::GetIntArray("k"), (std::vector<int>{INT32_MAX, INT32_MIN}));
}

TEST_F(Profiles, AnIndexOutsideTheArrayIsLoggedAndChangesNothing) {
    BaseProfile::SetIntArrayValue("k", {2, 4});
    // The valid indexes are 0 and 1. Unlike a missing array, an existing one is not grown: both
    // reads give 0, the write is dropped, and the three calls log one line each.
    EXPECT_EQ(BaseProfile::GetIntArrayIndex("k", 2), 0);
    EXPECT_EQ(BaseProfile::GetIntArrayIndex("k", -1), 0);
    BaseProfile::SetIntArrayValueWithIndex("k", 7, 1);
    EXPECT_EQ(engine::Preferences::GetString("k"), "2|4");
    EXPECT_EQ(log.Count("is outside \"k\""), 3u);
}

}  // namespace
