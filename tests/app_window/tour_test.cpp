// Not part of the test run: a picture of every screen in both languages, for a person to
// look the application over (build/test/tests/screenshots/tour/). Run it with
// --gtest_also_run_disabled_tests --gtest_filter='*Tour*'.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_app.h"
#include "app/window_front_end.h"
#include "lessons/menu_news.h"
#include "lessons/news_item.h"
#include "shell/state/player_profile.h"
#include "tests/app_window/screenshot.h"
#include "tests/support/drain.h"
#include "tests/support/local_platform_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/virtual_display.h"

namespace {

using namespace shell;

enum class Start { First, IntroSeen, Registered };

struct Stop {
    const char* name;
    Start start;
    const char* firstScreen;  // waited for before the steps
    std::vector<const char*> taps;
    double settle;
};

// The steps from the start to each screen: taps by text id, then `settle` seconds.
const Stop kStops[] = {
    {"01_intro_video", Start::First, "IntroMenu", {}, 2.0},
    {"02_intro", Start::First, "IntroMenu", {"ID_Next"}, 1.0},
    {"02_registration", Start::IntroSeen, "LoginMenu", {}, 1.0},
    {"02_registration_age", Start::IntroSeen, "LoginMenu", {"ID_SelectAge"}, 1.0},
    {"03_main_menu", Start::Registered, "MainMenu", {}, 8.0},
    {"04_threats_menu", Start::Registered, "MainMenu", {"ID_MenuThreats"}, 3.0},
    {"05_warning_signs_menu", Start::Registered, "MainMenu", {"ID_MenuWarningSigns"}, 3.0},
    {"06_risk_behaviours_menu", Start::Registered, "MainMenu", {"ID_MenuRiskBehaviours"}, 3.0},
    {"07_impacts_menu", Start::Registered, "MainMenu", {"ID_MenuImpacts"}, 3.0},
    {"08_reporting_menu", Start::Registered, "MainMenu", {"ID_MenuReporting"}, 3.0},
    {"09_lesson_video", Start::Registered, "MainMenu", {"ID_MenuThreats", "ID_ThreatsIED"}, 3.0},
    {"10_threats_exam_opening", Start::Registered, "MainMenu", {"ID_MenuThreats", "ID_Exam"}, 0.5},
    {"10_threats_exam", Start::Registered, "MainMenu", {"ID_MenuThreats", "ID_Exam"}, 4.0},
    {"11_signs_exam_opening",
     Start::Registered,
     "MainMenu",
     {"ID_MenuWarningSigns", "ID_Exam"},
     0.1},
    {"11_signs_exam", Start::Registered, "MainMenu", {"ID_MenuWarningSigns", "ID_Exam"}, 4.0},
    {"12_risk_exam_opening",
     Start::Registered,
     "MainMenu",
     {"ID_MenuRiskBehaviours", "ID_Exam"},
     0.1},
    {"12_risk_exam", Start::Registered, "MainMenu", {"ID_MenuRiskBehaviours", "ID_Exam"}, 4.0},
    {"13_reporting_exam", Start::Registered, "MainMenu", {"ID_MenuReporting", "ID_Exam"}, 4.0},
    {"14_intro_game", Start::Registered, "MainMenu", {"ID_MenuIntroGame"}, 4.0},
    // The reveal after two finds (3, 7 and 12.5 s after Done), and after none (19.5 s).
    {"14_intro_game_reveal_missed",
     Start::Registered,
     "MainMenu",
     {"ID_MenuIntroGame", "ID_IntroItem01", "ID_IntroItem02", "ID_Done"},
     0.1},
    {"14_intro_game_reveal_hidden",
     Start::Registered,
     "MainMenu",
     {"ID_MenuIntroGame", "ID_IntroItem01", "ID_IntroItem02", "ID_Done"},
     4.0},
    {"14_intro_game_reveal_safe",
     Start::Registered,
     "MainMenu",
     {"ID_MenuIntroGame", "ID_IntroItem01", "ID_IntroItem02", "ID_Done"},
     9.5},
    {"14_intro_game_reveal_none",
     Start::Registered,
     "MainMenu",
     {"ID_MenuIntroGame", "ID_Done"},
     16.5},
    {"15_news_list", Start::Registered, "MainMenu", {"ID_MenuNews"}, 3.0},
    {"16_news_article", Start::Registered, "MainMenu", {"ID_MenuNews"}, 3.0},
    {"17_settings", Start::Registered, "MainMenu", {"ID_MenuSettings"}, 2.0},
    {"18_quit_message", Start::Registered, "MainMenu", {"ID_MenuQuit"}, 2.0},
    {"19_acknowledgements", Start::Registered, "MainMenu", {"ID_MenuAcknowledgements"}, 3.0},
};

TEST(WindowTour, DISABLED_EveryScreenInBothLanguages) {
    tavik_test::VirtualDisplay display;
    ASSERT_FALSE(display.name().empty());
    for (const auto& [language, suffix] :
         {std::pair{ELanguage::English, "english"}, std::pair{ELanguage::Myanmar, "myanmar"}}) {
        for (const Stop& stop : kStops) {
            tavik_test::TempDataFolder folder;
            tavik_test::LogCapture log;
            tavik_test::LocalPlatformServer server{folder.path() / "server"};
            PlayerProfile::IntroDone(stop.start != Start::First);
            PlayerProfile::UserRegistered(stop.start == Start::Registered);
            app::AppOptions options;
            options.language = language;
            options.serverUrl = server.BaseUrl();
            const tavik::platform_server::ServerOptions serverDefaults;
            options.appId = serverDefaults.appId;
            options.appKey = serverDefaults.appKey;
            app::HeadlessApp application(options);
            app::WindowOptions look;
            look.assets = app::FindAssets(std::nullopt);
            look.width = 960;
            look.height = 540;
            look.softwareRenderer = true;
            app::WindowFrontEnd window(application.driver().engine(), look);
            std::string error;
            ASSERT_TRUE(window.Open(&error)) << error;
            application.Start();
            auto run = [&](double seconds) {
                tavik_test::DrainUntil(
                    [&] {
                        window.HandleEvents();
                        application.driver().Tick();
                        seconds -= engine::HeadlessDriver::kFrame;
                        return seconds <= 0;
                    },
                    std::chrono::seconds(20));
            };
            ASSERT_TRUE(application.RunUntilScreen(stop.firstScreen, 10)) << stop.name;
            run(stop.firstScreen == std::string("MainMenu") ? 8.0 : 0.5);
            for (const char* tap : stop.taps) {
                EXPECT_TRUE(application.TapText(tap)) << stop.name << ": " << tap;
                run(3.0);
            }
            if (std::string(stop.name) == "16_news_article") {
                auto* news =
                    application.driver().scene().FindObjectOfType<lessons::Menu_News>(true);
                if (news && !news->itemsList.empty())
                    news->itemsList[0]->onRead();
            }
            run(stop.settle);
            window.Paint(true);
            tavik_test::WritePng(tavik_test::ScreenshotFolder() / "tour" /
                                     (std::string(stop.name) + "_" + suffix + ".png"),
                                 window.Capture());
        }
    }
}

}  // namespace
