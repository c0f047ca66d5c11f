#include "server_core/ov_config.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using Orvanta::OV_Config;
using Orvanta::PhoneOperatorType;

namespace {

// The member order matters: the folder and log capture must exist before the engine starts, and
// the engine before a game object can be created. Destruction runs the other way round. The config
// pointer is only borrowed and is never deleted here.
struct ConfigScene {
    tavik_test::TempDataFolder data;
    tavik_test::LogCapture log;
    engine::Engine engine;
    OV_Config* config = engine::GameObject::Create("OV_Config")->AddComponent<OV_Config>();
};

}  // namespace

TEST(OvConfig, HostAndCredentialsFollowTheirOwnSwitchesAndLocalOverridesBoth) {
    ConfigScene scene;
    OV_Config& c = *scene.config;
    // Three different ids, so that the one returned shows which credential set was chosen.
    c.serverConfig.AppID = "prod";
    c.serverConfigSandbox.AppID = "sandbox";
    c.serverConfigLocal.AppID = "local";
    // Development changes only the host and sandbox only the credentials, so mixed results are
    // valid: development alone gives the development host with the production credentials.
    struct Case {
        bool local, development, sandbox;
        std::string host, appId;
    } cases[] = {
        {false, false, false, c.productionHostBase, "prod"},
        {false, true, false, c.developmentHostBase, "prod"},
        {false, false, true, c.productionHostBase, "sandbox"},
        {false, true, true, c.developmentHostBase, "sandbox"},
        {true, true, true, c.localHostBase, "local"},
    };
    for (const Case& k : cases) {
        c.bLocalHost = k.local;
        c.bDevelopment = k.development;
        c.bSandbox = k.sandbox;
        EXPECT_EQ(c.Host(), k.host) << k.local << k.development << k.sandbox;
        EXPECT_EQ(c.CredentialsInForce().AppID, k.appId) << k.local << k.development << k.sandbox;
    }
}

TEST(OvConfig, BasesWithoutASchemeAreHttpOnLoopbackAndHttpsElsewhere) {
    struct Case {
        const char* base;
        const char* expected;
    } cases[] = {
        {"127.0.0.1:9000/", "http://127.0.0.1:9000"},
        {"localhost:8080", "http://localhost:8080"},
        {"[::1]:8080", "http://[::1]:8080"},
        {"api.example.org", "https://api.example.org"},
        {"127.example.org", "https://127.example.org"},
        {"10.1.2.3:80", "https://10.1.2.3:80"},
        {"http://api.example.org//", "http://api.example.org"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(OV_Config::NormaliseBase(k.base), k.expected) << k.base;
}

TEST(OvConfig, TheAccessorFindsTheSceneComponentAndWarnsWhenThereIsNone) {
    {
        // The inner block destroys the scene before the second half, which then also shows that
        // the accessor does not return a pointer to the component that is gone.
        ConfigScene scene;
        EXPECT_EQ(OV_Config::instance(), scene.config);
    }
    tavik_test::LogCapture log;
    engine::Engine empty;
    EXPECT_EQ(OV_Config::instance(), nullptr);
    EXPECT_TRUE(
        log.Contains("Could not locate an OV_Config object. \n You have to have exactly "
                     "one OV_Config in the scene."));
}

TEST(OvConfig, GenericUserIdIsMadeOnceAndStored) {
    tavik_test::TempDataFolder data;
    const std::string first = OV_Config::GenericUserID();
    EXPECT_EQ(first.size(), 12u);
    // The alphabet leaves out the letter O and the digit 0. Finding no character outside it means
    // the whole id is valid.
    EXPECT_EQ(first.find_first_not_of("ABCDEFGHIJKLMNPQRSTUVWXYZ123456789"), std::string::npos);
    // The second call must read the stored id; a new one each time would make the same user look
    // like a stranger.
    EXPECT_EQ(OV_Config::GenericUserID(), first);
    EXPECT_EQ(engine::Preferences::GetString("generics_user_id"), first);
}

TEST(OvConfig, RandomTextsHaveTheirLengthAndAlphabet) {
    // The leading # comes on top of the requested length, so 0 gives one character and 8 gives
    // nine.
    EXPECT_EQ(OV_Config::GenerateUniqueSessionName(0), "#");
    EXPECT_EQ(OV_Config::GenerateUniqueID(0), "");
    const std::string id = OV_Config::GenerateUniqueID(40);
    EXPECT_EQ(id.size(), 40u);
    // Characters that are easily confused must not occur. The id is random, so a long one is used
    // to make a stray character likely to show.
    EXPECT_EQ(id.find_first_of("0OIil1"), std::string::npos);
    const std::string session = OV_Config::GenerateUniqueSessionName(8);
    EXPECT_EQ(session.size(), 9u);
    EXPECT_EQ(session.substr(1).find_first_not_of("1234567890!@#$%^&*()_+"), std::string::npos);
}

// The character at index 2 decides: 097123 has a 7 there, so it is Telenor. Numbers shorter than
// three characters must give None and not be read past their end.
TEST(OvConfig, TheOperatorIsNamedByTheThirdCharacterOfTheNumber) {
    EXPECT_EQ(OV_Config::OperatorOfNumber("097123"), PhoneOperatorType::Telenor);
    EXPECT_EQ(OV_Config::OperatorOfNumber("099123"), PhoneOperatorType::Ooredoo);
    EXPECT_EQ(OV_Config::OperatorOfNumber("095123"), PhoneOperatorType::MPT);
    EXPECT_EQ(OV_Config::OperatorOfNumber(""), PhoneOperatorType::None);
    EXPECT_EQ(OV_Config::OperatorOfNumber("09"), PhoneOperatorType::None);
    // Off Android the plug-in reports no number.
    EXPECT_EQ(OV_Config::OperatorType(), PhoneOperatorType::None);
}

TEST(OvConfig, TheDeviceIdIsThePerInstallationIdNotAFixedValue) {
    tavik_test::TempDataFolder data;
    const std::string id = OV_Config::DeviceID();
    EXPECT_EQ(id, engine::Device::DeviceUniqueIdentifier());
    EXPECT_NE(id, "123456");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(OV_Config::Platform(), "android");
    EXPECT_EQ(OV_Config::ServerLocale(), "mm");
    EXPECT_FALSE(OV_Config::bReleaseVersion);
}
