#include <gtest/gtest.h>

#include <string>

#include "app/headless_app.h"
#include "shell/state/global_variables.h"
#include "shell/state/player_profile.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

struct FirstJourney : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    app::HeadlessApp application;
    std::string Video() {
        const auto videos = application.driver().Visible().videos;
        return videos.empty() ? ""
                              : videos.front().path + (videos.front().playing ? "" : " (idle)");
    }
    bool Shows(const std::string& textId) {
        return application.View().FindByTextId(textId) != nullptr;
    }
};

TEST_F(FirstJourney, TheIntroVideosTheIntroGameAndTheRegistrationScreen) {
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
    application.RunFor(1.0);
    EXPECT_EQ(Video(), "Videos/Intro01.mp4");

    // The player's Next ends the first video; the second follows.
    ASSERT_TRUE(application.TapText("ID_Next"));
    application.RunFor(1.5);
    EXPECT_EQ(Video(), "Videos/Intro02.mp4");

    // The second plays to its end; the intro's own Next comes.
    application.RunFor(28.0 + 1.5);
    ASSERT_TRUE(Shows("ID_Next")) << application.driver().Visible().Describe();
    ASSERT_TRUE(application.TapText("ID_Next"));
    application.RunFor(1.0);
    EXPECT_EQ(Video(), "Videos/Intro03.mp4");

    // The third plays to its end; the intro game starts.
    application.RunFor(36.0 + 2.0);
    ASSERT_TRUE(Shows("ID_IntroGameTitle")) << application.driver().Visible().Describe();
    EXPECT_EQ(application.ActiveScreen(), "IntroMenu");

    // Find all seven mines, then Done.
    for (int i = 1; i <= 7; ++i) {
        const std::string id = "ID_IntroItem0" + std::to_string(i);
        ASSERT_TRUE(application.TapText(id)) << id;
        application.RunFor(1.1);
    }
    EXPECT_FALSE(Shows("ID_IntroItem01")) << "a found mine is no longer seen";
    ASSERT_TRUE(application.TapText("ID_Done"));
    EXPECT_TRUE(log.Contains("Playing response 01"));
    application.RunFor(1.0);
    EXPECT_TRUE(Shows("ID_IntroAnswerAll"));
    application.RunFor(14.0);
    EXPECT_TRUE(Shows("ID_IntroHiddenMine"));

    // The answer has run: the registration screen, as the player has not registered.
    ASSERT_TRUE(application.RunUntilScreen("LoginMenu", 8.0));
    application.RunFor(1.0);
    EXPECT_TRUE(Shows("ID_RegistrationTitle"));
    EXPECT_FALSE(Shows("ID_IntroGameTitle"));
    EXPECT_FALSE(PlayerProfile::IntroDone());
}

// From the main menu, the intro game alone, twice in one run, each time finding all seven.
TEST_F(FirstJourney, TheIntroGameFromTheMainMenuTwiceInOneRun) {
    PlayerProfile::IntroDone(true);
    PlayerProfile::IntroMenuDone(true);
    PlayerProfile::UserRegistered(true);
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("MainMenu"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        application.RunFor(1.5);
        ASSERT_TRUE(application.TapText("ID_MenuIntroGame"))
            << application.driver().Visible().Describe();
        ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
        application.RunFor(1.0);
        EXPECT_EQ(Video(), "") << "no intro video in the intro-game-only mode";
        ASSERT_TRUE(Shows("ID_IntroGameTitle")) << application.driver().Visible().Describe();
        EXPECT_TRUE(application.View().FindByTextId("ID_IntroItem01"));
        for (int i = 1; i <= 7; ++i) {
            ASSERT_TRUE(application.TapText("ID_IntroItem0" + std::to_string(i)));
            application.RunFor(1.1);
        }
        ASSERT_NE(application.View().FindByTextId("ID_Done"), nullptr);
        ASSERT_TRUE(application.TapText("ID_Done"));
        EXPECT_EQ(log.Count("Playing response 01"), static_cast<size_t>(round + 1));
        ASSERT_TRUE(application.RunUntilScreen("MainMenu", 25.0));
    }
    // The intro button afterwards plays the videos again.
    application.RunFor(1.5);
    ASSERT_TRUE(application.TapText("ID_MenuIntro"));
    ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
    application.RunFor(1.0);
    EXPECT_EQ(Video(), "Videos/Intro01.mp4");
}

}  // namespace
