// The application talks to the server its settings name, with the credentials they
// give, over links however slow: a registration left unconfirmed goes out again at
// start and is confirmed only by the server in force.
#include <gtest/gtest.h>

#include <memory>

#include "app/headless_app.h"
#include "shell/state/player_profile.h"
#include "tests/support/drain.h"
#include "tests/support/local_platform_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

struct ServerSettings : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    tavik_test::LocalPlatformServer server{folder.path() / "server"};
    const tavik::platform_server::ServerOptions serverDefaults;
    // The application, kept until the test ends: what it stored and logged is read from it.
    std::unique_ptr<app::HeadlessApp> application;

    ServerSettings() {
        PlayerProfile::IntroDone(true);
        PlayerProfile::UserRegistered(true);
        PlayerProfile::NeedSync(true);
        PlayerProfile::RegistrationData(
            R"({"gender":"female","birthday":"2006-12-27T10:00:00Z","age":20,"language":"myanmar"})");
    }
    app::AppOptions Configured() const {
        app::AppOptions options;
        options.serverUrl = server.BaseUrl();
        options.appId = serverDefaults.appId;
        options.appKey = serverDefaults.appKey;
        return options;
    }
    // Starts the application and runs it until the registration sent again has its
    // answer (a confirmation clears "NeedSync"; anything else logs that it waits).
    void StartAndAwaitTheAnswer(const app::AppOptions& options) {
        application = std::make_unique<app::HeadlessApp>(options);
        application->Start();
        ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
        ASSERT_TRUE(tavik_test::DrainUntil([&] {
            return !PlayerProfile::NeedSync() || log.Contains("The registration was not confirmed");
        }));
    }
};

TEST_F(ServerSettings, TheConfiguredServerAndCredentialsConfirmTheRegistration) {
    StartAndAwaitTheAnswer(Configured());
    EXPECT_FALSE(PlayerProfile::NeedSync());
    ASSERT_EQ(server.Registrations().size(), 1u);
    EXPECT_EQ(server.Registrations()[0]["gender"], "female");
    const auto sent = server->LastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->headers.find("app_id")->second, serverDefaults.appId);
    EXPECT_FALSE(log.Contains(serverDefaults.appKey));
}

TEST_F(ServerSettings, CredentialsTheServerDoesNotKnowLeaveTheRegistrationToBeSentAgain) {
    app::AppOptions options = Configured();
    options.appKey = "not-the-key";
    StartAndAwaitTheAnswer(options);
    EXPECT_TRUE(PlayerProfile::NeedSync());
    EXPECT_TRUE(server.Registrations().empty());
}

TEST_F(ServerSettings, WithoutAServerTheApplicationRunsAndTheRegistrationWaits) {
    StartAndAwaitTheAnswer(app::AppOptions{});
    EXPECT_TRUE(PlayerProfile::NeedSync());
    EXPECT_TRUE(log.Contains("No platform server is set"));
    EXPECT_TRUE(server->Requests().empty());
}

// The stall time is a setting; scaled down with the server's trickle so that the test
// stays short, a reply that keeps moving for five stall times is still a confirmation.
TEST_F(ServerSettings, ASlowLinkThatKeepsMovingStillConfirmsTheRegistration) {
    server->faults().Set({.mode = tavik::platform_server::FaultMode::Delay,
                          .delay = std::chrono::milliseconds(1500),
                          .trickle = std::chrono::milliseconds(50)});
    app::AppOptions options = Configured();
    options.stallSeconds = 0.3;
    StartAndAwaitTheAnswer(options);
    EXPECT_FALSE(PlayerProfile::NeedSync());
}

TEST_F(ServerSettings, ALinkThatGoesQuietForTheStallTimeLeavesTheRegistrationToBeSentAgain) {
    // The reply's head comes at once, its body not for 6 s: far longer than the 0.3 s that
    // the setting allows, so that a slow start on a loaded machine cannot pass for the end
    // of the delay.
    server->faults().Set({.mode = tavik::platform_server::FaultMode::Delay,
                          .delay = std::chrono::milliseconds(6000),
                          .trickle = std::chrono::milliseconds(6000)});
    app::AppOptions options = Configured();
    options.stallSeconds = 0.3;
    const auto started = std::chrono::steady_clock::now();
    StartAndAwaitTheAnswer(options);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(5000));
    EXPECT_TRUE(PlayerProfile::NeedSync());
    EXPECT_TRUE(log.Contains("the transfer stalled: no data moved for 0.3 s"));
}

}  // namespace
