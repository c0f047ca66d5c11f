// The registration as a new user meets it, against the local platform server: the form,
// what reaches the server, what is stored, and the re-send of a registration that was
// not confirmed.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "lessons/box_select_age.h"
#include "lessons/login_menu.h"
#include "server_core/ov_config.h"
#include "server_core/ov_utility.h"
#include "shell/boxes/toast_box.h"
#include "shell/screens/main_menu_manager.h"
#include "tests/e2e/journey_support.h"

namespace {

using journey::Journey;
using namespace shell;

// Fills in the sign-up form through the `Journey` fixture and follows the registration from the
// stored profile to the server and back. `SetUp` marks the intro as done and starts at the form;
// tests then tap through it with `ChooseAge` and `Register`, or call the form's own methods where
// they need an exact age. `NeedSync` ties the tests together: registering sets it, and a confirmed
// reply clears it. Later tests use `Kill` and another start to check that the stored profile
// carries an unconfirmed registration into the next run.
struct Registration : Journey {
    void SetUp() override {
        PlayerProfile::IntroDone(true);
        Start("LoginMenu");
    }
    // The assertion returns from this helper only: if the age box did not open, the group is not
    // tapped, but the calling test goes on.
    void ChooseAge(const char* groupId) {
        Tap("ID_SelectAge");
        ASSERT_TRUE(Find<lessons::Box_SelectAge>()->bActive);
        Tap(groupId);
    }
    void Register() { Tap("ID_Register"); }
};

TEST_F(Registration, AFirstRegistrationReachesTheServerAndTheMainMenuOpens) {
    // A fixed time makes the birthday exact: 2026-12-27 10:30 less the age of 20 gives the
    // 2006-12-27T10:30:00Z expected below.
    const auto now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 27} +
                     std::chrono::hours{10} + std::chrono::minutes{30};
    Orvanta::OV_Utility::SetClock([now] { return now; });
    // Replaces the random draw within the age group, so that `ID_AgeGroup002` gives the age 20 on
    // each run.
    Find<lessons::Box_SelectAge>()->randomSource = [](int) { return 2; };
    ChooseAge("ID_AgeGroup002");
    EXPECT_TRUE(Shows("ID_AgeGroup002")) << "the age button shows the group";
    Tap("ID_Female");
    Tap("ID_AcceptAgreement");
    Register();
    EXPECT_TRUE(PlayerProfile::UserRegistered());
    EXPECT_EQ(application->ActiveScreen(), "MainMenu");

    // The main menu opens without waiting for the reply, so the server's side is checked only
    // after the flag set by registering has been cleared.
    ASSERT_TRUE(RunUntil([] { return !PlayerProfile::NeedSync(); }));
    ASSERT_EQ(server.Registrations().size(), 1u);
    const nlohmann::json sent = server.Registrations()[0];
    // Compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(sent, nlohmann::json::parse(PlayerProfile::RegistrationData()));
    EXPECT_EQ(sent["gender"], "female");
    EXPECT_EQ(sent["age"], 20);
    EXPECT_EQ(sent["language"], "myanmar");
    EXPECT_EQ(sent["birthday"], "2006-12-27T10:30:00Z");
    // The clock is static and would otherwise stay fixed for the tests that follow in this
    // process.
    Orvanta::OV_Utility::SetClock(nullptr);
    EXPECT_TRUE(log.Contains("New participant registered"));

    // The analytics stand-in heard the user id, the four properties and the sign-up.
    std::map<std::string, std::string> properties;
    std::string userId;
    int signUps = 0;
    for (const auto& line : Analytics()) {
        if (line["type"] == "user_id")
            userId = line["value"];
        if (line["type"] == "user_property")
            properties[line["name"]] = line["value"];
        if (line["type"] == "event" && line["name"] == "sign_up")
            ++signUps;
    }
    EXPECT_EQ(userId, Orvanta::OV_Config::DeviceID());
    // The whole map is compared, so an unexpected extra property fails as well as a missing one.
    EXPECT_EQ(properties, (std::map<std::string, std::string>{{"language", "myanmar"},
                                                              {"age", "20"},
                                                              {"age_group", "ID_AgeGroup002"},
                                                              {"gender", "female"}}));
    EXPECT_EQ(signUps, 1);
}

TEST_F(Registration, WithoutAnAgeOrTheAgreementTheScreenStaysAndSaysWhy) {
    Register();
    EXPECT_TRUE(Shows("ID_EnterAge"));
    EXPECT_EQ(application->ActiveScreen(), "LoginMenu");
    application->RunFor(2.5);  // the toast goes
    // With both the age and the agreement missing, the form asked for the age. Choosing one leaves
    // the agreement as the only reason to refuse.
    ChooseAge("ID_AgeGroup001");
    Register();
    EXPECT_TRUE(Shows("ID_YouNeedToAcceptAgreement"));
    EXPECT_EQ(application->ActiveScreen(), "LoginMenu");
    EXPECT_FALSE(PlayerProfile::UserRegistered());
    EXPECT_FALSE(PlayerProfile::NeedSync());
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(Registration, NeitherGenderTickedRegistersAsMale) {
    auto* login = Find<lessons::LoginMenu>();
    // Switches the toggles off without running their change handlers, so that no handler can tick
    // the other one in response.
    login->toggleMale->btnMain->SetIsOnWithoutNotify(false);
    login->toggleFemale->btnMain->SetIsOnWithoutNotify(false);
    ChooseAge("ID_AgeGroup006");
    Tap("ID_AcceptAgreement");
    Register();
    ASSERT_TRUE(RunUntil([this] { return server.Registrations().size() == 1; }));
    EXPECT_EQ(server.Registrations()[0]["gender"], "male");
    const int age = server.Registrations()[0]["age"];
    // The random draw is not replaced here, so the age can only be checked against the bounds of
    // the group.
    EXPECT_GE(age, 60);
    EXPECT_LE(age, 74);
}

TEST_F(Registration, OnlyA200WithTheParticipantClearsNeedSyncAndTheStoredBodyIsTheOneSent) {
    struct Case {
        const char* name;
        const char* fault;
        bool cleared;
    };
    const Case cases[] = {
        {"server error", "500", false},          {"cut off", "drop", false},
        {"stalled", "delay:5000", false},        {"a network's login page", "notjson", false},
        {"cut off halfway", "truncated", false}, {"accepted", "none", true},
    };
    engine::HttpSettings quick = engine::Http::Settings();
    // Lets the "stalled" case fail after half a second without data, well before its 5 s delay is
    // over.
    quick.stallTimeoutSeconds = 0.5;
    engine::Http::SetSettings(quick);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A message left from the previous case would satisfy the wait below before this case has
        // its answer.
        engine::Log::ClearCapture();
        server.Fault(c.fault);
        // Looked up in each round, because the form is created again at the end of the last one.
        auto* login = Find<lessons::LoginMenu>();
        login->OnAgeGroupSelected(30);
        login->toggleAgreement->btnMain->SetIsOnWithoutNotify(true);
        login->onRegister();
        // Set before the request left, the body stored by then.
        EXPECT_TRUE(PlayerProfile::NeedSync());
        EXPECT_TRUE(PlayerProfile::UserRegistered());
        const std::string stored = PlayerProfile::RegistrationData();
        EXPECT_NE(stored.find("\"age\":30"), std::string::npos) << stored;
        // Waits for either outcome, so the failing cases end at their error message and not at the
        // time limit of the wait.
        ASSERT_TRUE(RunUntil([this] {
            return log.Contains("New participant registered") ||
                   log.Contains("Error while registering a new participant");
        }));
        EXPECT_EQ(!PlayerProfile::NeedSync(), c.cleared);
        // Neither a failure nor a confirmation may change the stored body: it is what a later
        // start sends again.
        EXPECT_EQ(PlayerProfile::RegistrationData(), stored);
        EXPECT_EQ(log.BlankLines(), 0u) << "every line of the log says something";
        server->faults().Clear();
        // Back to the form for the next case.
        PlayerProfile::NeedSync(false);
        application->driver().scene().FindObjectOfType<MainMenuManager>()->CreateBox(
            MenuType::LoginMenu);
        Settle();
    }
}

TEST_F(Registration, ARefusedConnectionKeepsNeedSync) {
    auto* config = Find<Orvanta::OV_Config>();
    // Changed after the start but before `onRegister`, so the registration is the request that
    // meets the closed address.
    config->productionHostBase = server.ClosedBase(folder / "closed");
    auto* login = Find<lessons::LoginMenu>();
    login->OnAgeGroupSelected(20);
    login->toggleAgreement->btnMain->SetIsOnWithoutNotify(true);
    login->onRegister();
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Error while registering"); }));
    EXPECT_TRUE(PlayerProfile::NeedSync());
    EXPECT_EQ(application->ActiveScreen(), "MainMenu");
}

TEST_F(Registration, AKillBeforeTheReplyIsSentAgainAtTheNextStartInTheCurrentLanguage) {
    // Holds the reply for 3 s, so that the kill comes while the registration is still unconfirmed.
    server.Fault("delay:3000");
    ChooseAge("ID_AgeGroup003");
    Tap("ID_AcceptAgreement");
    Register();
    const std::string stored = PlayerProfile::RegistrationData();
    Kill();
    {
        // What the disk holds after the kill, as the next run reads it.
        engine::Engine reader;
        // `reader` lives only in this block, so it is gone before `Start` below brings up the
        // application again.
        EXPECT_TRUE(PlayerProfile::UserRegistered());
        EXPECT_TRUE(PlayerProfile::NeedSync());
        EXPECT_EQ(PlayerProfile::RegistrationData(), stored);
    }

    server->faults().Clear();
    // Leaves only requests of the second run, so `requests.back()` cannot be the one sent before
    // the kill.
    server->ClearRequests();
    Start("MainMenu", ELanguage::English);
    ASSERT_TRUE(RunUntil([] { return !PlayerProfile::NeedSync(); }));
    const auto requests = server->Requests();
    ASSERT_FALSE(requests.empty());
    const auto resent = nlohmann::json::parse(requests.back().body);
    auto expected = nlohmann::json::parse(stored);
    // The stored body says "myanmar" and the new run is in English; the language is the one field
    // that may differ in the body sent again.
    expected["language"] = "english";
    EXPECT_EQ(resent, expected);
}

// A preference file found damaged at a start (cut off, say) is set aside, and the start
// goes on from the copy of the file that last read sound: the registration the server
// has not confirmed yet is in it and goes out, and the user is told on screen.
TEST_F(Registration, ACutOffPreferenceFileStillSendsTheUnconfirmedRegistration) {
    server.Fault("500");
    ChooseAge("ID_AgeGroup003");
    Tap("ID_AcceptAgreement");
    Register();
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Error while registering"); }));
    const std::string stored = PlayerProfile::RegistrationData();
    // The next start, the server still failing: the file reads sound, the send fails.
    Kill();
    Start("MainMenu");
    ASSERT_TRUE(RunUntil([this] { return log.Contains("The registration was not confirmed"); }));
    EXPECT_TRUE(PlayerProfile::NeedSync());
    Kill();

    const std::filesystem::path file = folder / "preferences.json";
    const std::string whole = engine::Files::ReadAll(file).value_or("");
    // The key name has 16 characters, so a cut 20 characters from its start falls just behind it:
    // the file ends in the middle of the entry and is no longer valid JSON.
    const std::string cut = whole.substr(0, whole.find("RegistrationData") + 20);
    ASSERT_TRUE(engine::Files::WriteAll(file, cut));
    NextStartSendsTheRegistration(stored);
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_TRUE(log.Contains("starting from its last good copy"));
    const auto kept = engine::Files::List(folder.path(), "preferences.json.damaged-*");
    ASSERT_EQ(kept.size(), 1u);
    // The damaged file is kept under its new name with its content unchanged.
    EXPECT_EQ(engine::Files::ReadAll(kept[0]), cut);
    EXPECT_EQ(Find<ToastBox>()->txtMessage->txtFont->textId, ToastBox::kRestoredFileText);
    EXPECT_EQ(application->ActiveScreen(), "MainMenu");
}

}  // namespace
