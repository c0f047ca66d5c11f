#pragma once
// A test fixture piece for the journeys that reach the platform server: the application
// on the headless driver pointed at the local platform server, on a fresh data folder,
// with taps that wait for the screen to settle, reads of what was shown and sent, and the
// steps of the first start and of the news that several journeys share.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_app.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/analytics.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "lessons/menu_news.h"
#include "lessons/menu_news_details.h"
#include "lessons/news_item.h"
#include "shell/state/global_variables.h"
#include "shell/state/player_profile.h"
#include "tests/support/drain.h"
#include "tests/support/local_platform_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace journey {

struct Journey : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    tavik_test::LocalPlatformServer server{folder.path() / "server"};
    std::unique_ptr<app::HeadlessApp> application;
    // The application's stall time (its --stall-seconds); unset keeps its default.
    std::optional<double> stallSeconds;

    // Starts the application and runs until `screen` is the active one.
    void Start(const std::string& screen, shell::ELanguage language = shell::ELanguage::Myanmar) {
        app::AppOptions options;
        options.serverUrl = server.BaseUrl();
        // The local platform server's own test credentials, given as settings.
        const tavik::platform_server::ServerOptions serverDefaults;
        options.appId = serverDefaults.appId;
        options.appKey = serverDefaults.appKey;
        options.language = language;
        options.stallSeconds = stallSeconds;
        application = std::make_unique<app::HeadlessApp>(options);
        application->Start();
        ASSERT_TRUE(application->RunUntilScreen(screen)) << application->ActiveScreen();
        Settle();
    }
    // What ending the process before a reply does: the application and its transfers
    // are gone (its engine takes them, and its queue, with it), nothing of them runs
    // again, and the next start reads the disk.
    void Kill() { application.reset(); }
    // Past the click locks and the screen's fade.
    void Settle(double seconds = 1.0) { application->RunFor(seconds); }

    // The first start from the intro: the three intro videos (the player's Next ends the
    // first and the third, the second plays to its end), the intro's own Next, then the
    // game with no mine found, up to the registration screen.
    void ThroughTheIntro() {
        Tap("ID_Next");
        application->RunFor(28.0 + 1.0);
        Tap("ID_Next");
        Tap("ID_Next");
        ASSERT_TRUE(
            application->driver().RunUntil([this] { return Shows("ID_IntroGameTitle"); }, 5))
            << application->driver().Visible().Describe();
        Tap("ID_Done");
        ASSERT_TRUE(log.Contains("Playing response 03"));
        ASSERT_TRUE(application->RunUntilScreen("LoginMenu", 25.0)) << application->ActiveScreen();
        Settle();
    }
    // The fault ends and the application starts again: it sends the registration stored
    // as `stored`, the server confirms it and keeps it once.
    void NextStartSendsTheRegistration(const std::string& stored) {
        Kill();
        server->faults().Clear();
        Start("MainMenu");
        ASSERT_TRUE(RunUntil([] { return !shell::PlayerProfile::NeedSync(); }));
        ASSERT_EQ(server.Registrations().size(), 1u);
        EXPECT_EQ(server.Registrations()[0], nlohmann::json::parse(stored));
    }
    lessons::Menu_News* List() { return Find<lessons::Menu_News>(); }
    lessons::Menu_NewsDetails* Page() { return Find<lessons::Menu_NewsDetails>(); }
    // From the main menu to the news list, once its rows are in.
    void OpenNews() {
        Tap("ID_MenuNews");
        ASSERT_TRUE(RunUntil([this] { return List()->bInitialised; }));
        Settle();
    }
    // The read button of row `index` (in the list's order).
    void Read(size_t index) {
        ASSERT_LT(index, List()->itemsList.size());
        List()->itemsList[index]->onRead();
        ASSERT_TRUE(application->RunUntilScreen("NewsDetailsMenu"));
    }
    void RegisterAsAYoungWoman() {
        Tap("ID_SelectAge");
        Tap("ID_AgeGroup002");
        Tap("ID_Female");
        Tap("ID_AcceptAgreement");
        Tap("ID_Register");
    }
    void Tap(const std::string& textId) {
        ASSERT_TRUE(application->TapText(textId)) << "nothing shows " << textId;
        Settle();
    }
    bool Shows(const std::string& textId) const {
        return application->View().FindByTextId(textId) != nullptr;
    }
    // Runs frames (fake time) until the condition holds, also while real transfers run.
    bool RunUntil(const std::function<bool()>& condition, double maxRealSeconds = 5) {
        return tavik_test::DrainUntil(
            [&] {
                application->driver().Tick();
                return condition();
            },
            std::chrono::milliseconds(static_cast<int>(maxRealSeconds * 1000)));
    }
    template <typename T>
    T* Find() {
        return application->driver().scene().FindObjectOfType<T>(true);
    }
    // The analytics stand-in's log, one JSON object a line.
    std::vector<nlohmann::json> Analytics() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder / engine::Analytics::kFileName);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }
};

}  // namespace journey
