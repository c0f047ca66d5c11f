/*
 * Signs a guest in through one run of the application, then starts a second run on the same data
 * folder and checks that it opens the main menu and delivers a waiting registration. The fixture
 * runs a real platform server inside the test process, and the application options point at it.
 * What the second run knows about the first comes through the shared data folder and the server.
 * The server's registrations file is the final evidence, because it shows what arrived rather than
 * what the application believes it sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "app/headless_app.h"
#include "engine/platform/files.h"
#include "server_core/ov_profile.h"
#include "server_services/ov_auth.h"
#include "server_services/ov_user.h"
#include "shell/state/player_profile.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"
#include "tools/platform_server/platform_server.h"

using namespace shell;

namespace {

struct SignedInStart : ::testing::Test {
    void SetUp() override {
        tavik::platform_server::ServerOptions options;
        // Port 0 leaves the choice of a free port to the system, so test runs do not collide; the
        // address is therefore read from the server only after Start has succeeded.
        options.port = 0;
        options.dataDir = folder.path() / "server";
        options.logRequests = false;
        server = std::make_unique<tavik::platform_server::PlatformServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        appOptions.serverUrl = server->BaseUrl();
        // The id and key are taken from the server's own options, so that both sides agree on
        // them.
        appOptions.appId = options.appId;
        appOptions.appKey = options.appKey;
        appOptions.dataDir = folder.path() / "app";
    }
    void TearDown() override { server->Stop(); }
    // Runs the application's frames until the condition holds; replies come from the
    // server in real time, so the wait is bounded in real time.
    bool RunUntil(app::HeadlessApp& application, const std::function<bool()>& done) {
        // The steady clock is used because a change of the system's date cannot stretch or cut the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // The condition is tested before each frame, so one that already holds returns true
            // without a tick.
            application.driver().Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    std::unique_ptr<tavik::platform_server::PlatformServer> server;
    app::AppOptions appOptions;
    // The registrations the server has recorded.
    std::vector<std::string> Registrations() const {
        // A file that cannot be opened yields an empty list, since the first getline fails at
        // once.
        std::vector<std::string> lines;
        std::ifstream in(server->RegistrationsFile());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(SignedInStart, AfterAGuestSignInTheNextStartOpensTheMainMenuAndStillResendsTheRegistration) {
    {
        // The inner block destroys the first application before the restart, so the two never
        // exist together.
        app::HeadlessApp first(appOptions);
        first.Start();
        ASSERT_TRUE(first.RunUntilScreen("IntroMenu"));
        auto signIn = Orvanta::OV_Auth::LoginAsGuest(nullptr, false);
        ASSERT_TRUE(RunUntil(first, [&] { return signIn.IsDone(); }));
        ASSERT_EQ(signIn.Result()->responseCode, 200);
        ASSERT_TRUE(Orvanta::OV_User::LoggedIn());
    }
    // The intro was seen and a registration is waiting to be sent, in the application's
    // data folder (given to the next start as the program's --data-dir).
    engine::DataFolder::SetRoot(*appOptions.dataDir);
    PlayerProfile::IntroDone(true);
    PlayerProfile::UserRegistered(true);
    PlayerProfile::NeedSync(true);
    PlayerProfile::RegistrationData(
        R"({"gender":"male","birthday":"2008-03-01","age":18,"language":"myanmar"})");

    app::HeadlessApp restart(appOptions);
    restart.Start();
    ASSERT_TRUE(restart.RunUntilScreen("MainMenu"));
    EXPECT_TRUE(Orvanta::OV_User::LoggedIn());
    // With an argument NeedSync stores the flag, and without one it reads it; the wait ends when
    // the flag has been cleared.
    ASSERT_TRUE(RunUntil(restart, [&] { return !PlayerProfile::NeedSync(); }))
        << "the registration was not confirmed";
    const auto lines = Registrations();
    // Exactly one line is wanted: a registration recorded twice fails too, and the assertion
    // guards the index below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"gender\":\"male\""), std::string::npos);
    EXPECT_NE(lines[0].find("\"birthday\":\"2008-03-01\""), std::string::npos);
}

}  // namespace
