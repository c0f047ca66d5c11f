/*
 * Checks what the main menu does at start: which screen it opens, whether it sends a stored
 * registration again, and how it sets the drawing size. A case writes flags and a registration
 * into the preferences, loads a scene whose client talks to a local server, runs past the 0.5 s
 * the first screen waits, and then reads the active screen, the log and the server's requests. The
 * screen does not wait for a reply, so tests await the outcome with DrainUntil. The preferences
 * outlive a driver, which lets a second driver play the next start.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "shell/state/player_profile.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/drain.h"
#include "tests/support/local_platform_server.h"

using namespace shell;

namespace {

using shell_test::ShellScene;

// The language is english so that a resend under another language shows in the stored text. That
// text is compared as a string, so spacing and key order count.
constexpr const char* kStored =
    R"({"gender":"female","birthday":"2010-05-01T08:00:00Z","age":16,"language":"english"})";

// NeedSync is already true before a send, so it cannot show that a failed one has been dealt with;
// tests wait for this log text instead.
constexpr const char* kNotConfirmed = "The registration was not confirmed";

// The menu scene with the server client pointed at the local platform server (or, with
// `withClient` false, without any server client).
struct FirstScreen : ShellScene {
    tavik_test::LocalPlatformServer server{folder.path() / "server"};
    // The server base the client is given instead of the local server's, when set.
    std::string clientBase;

    static void SignIn() {
        GameProfile::User(R"({"id":"u1"})");
        GameProfile::Player(R"({"id":"p1"})");
        GameProfile::AccessToken("token");
    }
    static void StoreRegistration() { PlayerProfile::RegistrationData(kStored); }
    static void Flags(bool introDone, bool registered, bool needSync) {
        PlayerProfile::IntroDone(introDone);
        PlayerProfile::UserRegistered(registered);
        PlayerProfile::NeedSync(needSync);
    }
    // A menu scene of its own for one case of a table.
    MainMenuManager* LoadManager(engine::HeadlessDriver& run, MenuType defaultScreen,
                                 bool withClient = true) {
        // The builder fills this local by reference, so it has to run before the function returns,
        // which LoadScene sees to. Do not load "Menu" again on the same driver later.
        MainMenuManager* m = nullptr;
        run.RegisterScene("Menu", [this, &m, defaultScreen, withClient](engine::Scene&) {
            if (withClient) {
                Orvanta::OV_Config* config = server.AddClient();
                if (!clientBase.empty())
                    config->localHostBase = clientBase;
            }
            m = engine::GameObject::Create("MenuManager")->AddComponent<MainMenuManager>();
            m->curMenuType = defaultScreen;
            m->objIntroMenu = AddScreen("IntroMenu");
            m->objMainMenu = AddScreen("MainMenu");
            m->objLoginMenu = AddScreen("LoginMenu");
            m->objThreatsMenu = AddScreen("ThreatsMenu");
        });
        run.LoadScene("Menu");
        return m;
    }
    size_t Sent() const { return log.Count("Registering for a new participant"); }
    // The store as a start finds it in the file: the intro done, the registration stored
    // and the two flags as the given JSON values.
    void StoreFile(const std::string& registered, const std::string& needSync,
                   bool withRegistration = true) {
        nlohmann::ordered_json file = {{"IntroDone", {{"int", 1}}}};
        if (withRegistration)
            file["RegistrationData"] = {{"string", kStored}};
        // The closing brace is taken off and the flags are joined on as raw text. Values such as
        // 1e999 are out of range for the JSON library's parser, so they could not pass through the
        // object above.
        std::string text = file.dump();
        text.pop_back();
        text += ", \"UserRegistered\": " + registered + ", \"NeedSync\": " + needSync + "}";
        ASSERT_TRUE(engine::Files::WriteAll(folder / "preferences.json", text));
    }
};

TEST_F(FirstScreen, TheRuleCoversEveryCombinationOfTheFlags) {
    for (int mask = 0; mask < 16; ++mask) {
        // Four bits give the 16 cases. Mask 13, that is 1 + 4 + 8, means intro done, signed out,
        // registered and not synced: the default screen opens and one resend goes out.
        const bool introDone = mask & 1, signedIn = mask & 2, registered = mask & 4,
                   needSync = mask & 8;
        SCOPED_TRACE("intro " + std::to_string(introDone) + " signed in " +
                     std::to_string(signedIn) + " registered " + std::to_string(registered) +
                     " need sync " + std::to_string(needSync));
        engine::HeadlessDriver run;
        engine::Preferences::DeleteAll();  // the file of the case before is not this one's
        // The state is written afresh for each case, and a sign-in must not carry over either:
        // case 4 is signed out and follows case 3, which is signed in.
        Flags(introDone, registered, needSync);
        StoreRegistration();
        if (signedIn)
            SignIn();
        MainMenuManager* m = LoadManager(run, MenuType::ThreatsMenu);
        run.RunFor(0.45);
        EXPECT_FALSE(m->activeObject) << "the first screen waits 0.5 s";
        run.RunFor(0.1);

        MenuType expected = MenuType::ThreatsMenu;
        if (!introDone)
            expected = MenuType::IntroMenu;
        else if (!signedIn && !registered)
            expected = MenuType::LoginMenu;
        // Whatever screen opens, an unconfirmed registration goes out again.
        const bool resend = registered && needSync;
        ASSERT_TRUE(m->activeObject);
        EXPECT_EQ(m->activeObject.get(), m->GetActiveObject(expected));
        EXPECT_EQ(GlobalVariables::lastMenu, expected);
        EXPECT_EQ(Sent(), resend ? 1u : 0u);
        // Waiting here keeps this case's reply from arriving during the next one, where it would
        // clear the flag that case has just set.
        if (resend) {
            EXPECT_TRUE(tavik_test::DrainUntil([] { return !PlayerProfile::NeedSync(); }));
        }
    }
    // Registered and not synced hold together in masks 12 to 15.
    EXPECT_EQ(server.Registrations().size(), 4u);
}

TEST_F(FirstScreen, TheResendTakesTheStoredValuesAndTheCurrentLanguage) {
    Flags(true, true, true);
    PlayerProfile::Language("Myanmar");
    StoreRegistration();
    server.Fault("500");
    Load([this] { server.AddClient(); });
    driver.RunFor(0.55);
    EXPECT_EQ(manager->activeObject.get(), manager->objMainMenu.get())
        << "at once, without waiting for the reply";
    // The stored text itself is brought up to date without waiting for a confirmation: the
    // language is replaced, in lower case, and the rest stays as it was.
    EXPECT_EQ(
        PlayerProfile::RegistrationData(),
        R"({"gender":"female","birthday":"2010-05-01T08:00:00Z","age":16,"language":"myanmar"})");
    ASSERT_TRUE(tavik_test::DrainUntil([this] { return log.Contains(kNotConfirmed); }));
    EXPECT_TRUE(log.Contains("simulated server error"));
    EXPECT_TRUE(PlayerProfile::NeedSync());
    EXPECT_TRUE(log.Contains("HTTP"));

    // The next start sends it again; a 200 clears the flag.
    server->faults().Clear();
    engine::HeadlessDriver again;
    LoadManager(again, MenuType::MainMenu);
    again.RunFor(0.55);
    ASSERT_TRUE(tavik_test::DrainUntil([] { return !PlayerProfile::NeedSync(); }));
    // The send answered with 500 left no registration on the server, so the count is 1, not 2.
    ASSERT_EQ(server.Registrations().size(), 1u);
    EXPECT_EQ(server.Registrations()[0], nlohmann::json::parse(PlayerProfile::RegistrationData()));
}

TEST_F(FirstScreen, AMissingOrUnreadableRegistrationSendsNothingAndKeepsNeedSync) {
    for (const char* stored : {"", "not json", "[1,2]"}) {
        SCOPED_TRACE(stored);
        engine::HeadlessDriver run;
        engine::Preferences::DeleteAll();  // the file of the case before is not this one's
        Flags(true, true, true);
        PlayerProfile::RegistrationData(stored);
        MainMenuManager* m = LoadManager(run, MenuType::MainMenu);
        run.RunFor(0.6);
        EXPECT_EQ(Sent(), 0u);
        EXPECT_TRUE(PlayerProfile::NeedSync());
        EXPECT_EQ(m->activeObject.get(), m->objMainMenu.get());
    }
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(FirstScreen, ARegistrationThatCannotGoOutKeepsNeedSyncAndTheDefaultScreenOpens) {
    struct Case {
        const char* name;
        const char* fault;
        bool withClient;
        const char* said;  // in the log
        const char* base = "";
    };
    // The first two cases set no fault because the send is refused before it reaches the server.
    const Case cases[] = {
        {"no server client in the scene", "none", false, "the scene has no OV_Config"},
        {"an address that is not a web one", "none", true, "not an http:// or https:// URL",
         "ftp://example.org"},
        {"connection cut off", "drop", true, "Empty reply from server"},
        {"server error", "500", true, "HTTP/1.1 500"},
        // A 200 that is not the participant does not confirm it either.
        {"a network's login page", "notjson", true, "<html>this is not JSON</html>"},
        {"a list", "empty", true, "is not the participant"},
        {"a reply cut off halfway", "truncated", true, "transfer closed"},
        {"JSON nested too deep", "deep", true, "is not the participant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::HeadlessDriver run;
        engine::Preferences::DeleteAll();  // the file of the case before is not this one's
        server.Fault(c.fault);
        clientBase = c.base;
        Flags(true, true, true);
        StoreRegistration();
        MainMenuManager* m = LoadManager(run, MenuType::MainMenu, c.withClient);
        run.RunFor(0.6);
        EXPECT_EQ(m->activeObject.get(), m->objMainMenu.get());
        EXPECT_EQ(GlobalVariables::lastMenu, MenuType::MainMenu);
        // One send is logged even where the scene has no client, so the line records the attempt,
        // not a request on the wire.
        EXPECT_EQ(Sent(), 1u);
        // The reply (or the refusal) comes back and leaves the flag set.
        EXPECT_TRUE(tavik_test::DrainUntil([this] { return log.Contains(kNotConfirmed); }));
        EXPECT_TRUE(PlayerProfile::NeedSync());
        EXPECT_TRUE(log.Contains(c.said)) << "the log says why";
        EXPECT_EQ(log.BlankLines(), 0u) << "every line of the log says something";
        server->faults().Clear();
        clientBase.clear();
    }
}

// A flag whose stored value cannot be read (it reads false) does not hold back a stored
// registration: it goes out at the next start, the default screen opens, and afterwards
// both flags read as they should.
TEST_F(FirstScreen, AnUnreadableFlagDoesNotHoldBackAStoredRegistration) {
    // These are raw JSON values for StoreFile. A flag is read from a whole number under "int"; 1.5
    // counts as unreadable and is not rounded to true.
    const struct {
        const char* name;
        const char* registered;
        const char* needSync;
    } cases[] = {
        {"registered as a text", R"({"string": "1"})", R"({"int": 1})"},
        {"registered as a fraction", R"({"int": 1.5})", R"({"int": 1})"},
        {"registered beyond the reader", R"({"int": 1e999})", R"({"int": 1})"},
        {"not synced as a float", R"({"int": 1})", R"({"float": 1})"},
        {"not synced as a list", R"({"int": 1})", R"({"int": [1]})"},
        {"not synced beyond the reader", R"({"int": 1})", R"({"int": -1e400})"},
        {"both unreadable", R"({"int": "yes"})", R"("1")"},
    };
    // An unreadable flag reads false, so NeedSync() alone cannot tell a cleared flag from a
    // damaged one; these keys ask about the stored value itself. Being static, they need no
    // capture in the lambda below.
    static constexpr engine::PreferenceKey<bool> needSync{PlayerProfile::kNeedSync};
    static constexpr engine::PreferenceKey<bool> registered{PlayerProfile::kUserRegistered};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFile(c.registered, c.needSync);
        // The driver is made after the file is written, so that it starts from that file. In the
        // tests that write through PlayerProfile the driver comes first and DeleteAll then empties
        // the store.
        engine::HeadlessDriver run;
        MainMenuManager* m = LoadManager(run, MenuType::MainMenu);
        run.RunFor(0.6);
        EXPECT_EQ(m->activeObject.get(), m->objMainMenu.get());
        EXPECT_EQ(Sent(), 1u);
        // Without the second condition the wait could end at once in the cases where NeedSync
        // starts out unreadable.
        EXPECT_TRUE(tavik_test::DrainUntil(
            [] { return !PlayerProfile::NeedSync() && !needSync.IsUnreadable(); }));
        EXPECT_TRUE(PlayerProfile::UserRegistered());
        EXPECT_FALSE(registered.IsUnreadable());
        EXPECT_TRUE(log.Contains("is unreadable"));
    }
    EXPECT_EQ(server.Registrations().size(), std::size(cases));
}

// Without a stored registration there is nothing to hold back: an unreadable flag reads
// false as before.
TEST_F(FirstScreen, WithoutAStoredRegistrationAnUnreadableFlagReadsFalse) {
    // Nobody is signed in here. An unreadable UserRegistered therefore leads to the login, while
    // an unreadable NeedSync leaves the user registered, so the default screen opens and nothing
    // is sent.
    const struct {
        const char* registered;
        const char* needSync;
        MenuType expected;
    } cases[] = {
        {R"({"string": "1"})", R"({"int": 1})", MenuType::LoginMenu},
        {R"({"int": 1})", R"({"string": "1"})", MenuType::MainMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registered);
        StoreFile(c.registered, c.needSync, false);
        engine::HeadlessDriver run;
        MainMenuManager* m = LoadManager(run, MenuType::MainMenu);
        run.RunFor(0.6);
        EXPECT_EQ(m->activeObject.get(), m->GetActiveObject(c.expected));
        EXPECT_EQ(Sent(), 0u);
    }
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(FirstScreen, AReplyAfterTheSceneIsGoneStillRecordsTheOutcome) {
    Flags(true, true, true);
    StoreRegistration();
    // The delayed reply is meant to come in after the menu scene has been replaced. The outcome
    // goes to the stored profile, so recording it must not depend on the manager still being
    // there.
    server.Fault("delay:300");
    Load([this] { server.AddClient(); });
    driver.RunFor(0.6);
    driver.RegisterScene("Empty", [](engine::Scene&) {});
    driver.LoadScene("Empty");
    EXPECT_TRUE(tavik_test::DrainUntil([] { return !PlayerProfile::NeedSync(); }));
}

// Shares the scene fixture but not the local server, which these tests do not need.
struct Resolution : ShellScene {};

TEST_F(Resolution, ADisplayUpTo1300PixelsWideKeepsItsSizeAndLowersTheQuality) {
    // Just above the limit the sides are scaled by 0.7 and cut down to whole pixels: 1301 gives
    // 910.7, drawn as 910, and 800 gives 560. At 1300 the scale stays 1 and the quality level is 1
    // instead of 3.
    const struct {
        int width, height;
        float scale;
        int drawnWidth, drawnHeight, quality;
    } cases[] = {
        {1300, 800, 1.0f, 1300, 800, 1},
        {1301, 800, 0.7f, 910, 560, 3},
        {1920, 1080, 0.7f, 1344, 756, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        engine::HeadlessDriver run;
        engine::Device::SetDisplay({c.width, c.height});
        MainMenuManager* m = nullptr;
        run.RegisterScene("Menu", [&m](engine::Scene&) {
            m = engine::GameObject::Create("MenuManager")->AddComponent<MainMenuManager>();
        });
        run.LoadScene("Menu");
        run.Tick();
        EXPECT_EQ(m->origScreenWidth, c.width);
        EXPECT_EQ(m->origScreenHeight, c.height);
        EXPECT_EQ(m->resolutionScale, c.scale);
        EXPECT_EQ(engine::Device::ScreenWidth(), c.drawnWidth);
        EXPECT_EQ(engine::Device::ScreenHeight(), c.drawnHeight);
        EXPECT_EQ(engine::Device::QualityLevel(), c.quality);
        EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::kNeverSleep);
    }
}

}  // namespace
