#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/headless_app.h"
#include "server_core/ov_profile.h"
#include "server_services/ov_auth.h"
#include "server_services/ov_user.h"
#include "shell/main_menu_manager.h"
#include "shell/player_profile.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"
#include "tools/platform_server/platform_server.h"

using namespace shell;

namespace {

struct SignedInStart : ::testing::Test {
    void SetUp() override {
        tavik::platform_server::ServerOptions options;
        options.port = 0;
        options.dataDir = folder.path() / "server";
        options.logRequests = false;
        server = std::make_unique<tavik::platform_server::PlatformServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        appOptions.serverUrl = server->BaseUrl();
        appOptions.dataDir = folder.path() / "app";
    }
    void TearDown() override {
        MainMenuManager::registerParticipant = saved;
        server->Stop();
    }
    // Runs the application's frames until the task is done; the reply comes from the
    // server in real time, so the wait is bounded in real time.
    template <typename T>
    bool RunUntilDone(app::HeadlessApp& application, const engine::Task<T>& task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsDone()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            application.driver().Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    std::unique_ptr<tavik::platform_server::PlatformServer> server;
    app::AppOptions appOptions;
    MainMenuManager::RegisterCall saved = MainMenuManager::registerParticipant;
};

TEST_F(SignedInStart, AfterAGuestSignInTheNextStartOpensTheMainMenuAndStillResendsTheRegistration) {
    {
        app::HeadlessApp first(appOptions);
        first.Start();
        ASSERT_TRUE(first.RunUntilScreen("IntroMenu"));
        auto signIn = Orvanta::OV_Auth::LoginAsGuest(nullptr, false);
        ASSERT_TRUE(RunUntilDone(first, signIn));
        ASSERT_EQ(signIn.Result()->responseCode, 200);
        ASSERT_TRUE(Orvanta::OV_User::LoggedIn());
    }
    // The intro was seen and a registration is waiting to be sent.
    PlayerProfile::IntroDone(true);
    PlayerProfile::UserRegistered(true);
    PlayerProfile::NeedSync(true);
    PlayerProfile::RegistrationData(
        R"({"gender":"male","birthday":"2008-03-01","age":18,"language":"myanmar"})");

    app::HeadlessApp restart(appOptions);
    restart.Start();
    int resent = 0;
    std::string gender;
    auto installed = MainMenuManager::registerParticipant;
    MainMenuManager::registerParticipant = [&, installed](const std::string& g,
                                                          const std::string& b, int a,
                                                          const std::string& l, auto callback) {
        ++resent;
        gender = g;
        return installed ? installed(g, b, a, l, callback) : true;
    };
    ASSERT_TRUE(restart.RunUntilScreen("MainMenu"));
    EXPECT_EQ(resent, 1);
    EXPECT_EQ(gender, "male");
    EXPECT_TRUE(Orvanta::OV_User::LoggedIn());
}

}  // namespace
