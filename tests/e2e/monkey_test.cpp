// A monkey plays the application: it taps random visible controls, drags and presses
// back at random, with a fixed seed, for minutes of game time, on a fresh data folder and
// on a registered one. Nothing may crash, and the application may never sit for long on
// a screen with nothing to tap (a cover left up, a blank panel): a child would be stuck
// there. A quit it taps ends that run and the next one starts on the same data folder, as
// a person starting the application again would. The screens it reached are printed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/headless_app.h"
#include "shell/player_profile.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

// Game minutes of each run; TAVIK_MONKEY_MINUTES sets a longer run by hand.
double MonkeyMinutes() {
    if (const char* text = std::getenv("TAVIK_MONKEY_MINUTES"))
        return std::atof(text);
    return 6;
}

// Longer than any video, cut-scene or narration with nothing to tap.
constexpr double kStuckSeconds = 90;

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
        std::deque<std::string> recent;  // what the monkey saw last, for a failure message
        double played = 0, withNothingToTap = 0;
        while (played < MonkeyMinutes() * 60) {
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
            std::string seen = std::to_string(played) + " s " + view.screen + ":";
            for (const auto* button : buttons)
                seen += " [" + button->text + "]";
            recent.push_back(seen);
            if (recent.size() > 30)
                recent.pop_front();
            withNothingToTap = buttons.empty() ? withNothingToTap + wait : 0;
            if (withNothingToTap > kStuckSeconds) {
                std::string trail;
                for (const auto& line : recent)
                    trail += line + "\n";
                FAIL() << "nothing to tap for " << kStuckSeconds << " s on " << view.screen
                       << "; the last steps:\n"
                       << trail;
            }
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
                const auto* button =
                    buttons[static_cast<size_t>(pick(static_cast<int>(buttons.size())))];
                application->TapPath(button->path);
            }
        }
    }

    void Report() const {
        std::string reached;
        for (const auto& [screen, visits] : screens)
            reached += " " + (screen.empty() ? std::string("(none)") : screen) + ":" +
                       std::to_string(visits);
        std::printf("monkey: %d restarts; screens reached (times seen):%s\n", restarts,
                    reached.c_str());
    }
};

TEST_F(Monkey, PlaysFromAFreshStartWithoutACrashOrABlankScreen) {
    Play(20261227);
    Report();
    EXPECT_GT(screens.size(), 3u);
}

TEST_F(Monkey, PlaysARegisteredUsersApplicationWithoutACrashOrABlankScreen) {
    PlayerProfile::IntroDone(true);
    PlayerProfile::UserRegistered(true);
    Play(4242);
    Report();
    EXPECT_GT(screens.size(), 5u);
}

}  // namespace
