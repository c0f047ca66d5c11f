// A new user starts the application in the in-game scene: the head-up display shows
// over the earlier threats exam, which asks its mines one by one; an answer counts, the
// pause button opens the pause screen, resume brings the display back, and disconnecting
// leaves the game for the lessons' menu scene.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_app.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace {

app::AppOptions IngameOptions() {
    app::AppOptions options;
    options.language = shell::ELanguage::English;
    options.firstScene = app::kIngameScene;
    return options;
}

bool Shows(const app::ScreenView& view, const std::string& text) {
    for (const auto& item : view.items)
        if (item.text == text)
            return true;
    return false;
}

}  // namespace

TEST(IngameJourney, TheExamRunsUnderTheHudAndAnAnswerCounts) {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    app::HeadlessApp application(IngameOptions());
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("HUDMenu"));
    // The four answer boxes come out a second after the first mine.
    ASSERT_TRUE(application.driver().RunUntil(
        [&] { return application.View().FindByTextId("ID_Mines") != nullptr; }, 5));
    application.RunFor(1.5);
    EXPECT_TRUE(application.TapText("ID_Mines"));
    application.RunFor(2.5);
    const app::ScreenView view = application.View();
    EXPECT_TRUE(Shows(view, "x1")) << "one answer counted, right or wrong";
    EXPECT_FALSE(log.Contains("Could not locate"));
}

TEST(IngameJourney, PauseOpensThePauseScreenResumeReturnsAndDisconnectLeavesTheGame) {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    app::HeadlessApp application(IngameOptions());
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("HUDMenu"));
    application.RunFor(1.0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(application.TapText("ID_Pause"));
        ASSERT_TRUE(application.RunUntilScreen("PauseMenu"));
        application.RunFor(1.0);
        EXPECT_NE(application.View().FindByTextId("ID_Disconnect"), nullptr);
        // Resume by its button, then by the back key: the display and its button return.
        if (round == 0)
            ASSERT_TRUE(application.TapText("ID_Resume"));
        else
            application.PressBack();
        ASSERT_TRUE(application.RunUntilScreen("HUDMenu"));
        application.RunFor(1.0);
        EXPECT_NE(application.View().FindByTextId("ID_Pause"), nullptr);
    }

    ASSERT_TRUE(application.TapText("ID_Pause"));
    ASSERT_TRUE(application.RunUntilScreen("PauseMenu"));
    application.RunFor(1.0);
    ASSERT_TRUE(application.TapText("ID_Disconnect"));
    application.RunFor(1.0);  // the click lock of the tap before
    EXPECT_NE(application.View().FindByTextId("ID_DisconnectConfirm"), nullptr);
    ASSERT_TRUE(application.TapText("ID_OK"));
    // A new user: the menu scene opens on the intro.
    ASSERT_TRUE(application.RunUntilScreen("IntroMenu", 10))
        << application.ActiveScreen() << " in " << application.driver().scene().name();
    EXPECT_EQ(application.driver().scene().name(), app::kMenuScene);
    EXPECT_FALSE(log.Contains("Could not locate"));
}
