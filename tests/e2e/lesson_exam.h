#pragma once
// What the exam journeys share: the application on the headless driver with a fresh data
// folder, in English, for a user who has seen the intro and registered, and the way to a
// lesson menu through its main-menu button.

#include <gtest/gtest.h>

#include <string>

#include "app/headless_app.h"
#include "lessons/lesson_menu.h"
#include "shell/screens/my_main_menu.h"
#include "shell/state/player_profile.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace e2e_test {

struct LessonExam : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    app::HeadlessApp application{Options()};

    static app::AppOptions Options() {
        app::AppOptions options;
        options.language = shell::ELanguage::English;
        return options;
    }
    // Starts the application, taps the lesson's main-menu button and waits out the
    // lesson menu's 3 s block.
    void OpenLesson(const std::string& menuTextId, const std::string& screen) {
        shell::PlayerProfile::IntroDone(true);
        shell::PlayerProfile::UserRegistered(true);
        application.Start();
        ASSERT_TRUE(application.RunUntilScreen("MainMenu"));
        application.RunFor(shell::MyMainMenu::kIntroBlockSeconds +
                           0.5);  // the main menu's first showing holds its buttons
        ASSERT_TRUE(application.TapText(menuTextId));
        ASSERT_TRUE(application.RunUntilScreen(screen));
        application.RunFor(lessons::LessonMenu::kBlockSeconds + 0.5);
    }
    bool ShowsText(const std::string& textId) const {
        return application.View().FindByTextId(textId) != nullptr;
    }
};

}  // namespace e2e_test
