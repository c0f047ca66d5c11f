/*
 * Starts the headless application on a fresh data folder and checks which screen, texts and
 * language a first start gives. The fixture supplies the temporary folder and the log capture
 * before each test body, so profile values written ahead of the application's construction are
 * there when it starts. The tests then drive frames until a screen name or a text id appears and
 * read the resulting view. The last test also covers the quit handler across the end of one
 * application and the start of another.
 */
#include <gtest/gtest.h>

#include "app/headless_app.h"
#include "engine/platform/device.h"
#include "server_core/ov_extensions.h"
#include "server_core/ov_utility.h"
#include "shell/state/player_profile.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

struct FirstStart : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;

    // The intro's title is seen once its first two videos have played.
    static bool ShowsTitleAfterTheVideos(app::HeadlessApp& application) {
        // The result is false if the title has not appeared within the limit of 90, so callers
        // assert on it.
        return application.driver().RunUntil(
            [&] { return application.View().FindByTextId("ID_IntroTitle") != nullptr; }, 90);
    }
};

TEST_F(FirstStart, AFreshDataFolderStartsOnTheIntroScreen) {
    app::HeadlessApp application;
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
    application.RunFor(1.0);
    // The intro videos play over the intro screen first; its title shows after them.
    ASSERT_EQ(application.View().videos.size(), 1u);
    EXPECT_EQ(application.View().videos[0].path, "Videos/Intro01.mp4");
    EXPECT_EQ(application.View().FindByTextId("ID_IntroTitle"), nullptr);
    ASSERT_TRUE(ShowsTitleAfterTheVideos(application));
    // One stored view serves the checks that follow, so they all judge the same moment.
    const app::ScreenView view = application.View();
    ASSERT_NE(view.FindByTextId("ID_IntroTitle"), nullptr);
    EXPECT_EQ(view.FindByTextId("ID_IntroTitle")->text, "ကြိုဆိုပါတယ်");
    EXPECT_EQ(view.FindByTextId("ID_RegistrationTitle"), nullptr);
    // No language was given in the options, so this is the default a fresh profile receives.
    EXPECT_EQ(PlayerProfile::Language(), "Myanmar");
}

TEST_F(FirstStart, WithTheIntroDoneItStartsOnTheRegistrationScreen) {
    // This must come before Start, which picks the first screen from the stored flag.
    PlayerProfile::IntroDone(true);
    app::HeadlessApp application;
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("LoginMenu"));
    application.RunFor(1.0);
    EXPECT_NE(application.View().FindByTextId("ID_RegistrationTitle"), nullptr);
}

TEST_F(FirstStart, TheChosenLanguageIsStoredAndShown) {
    app::AppOptions options;
    options.language = ELanguage::English;
    app::HeadlessApp application(options);
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
    ASSERT_TRUE(ShowsTitleAfterTheVideos(application));
    EXPECT_EQ(application.View().FindByTextId("ID_IntroTitle")->text, "Welcome");
    EXPECT_EQ(PlayerProfile::Language(), "English");
    // The server client's time-ago texts come from the same tables.
    const auto now = Orvanta::OV_Utility::Now();
    // The same instant is passed as the reference, so the age is exactly 61 s however slowly the
    // test runs: one full minute and a second, shown as 1 minute.
    EXPECT_EQ(Orvanta::OV_Extensions::toPrettyDate(now - std::chrono::seconds(61), false, now),
              "1 min ago");
}

}  // namespace

TEST_F(FirstStart, QuitAfterTheApplicationIsGoneTouchesNothingOfIt) {
    {
        // The block ends this application's life before Quit is called.
        app::HeadlessApp application;
        application.Start();
        ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
    }
    engine::Device::Quit();  // the quit handler must not reach the engine that is gone
    app::HeadlessApp again;
    again.Start();
    ASSERT_TRUE(again.RunUntilScreen("IntroMenu"));
    // A new application must be reachable again, so the same call now has to set the request on
    // its engine.
    engine::Device::Quit();
    EXPECT_TRUE(again.driver().engine().quitRequested());
}
