#pragma once
// The window tour's stops: every screen of the application, each reached from a start
// (first start, intro seen, registered) by taps by text id and some seconds. The window
// tour takes a picture of each; the headless tests check each the same way, so a screen
// added to the tour is checked too. Suites that use it link app and platform_server_lib.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/headless_app.h"
#include "lessons/menu_news.h"
#include "lessons/news_item.h"
#include "shell/state/player_profile.h"
#include "tests/support/drain.h"
#include "tests/support/local_platform_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace tavik_test {

enum class TourStart { First, IntroSeen, Registered };

struct TourStop {
    const char* name;
    TourStart start;
    const char* firstScreen;  // waited for before the steps
    std::vector<const char*> taps;
    double settle;
};

// A stop prints as its name in a test's name and messages.
inline void PrintTo(const TourStop& stop, std::ostream* out) {
    *out << stop.name;
}

// The steps from the start to each screen: taps by text id, then `settle` seconds.
inline const std::vector<TourStop>& TourStops() {
    using enum TourStart;
    static const std::vector<TourStop> stops = {
        {"01_intro_video", First, "IntroMenu", {}, 2.0},
        {"02_intro", First, "IntroMenu", {"ID_Next"}, 1.0},
        {"02_registration", IntroSeen, "LoginMenu", {}, 1.0},
        {"02_registration_age", IntroSeen, "LoginMenu", {"ID_SelectAge"}, 1.0},
        {"03_main_menu", Registered, "MainMenu", {}, 8.0},
        {"04_threats_menu", Registered, "MainMenu", {"ID_MenuThreats"}, 3.0},
        {"05_warning_signs_menu", Registered, "MainMenu", {"ID_MenuWarningSigns"}, 3.0},
        {"06_risk_behaviours_menu", Registered, "MainMenu", {"ID_MenuRiskBehaviours"}, 3.0},
        {"07_impacts_menu", Registered, "MainMenu", {"ID_MenuImpacts"}, 3.0},
        {"08_reporting_menu", Registered, "MainMenu", {"ID_MenuReporting"}, 3.0},
        {"09_lesson_video", Registered, "MainMenu", {"ID_MenuThreats", "ID_ThreatsIED"}, 3.0},
        {"10_threats_exam_opening", Registered, "MainMenu", {"ID_MenuThreats", "ID_Exam"}, 0.5},
        {"10_threats_exam", Registered, "MainMenu", {"ID_MenuThreats", "ID_Exam"}, 4.0},
        {"11_signs_exam_opening", Registered, "MainMenu", {"ID_MenuWarningSigns", "ID_Exam"}, 0.1},
        {"11_signs_exam", Registered, "MainMenu", {"ID_MenuWarningSigns", "ID_Exam"}, 4.0},
        {"12_risk_exam_opening", Registered, "MainMenu", {"ID_MenuRiskBehaviours", "ID_Exam"}, 0.1},
        {"12_risk_exam", Registered, "MainMenu", {"ID_MenuRiskBehaviours", "ID_Exam"}, 4.0},
        {"13_reporting_exam", Registered, "MainMenu", {"ID_MenuReporting", "ID_Exam"}, 4.0},
        {"14_intro_game", Registered, "MainMenu", {"ID_MenuIntroGame"}, 4.0},
        // The reveal after two finds (3, 7 and 12.5 s after Done), and after none (19.5 s).
        {"14_intro_game_reveal_missed",
         Registered,
         "MainMenu",
         {"ID_MenuIntroGame", "ID_IntroItem01", "ID_IntroItem02", "ID_Done"},
         0.1},
        {"14_intro_game_reveal_hidden",
         Registered,
         "MainMenu",
         {"ID_MenuIntroGame", "ID_IntroItem01", "ID_IntroItem02", "ID_Done"},
         4.0},
        {"14_intro_game_reveal_safe",
         Registered,
         "MainMenu",
         {"ID_MenuIntroGame", "ID_IntroItem01", "ID_IntroItem02", "ID_Done"},
         9.5},
        {"14_intro_game_reveal_none",
         Registered,
         "MainMenu",
         {"ID_MenuIntroGame", "ID_Done"},
         16.5},
        {"15_news_list", Registered, "MainMenu", {"ID_MenuNews"}, 3.0},
        {"16_news_article", Registered, "MainMenu", {"ID_MenuNews"}, 3.0},
        {"17_settings", Registered, "MainMenu", {"ID_MenuSettings"}, 2.0},
        {"18_quit_message", Registered, "MainMenu", {"ID_MenuQuit"}, 2.0},
        {"19_acknowledgements", Registered, "MainMenu", {"ID_MenuAcknowledgements"}, 3.0},
    };
    return stops;
}

// One stop's run: the application on the headless driver pointed at a local platform
// server of its own, on a fresh data folder, with the profile of the stop's start.
// `advance` runs the application (and whatever front end shows it) for some seconds;
// by default it runs the headless driver alone.
struct TourRun {
    TempDataFolder folder;
    LogCapture log;
    LocalPlatformServer server{folder.path() / "server"};
    std::unique_ptr<app::HeadlessApp> application;

    TourRun(const TourStop& stop, shell::ELanguage language) {
        shell::PlayerProfile::IntroDone(stop.start != TourStart::First);
        shell::PlayerProfile::UserRegistered(stop.start == TourStart::Registered);
        app::AppOptions options;
        options.language = language;
        options.serverUrl = server.BaseUrl();
        const tavik::platform_server::ServerOptions serverDefaults;
        options.appId = serverDefaults.appId;
        options.appKey = serverDefaults.appKey;
        application = std::make_unique<app::HeadlessApp>(options);
    }

    // Runs for `seconds` of game time, frame by frame, taking the server's replies as
    // they come; `eachFrame` runs before each frame (a window handles its events).
    void Run(double seconds, const std::function<void()>& eachFrame = {}) {
        DrainUntil(
            [&] {
                if (eachFrame)
                    eachFrame();
                application->driver().Tick();
                seconds -= engine::HeadlessDriver::kFrame;
                return seconds <= 0;
            },
            std::chrono::seconds(20));
    }

    // Starts the application and takes the stop's steps; a failed step fails the test.
    void Reach(const TourStop& stop, const std::function<void()>& eachFrame = {}) {
        application->Start();
        ASSERT_TRUE(application->RunUntilScreen(stop.firstScreen, 10)) << stop.name;
        Run(stop.firstScreen == std::string("MainMenu") ? 8.0 : 0.5, eachFrame);
        for (const char* tap : stop.taps) {
            EXPECT_TRUE(application->TapText(tap)) << stop.name << ": " << tap;
            Run(3.0, eachFrame);
        }
        if (std::string(stop.name) == "16_news_article") {
            auto* news = application->driver().scene().FindObjectOfType<lessons::Menu_News>(true);
            if (news && !news->itemsList.empty())
                news->itemsList[0]->onRead();
        }
        Run(stop.settle, eachFrame);
    }
};

}  // namespace tavik_test
