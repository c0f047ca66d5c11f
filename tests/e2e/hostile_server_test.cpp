// The first start and the news against a server that fails in every way the local
// platform server can: an error status, a connection cut, a reply held back past the
// stall time, a reply cut off halfway, a body that is not JSON, one far over the reply
// limit and one nested too deep. Nothing crashes, the registration waits and reaches the
// server once the fault ends, and the news says in the user's language that it failed.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/journey_support.h"
#include "tools/platform_server/news_fixture.h"

namespace {

using journey::Journey;
using namespace shell;

struct HostileCase {
    const char* name;
    const char* fault;  // as the local server's --fault takes it
};

// The journey's transfers stall after half a second; the held-back reply comes much later.
constexpr double kStallSeconds = 0.5;

const HostileCase kCases[] = {
    {"ServerError", "500"},
    {"ConnectionDropped", "drop"},
    {"HeldBackPastTheStallTime", "delay:4000"},
    {"CutOffHalfway", "truncated"},
    {"NotJson", "notjson"},
    {"PastTheReplyLimit", "huge"},
    {"NestedTooDeep", "deep"},
};

// The news error as the Myanmar table has it.
constexpr const char* kNewsErrorMm = "သတင်းများကို ဖွင့်၍ မရပါ။ နောက်မှ ထပ်ကြိုးစားပေးပါ။";

struct HostileServer : Journey, ::testing::WithParamInterface<HostileCase> {
    HostileServer() { stallSeconds = kStallSeconds; }
    void NewsErrorShows() {
        ASSERT_TRUE(RunUntil([this] { return Shows("ID_NewsError"); }))
            << application->driver().Visible().Describe();
        EXPECT_EQ(application->View().FindByTextId("ID_NewsError")->text, kNewsErrorMm);
    }
};

TEST_P(HostileServer, TheFirstStartAndTheNewsSurviveAndTheRegistrationArrivesOnceTheFaultEnds) {
    server.Fault(GetParam().fault);
    Start("IntroMenu");
    ASSERT_NO_FATAL_FAILURE(ThroughTheIntro());
    ASSERT_NO_FATAL_FAILURE(RegisterAsAYoungWoman());
    ASSERT_EQ(application->ActiveScreen(), "MainMenu");
    EXPECT_TRUE(PlayerProfile::UserRegistered());
    // No word to the user about the registration; it waits to be sent again.
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Error while registering"); }));
    EXPECT_TRUE(PlayerProfile::NeedSync());
    const std::string stored = PlayerProfile::RegistrationData();
    EXPECT_TRUE(server.Registrations().empty());

    // The news list fails: no rows, the error in Myanmar, and the next opening fetches again.
    application->RunFor(7.0);  // past the first showing's block of the menu buttons
    ASSERT_NO_FATAL_FAILURE(Tap("ID_MenuNews"));
    ASSERT_EQ(application->ActiveScreen(), "NewsMenu");
    ASSERT_NO_FATAL_FAILURE(NewsErrorShows());
    EXPECT_TRUE(List()->itemsList.empty());
    EXPECT_FALSE(List()->bInitialised);
    Settle(2.5);
    application->PressBack();
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));

    // The fault ends; the next start sends the registration, which the server keeps once.
    ASSERT_NO_FATAL_FAILURE(NextStartSendsTheRegistration(stored));

    // The list comes; an article fails again: the row's data stays on the page.
    ASSERT_NO_FATAL_FAILURE(OpenNews());
    ASSERT_EQ(List()->itemsList.size(), 20u);
    server.Fault(GetParam().fault);
    ASSERT_NO_FATAL_FAILURE(Read(3));
    ASSERT_NO_FATAL_FAILURE(NewsErrorShows());
    EXPECT_EQ(app::ReadableText(Page()->txtTitle->Text()),
              tavik::platform_server::NewsArticles()[3].titleMm);
    EXPECT_EQ(Page()->txtDescription->Text(), "");
    Settle(2.5);
    application->PressBack();
    ASSERT_TRUE(application->RunUntilScreen("NewsMenu"));
    Settle();

    // Back in the main menu, the list fails again and keeps the rows it had.
    application->PressBack();
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
    Settle();
    ASSERT_NO_FATAL_FAILURE(Tap("ID_MenuNews"));
    ASSERT_NO_FATAL_FAILURE(NewsErrorShows());
    EXPECT_EQ(List()->itemsList.size(), 20u);
    server->faults().Clear();
    EXPECT_EQ(server.Registrations().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, HostileServer, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
