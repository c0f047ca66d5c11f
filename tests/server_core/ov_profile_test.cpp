/*
 * Checks that the profile accessors keep plain values in the engine's preferences under fixed
 * keys, keep the access token in the credential store, and give a default locale. Each test makes
 * its temporary data folder before it starts the engine run, so a test begins with nothing stored.
 * Values are written through one side and read through the other, which pins the key names.
 */
#include "server_core/ov_profile.h"

#include <gtest/gtest.h>

#include "engine/platform/credential_store.h"
#include "engine/platform/preferences.h"
#include "tests/support/engine_run.h"
#include "tests/support/temp_data_folder.h"

using Orvanta::OV_Profile;

TEST(OvProfile, KeysAreSharedWithTheStoreAndFlagsAreStoredAsOneOrZero) {
    tavik_test::TempDataFolder data;
    tavik_test::EngineRun run;
    EXPECT_EQ(OV_Profile::Participant(), "");
    EXPECT_FALSE(OV_Profile::Installed());
    EXPECT_EQ(OV_Profile::CurAds(), 0);

    OV_Profile::SetInstalled(true);
    EXPECT_EQ(engine::Preferences::GetInt("Installed"), 1);
    // A flag reads as true for a stored 5 too, although the setter itself writes 1.
    engine::Preferences::SetInt("IntroDone", 5);
    EXPECT_TRUE(OV_Profile::IntroDone());
    OV_Profile::SetTournamenRankingst("r");
    EXPECT_EQ(engine::Preferences::GetString("prefTournamenRankings"), "r");
    OV_Profile::SetConfigGlobalSettings("{}");
    EXPECT_FALSE(engine::Preferences::HasKey("LanguageLanguage"));

    // Saved at once: a restart reads them back.
    run.Restart();
    EXPECT_TRUE(OV_Profile::Installed());
    EXPECT_EQ(OV_Profile::TournamenRankingst(), "r");
}

TEST(OvProfile, TheAccessTokenLivesInTheCredentialStoreOnly) {
    tavik_test::TempDataFolder data;
    tavik_test::EngineRun run;
    OV_Profile::SetAccessToken("tok");
    EXPECT_EQ(engine::Credentials::Get("AccessToken"), "tok");
    EXPECT_FALSE(engine::Preferences::HasKey("AccessToken"));
    EXPECT_EQ(OV_Profile::AccessToken(), "tok");
}

TEST(OvProfile, LocaleReadsMmWhenEmptyOrMissing) {
    tavik_test::TempDataFolder data;
    tavik_test::EngineRun run;
    EXPECT_EQ(OV_Profile::Locale(), "mm");
    OV_Profile::SetLocale("en");
    EXPECT_EQ(OV_Profile::Locale(), "en");
    // A stored empty text counts as no locale, so the default returns.
    OV_Profile::SetLocale("");
    EXPECT_EQ(OV_Profile::Locale(), "mm");
}
