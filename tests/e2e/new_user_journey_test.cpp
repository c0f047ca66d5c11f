// The first start of a new user against the local platform server: the intro videos, the
// intro game, the registration and the main menu's first showing; then a registration
// the server failed, sent again at the next start.
#include <gtest/gtest.h>

#include "tests/e2e/journey_support.h"

namespace {

using journey::Journey;
using namespace shell;

using FirstStartJourney = Journey;

TEST_F(FirstStartJourney, IntroGameRegistrationMainMenuAndARegistrationSentAgainAfterA500) {
    server.Fault("500");
    Start("IntroMenu");
    ThroughTheIntro();
    EXPECT_FALSE(PlayerProfile::IntroDone());

    RegisterAsAYoungWoman();
    EXPECT_TRUE(PlayerProfile::UserRegistered());
    EXPECT_TRUE(PlayerProfile::NeedSync());
    ASSERT_EQ(application->ActiveScreen(), "MainMenu");
    EXPECT_TRUE(PlayerProfile::IntroDone()) << "the main menu marks the intro done";

    // Its first showing blocks the lesson buttons for 7 s (1 s of which has passed).
    application->RunFor(5.5);
    application->TapText("ID_MenuThreats");
    application->RunFor(0.2);
    EXPECT_EQ(application->ActiveScreen(), "MainMenu");
    application->RunFor(1.0);  // past the 7 s; the button pressed during the block still shows
    ASSERT_TRUE(application->TapText("ID_MenuThreats"))
        << application->driver().Visible().Describe();
    EXPECT_TRUE(application->RunUntilScreen("ThreatsMenu", 2.0));

    // The server answered 500: the registration waits to be sent again.
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Error while registering"); }));
    EXPECT_TRUE(PlayerProfile::NeedSync());
    EXPECT_TRUE(server.Registrations().empty());
    const std::string stored = PlayerProfile::RegistrationData();

    // The next start sends it again, and the 200 clears "NeedSync".
    NextStartSendsTheRegistration(stored);
}

}  // namespace
