#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/credential_store.h"
#include "engine/device.h"
#include "shell/player_profile.h"
#include "tests/shell/shell_fixture.h"

using namespace shell;

namespace {

using shell_test::ShellScene;

// A stand-in for the registration service: records the call and keeps the callback.
struct RegisterDouble {
    int calls = 0;
    std::string gender, birthday, language;
    int age = 0;
    std::function<void(const RegistrationReply&)> callback;

    void Install() {
        MainMenuManager::registerParticipant = [this](const std::string& g, const std::string& b,
                                                      int a, const std::string& l, auto cb) {
            ++calls;
            gender = g;
            birthday = b;
            age = a;
            language = l;
            callback = std::move(cb);
            return true;
        };
    }
};

struct FirstScreen : ShellScene {
    RegisterDouble service;
    void SignIn() {
        GameProfile::User(R"({"id":"u1"})");
        GameProfile::Player(R"({"id":"p1"})");
        GameProfile::AccessToken("token");
    }
    void StoreRegistration() {
        PlayerProfile::RegistrationData(
            R"({"gender":"female","birthday":"2010-05-01","age":16,"language":"english"})");
    }
    static void Flags(bool introDone, bool registered, bool needSync) {
        PlayerProfile::IntroDone(introDone);
        PlayerProfile::UserRegistered(registered);
        PlayerProfile::NeedSync(needSync);
    }
    // A menu scene of its own for one case of a table.
    static MainMenuManager* LoadManager(engine::HeadlessDriver& run, MenuType defaultScreen) {
        MainMenuManager* m = nullptr;
        run.RegisterScene("Menu", [&m, defaultScreen](engine::Scene&) {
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
    std::string Opened() {
        return manager->activeObject ? manager->activeObject->gameObject()->name() : "";
    }
};

TEST_F(FirstScreen, TheRuleCoversEveryCombinationOfTheFlags) {
    for (int mask = 0; mask < 16; ++mask) {
        const bool introDone = mask & 1, signedIn = mask & 2, registered = mask & 4,
                   needSync = mask & 8;
        SCOPED_TRACE("intro " + std::to_string(introDone) + " signed in " +
                     std::to_string(signedIn) + " registered " + std::to_string(registered) +
                     " need sync " + std::to_string(needSync));
        engine::Preferences::DeleteAll();  // a fresh store for each case
        engine::HeadlessDriver run;
        RegisterDouble calls;
        calls.Install();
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
        const bool resend = introDone && registered && needSync;
        ASSERT_TRUE(m->activeObject);
        EXPECT_EQ(m->activeObject.get(), m->GetActiveObject(expected));
        EXPECT_EQ(GlobalVariables::lastMenu, expected);
        EXPECT_EQ(calls.calls, resend ? 1 : 0);
    }
}

TEST_F(FirstScreen, TheResendTakesTheStoredValuesAndTheCurrentLanguage) {
    service.Install();
    Flags(true, true, true);
    PlayerProfile::Language("Myanmar");
    StoreRegistration();
    Load();
    driver.RunFor(0.55);
    ASSERT_EQ(service.calls, 1);
    EXPECT_EQ(service.gender, "female");
    EXPECT_EQ(service.birthday, "2010-05-01");
    EXPECT_EQ(service.age, 16);
    EXPECT_EQ(service.language, "myanmar");
    EXPECT_EQ(Opened(), "MainMenu");  // at once, without waiting for the reply

    service.callback({500, "HTTP 500", "server down"});
    EXPECT_TRUE(PlayerProfile::NeedSync());
    EXPECT_TRUE(log.Contains("HTTP 500"));
    EXPECT_TRUE(log.Contains("server down"));
    service.callback({200, "", "{}"});
    EXPECT_FALSE(PlayerProfile::NeedSync());
}

TEST_F(FirstScreen, AMissingOrUnreadableRegistrationSendsNothingAndKeepsNeedSync) {
    for (const char* stored : {"", "not json", "[1,2]"}) {
        SCOPED_TRACE(stored);
        engine::Preferences::DeleteAll();  // a fresh store for each case
        engine::HeadlessDriver run;
        RegisterDouble calls;
        calls.Install();
        Flags(true, true, true);
        PlayerProfile::RegistrationData(stored);
        MainMenuManager* m = LoadManager(run, MenuType::MainMenu);
        run.RunFor(0.6);
        EXPECT_EQ(calls.calls, 0);
        EXPECT_TRUE(PlayerProfile::NeedSync());
        EXPECT_EQ(m->activeObject.get(), m->objMainMenu.get());
    }
}

TEST_F(FirstScreen, WithoutAWorkingRegistrationServiceTheDefaultScreenStillOpens) {
    const std::pair<const char*, MainMenuManager::RegisterCall> services[] = {
        {"no service", nullptr},
        {"a service that fails at once",
         [](const std::string&, const std::string&, int, const std::string&,
            std::function<void(const RegistrationReply&)>) -> bool {
             throw std::runtime_error("no connection");
         }},
    };
    for (const auto& [name, service] : services) {
        SCOPED_TRACE(name);
        engine::Preferences::DeleteAll();  // a fresh store for each case
        engine::HeadlessDriver run;
        MainMenuManager::registerParticipant = service;
        Flags(true, true, true);
        StoreRegistration();
        MainMenuManager* m = LoadManager(run, MenuType::MainMenu);
        run.RunFor(0.6);
        EXPECT_EQ(m->activeObject.get(), m->objMainMenu.get());
        EXPECT_EQ(GlobalVariables::lastMenu, MenuType::MainMenu);
        EXPECT_TRUE(PlayerProfile::NeedSync());
    }
}

TEST_F(FirstScreen, AReplyAfterTheSceneIsGoneStillRecordsTheOutcome) {
    service.Install();
    Flags(true, true, true);
    StoreRegistration();
    Load();
    driver.RunFor(0.6);
    driver.RegisterScene("Empty", [](engine::Scene&) {});
    driver.LoadScene("Empty");
    service.callback({200, "", "{}"});
    EXPECT_FALSE(PlayerProfile::NeedSync());
}

struct Resolution : ShellScene {};

TEST_F(Resolution, ADisplayUpTo1300PixelsWideKeepsItsSizeAndLowersTheQuality) {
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
        engine::Device::Reset();
        engine::Device::SetDisplay({c.width, c.height});
        engine::HeadlessDriver run;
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
