// A monkey plays the application: it taps random visible controls, drags and presses
// back at random, with a fixed seed, for minutes of game time, on a fresh data folder and
// on a registered one. Nothing may crash, and the application may never sit for long on
// a screen with nothing to tap (a cover left up, a blank panel): a child would be stuck
// there. A quit it taps ends that run and the next one starts on the same data folder, as
// a person starting the application again would. Every screen it reached (looked at in
// every frame) and every box it opened is printed, with how often it arrived there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/headless_app.h"
#include "shell/boxes/hud_box.h"
#include "shell/state/player_profile.h"
#include "tests/support/local_platform_server.h"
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

// The reply limit of a run with a server, and how that server fails now and then: held
// back less than the stall time (and than the time a busy cover may show), or failing at
// once in the other ways it can. Not "shape": a 200 with another JSON object passes for
// the participant (what that reply holds is the platform's).
constexpr size_t kMaxReplyBytes = 1 << 20;
const char* const kServerFaults[] = {"none",    "none",  "none",        "none",
                                     "500",     "drop",  "delay:1500",  "truncated",
                                     "notjson", "empty", "huge:2000000"};

struct Monkey : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    // Screens and boxes reached, with how many times the monkey arrived at each.
    std::map<std::string, int> screens;
    std::map<std::string, int> boxes;
    std::map<std::string, int> faults;  // the server's, as the monkey chose them
    int restarts = 0;
    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();

    // Runs `seconds` of frames, noting each arrival at a screen, even one left within
    // the same wait; then the boxes that show.
    void Watch(app::HeadlessApp& application, double seconds) {
        application.driver().RunUntil(
            [&] {
                // Read from the driver each frame: the scene changes when one loads another.
                const std::string screen = app::ActiveScreenName(application.driver().scene());
                if (screen != lastScreen_)
                    ++screens[screen.empty() ? std::string("(none)") : screen];
                lastScreen_ = screen;
                return application.driver().engine().quitRequested();
            },
            seconds);
        std::map<std::string, int> showing;
        for (const shell::HUDBox* box :
             application.driver().scene().FindObjectsOfType<shell::HUDBox>())
            if (box->bActive)
                showing[box->gameObject()->name()] = 1;
        for (const auto& [name, _] : showing)
            if (!showingBoxes_.count(name))
                ++boxes[name];
        showingBoxes_ = std::move(showing);
    }

    // With a server, the monkey now and then changes how it fails (mostly it answers
    // well). Its replies come in real time, so such a run need not repeat step for step.
    void Play(uint32_t seed, tavik_test::LocalPlatformServer* server = nullptr) {
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
        app::AppOptions options;
        options.language = pick(2) ? ELanguage::English : ELanguage::Myanmar;
        if (server) {
            options.serverUrl = server->BaseUrl();
            const tavik::platform_server::ServerOptions serverDefaults;
            options.appId = serverDefaults.appId;
            options.appKey = serverDefaults.appKey;
            options.maxReplyBytes = kMaxReplyBytes;
        }
        auto application = std::make_unique<app::HeadlessApp>(options);
        application->Start();
        std::deque<std::string> recent;  // what the monkey saw last, for a failure message
        double played = 0, withNothingToTap = 0;
        while (played < MonkeyMinutes() * 60) {
            const double wait = 0.1 + 0.1 * pick(15);
            Watch(*application, wait);
            played += wait;
            if (application->driver().engine().quitRequested()) {
                ++restarts;
                lastScreen_ = kNoScreenYet;
                application = std::make_unique<app::HeadlessApp>(options);
                application->Start();
                continue;
            }
            const app::ScreenView view = application->View();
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
            if (server && pick(40) == 0) {
                const char* fault = kServerFaults[pick(static_cast<int>(std::size(kServerFaults)))];
                server->Fault(fault);
                ++faults[fault];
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
        auto list = [](const std::map<std::string, int>& arrivals) {
            std::string text;
            for (const auto& [name, times] : arrivals)
                text += " " + name + ":" + std::to_string(times);
            return text;
        };
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf(
            "monkey: %g game minutes in %.0f s of wall time, %d restarts\n"
            "monkey: screens reached (times arrived):%s\n"
            "monkey: boxes opened (times opened):%s\n",
            MonkeyMinutes(), wall, restarts, list(screens).c_str(), list(boxes).c_str());
        if (!faults.empty())
            std::printf("monkey: server faults (times chosen):%s\n", list(faults).c_str());
    }

  private:
    // Before the first frame of a run, so that its first screen counts as an arrival.
    static constexpr const char* kNoScreenYet = "\x01";
    std::string lastScreen_ = kNoScreenYet;
    std::map<std::string, int> showingBoxes_;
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

TEST_F(Monkey, PlaysAgainstALocalServerThatFailsNowAndThenAndLosesNoRegistration) {
    tavik_test::LocalPlatformServer server(folder.path() / "server");
    Play(777, &server);
    Report();
    EXPECT_GT(screens.size(), 3u);
    // A registration the application holds as sent is on the server.
    server->faults().Clear();
    if (PlayerProfile::UserRegistered() && !PlayerProfile::NeedSync()) {
        EXPECT_FALSE(server.Registrations().empty());
    }
}

}  // namespace
