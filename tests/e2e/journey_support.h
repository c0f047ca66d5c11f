#pragma once
// A test fixture piece for the journeys that reach the platform server: the application
// on the headless driver pointed at the local platform server, on a fresh data folder,
// with taps that wait for the screen to settle and reads of what was shown and sent.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_app.h"
#include "engine/analytics.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/main_thread_queue.h"
#include "shell/global_variables.h"
#include "shell/player_profile.h"
#include "tests/support/drain.h"
#include "tests/support/local_platform_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace journey {

using namespace shell;

struct Journey : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    tavik_test::LocalPlatformServer server{folder.path() / "server"};
    std::unique_ptr<app::HeadlessApp> application;

    // Starts the application and runs until `screen` is the active one.
    void Start(const std::string& screen, ELanguage language = ELanguage::Myanmar) {
        app::AppOptions options;
        options.serverUrl = server.BaseUrl();
        // The local platform server's own test credentials, given as settings.
        const tavik::platform_server::ServerOptions serverDefaults;
        options.appId = serverDefaults.appId;
        options.appKey = serverDefaults.appKey;
        options.language = language;
        application = std::make_unique<app::HeadlessApp>(options);
        application->Start();
        ASSERT_TRUE(application->RunUntilScreen(screen)) << application->ActiveScreen();
        Settle();
    }
    // What ending the process before a reply does: the application and its transfers
    // are gone (its engine takes them, and its queue, with it), nothing of them runs
    // again, and the next start reads the disk.
    void Kill() {
        application.reset();
        tavik_test::TempDataFolder::Reopen();
    }
    // Past the click locks and the screen's fade.
    void Settle(double seconds = 1.0) { application->RunFor(seconds); }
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
