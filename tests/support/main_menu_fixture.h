#pragma once
// A returning user (the intro seen, registered) in English, brought to the main menu on
// the headless driver: where the lesson journeys start.

#include <gtest/gtest.h>

#include "app/headless_app.h"
#include "shell/state/player_profile.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace tavik_test {

struct AtTheMainMenu : ::testing::Test {
    TempDataFolder folder;
    LogCapture log;
    app::HeadlessApp application{Options()};

    static app::AppOptions Options() {
        app::AppOptions options;
        options.language = shell::ELanguage::English;
        return options;
    }
    void SetUp() override {
        shell::PlayerProfile::IntroDone(true);
        shell::PlayerProfile::UserRegistered(true);
        application.Start();
        ASSERT_TRUE(application.RunUntilScreen("MainMenu"));
    }
};

}  // namespace tavik_test
