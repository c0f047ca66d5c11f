// A monkey plays the application: it taps random visible controls, drags and presses
// back at random, with a fixed seed, for many minutes of game time, on a fresh data
// folder and on a registered one. Nothing may crash or hang; the screens it reaches are
// listed. A quit it taps ends that run of the application and the next one starts on
// the same data folder, as a person starting the application again would.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/headless_app.h"
#include "engine/input.h"
#include "shell/player_profile.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

// Game minutes of one run; TAVIK_MONKEY_MINUTES makes a longer run by hand.
double MonkeyMinutes() {
    if (const char* text = std::getenv("TAVIK_MONKEY_MINUTES"))
        return std::atof(text);
    return 6;
}

struct Monkey : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    std::map<std::string, int> screens;
    int restarts = 0;

    void Play(uint32_t seed) {
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
        app::AppOptions options;
        options.language = pick(2) ? ELanguage::English : ELanguage::Myanmar;
        auto application = std::make_unique<app::HeadlessApp>(options);
        application->Start();
        const double total = MonkeyMinutes() * 60;
        double played = 0;
        while (played < total) {
            const double wait = 0.1 + 0.1 * pick(15);
            application->RunFor(wait);
            played += wait;
            if (application->driver().engine().quitRequested()) {
                ++restarts;
                application = std::make_unique<app::HeadlessApp>(options);
                application->Start();
                continue;
            }
            const app::ScreenView view = application->View();
            ++screens[view.screen];
            const auto buttons = view.Buttons();
            const int action = pick(20);
            if (action == 0) {
                application->PressBack();
            } else if (action == 1) {
                const engine::Vector2 from{static_cast<float>(pick(1920)),
                                           static_cast<float>(pick(1080))};
                const engine::Vector2 to{static_cast<float>(pick(1920)),
                                         static_cast<float>(pick(1080))};
                application->driver().Drag(from, to, 1 + pick(10));
            } else if (!buttons.empty()) {
                application->TapPath(buttons[static_cast<size_t>(pick(static_cast<int>(buttons.size())))]->path);
            }
        }
    }

    void Report() {
        std::string reached;
        for (const auto& [screen, visits] : screens)
            reached += " " + (screen.empty() ? std::string("(none)") : screen) + ":" + std::to_string(visits);
        std::printf("monkey: %d restarts; screens reached:%s\n", restarts, reached.c_str());
    }
};

TEST_F(Monkey, PlaysFromAFreshStartWithoutACrash) {
    Play(20261227);
    Report();
    EXPECT_GT(screens.size(), 3u);
}

TEST_F(Monkey, PlaysARegisteredUsersApplicationWithoutACrash) {
    PlayerProfile::IntroDone(true);
    PlayerProfile::UserRegistered(true);
    Play(4242);
    Report();
    EXPECT_GT(screens.size(), 5u);
}

}  // namespace
