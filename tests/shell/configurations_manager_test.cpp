/*
 * Checks how the configurations manager downloads a bundle of game, product, global and
 * application settings, stores it through GameProfile and shares the application record. Each test
 * sets up what is stored, starts a refresh against the local platform server, drains until the
 * manager is idle, then compares the store, the parsed parts, the requests the server saw and the
 * count of update events. The client's clock stands still, so the age of a stored bundle is exact
 * to the second. Scene frames and network replies are advanced separately, by the driver and by
 * the drain helper.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/event_bus.h"
#include "engine/platform/preferences.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_application.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/platform/my_configurations_manager.h"
#include "shell/state/game_profile.h"
#include "tests/shell/box_scene.h"
#include "tests/support/drain.h"
#include "tests/support/local_platform_server.h"

using namespace shell;
using Orvanta::JObject;
using std::chrono::seconds;

namespace {

// The "old" entries mark this bundle: finding them after a refresh means the stored one was kept,
// while a downloaded one has "lessons".
constexpr const char* kOldGame = R"({"game_types":{"old":1},"configs":{"old":true}})";
constexpr const char* kOldIap = R"({"products":[]})";

// The box scene with the server client pointed at the local platform server, this
// application's manager and a plain one, and the client's clock held still.
struct ConfigScene : box_test::BoxScene {
    // The server's folder lies inside the fixture's temporary one, which is ready by now because
    // base class members are built first.
    tavik_test::LocalPlatformServer server{folder.path() / "server"};
    Orvanta::OV_Config* config = nullptr;
    MyConfigurationsManager* manager = nullptr;
    ConfigurationsManager* plain = nullptr;
    Orvanta::DateTime now = *Orvanta::OV_Utility::TryParseDate("2026-12-27T12:00:00Z");
    int updates = 0;
    engine::EventBus::ListenerId updated = 0;

    // The clock and the listener are in place before Load, so anything the managers do at start
    // already sees the fixed time and has its events counted.
    ConfigScene() {
        Orvanta::OV_Utility::SetClock([this] { return now; });
        // Adding the bool counts only events raised with true.
        updated = engine::EventBus::AddListener<bool>(ConfigurationsManager::kUpdatedEvent,
                                                      [this](bool value) { updates += value; });
        Load([this] {
            config = server.AddClient();
            manager = engine::GameObject::Create("ConfigurationsManager")
                          ->AddComponent<MyConfigurationsManager>();
            plain = engine::GameObject::Create("PlainConfigurationsManager")
                        ->AddComponent<ConfigurationsManager>();
        });
    }
    // The handler holds `this`, so it must be taken off the bus before the fixture goes.
    ~ConfigScene() override { engine::EventBus::RemoveListener(updated); }

    // The manager as a new run finds it: nothing read from the store yet.
    static void Forget(ConfigurationsManager* m) {
        m->strConfigGame.clear();
        m->strConfigIAP.clear();
        m->strConfigGlobalSettings.clear();
        m->strApplicationInfo.clear();
    }
    // A bundle stored earlier, with its time.
    static void StoreOld(const std::string& time) {
        // These GameProfile functions write when given an argument and read when called without
        // one.
        GameProfile::ConfigGame(kOldGame);
        GameProfile::ConfigIAP(kOldIap);
        GameProfile::ConfigLastUpdateTime(time);
    }
    // A negative age gives a time in the future: Ago(seconds(-3600)) is one hour ahead of the held
    // clock.
    std::string Ago(seconds age) const { return ConfigurationsManager::TimeText(now - age); }
    // A fatal assertion here leaves only this helper, not the calling test, which goes on to its
    // own checks.
    void Refresh(ConfigurationsManager* m, bool force) {
        m->DownloadLatestConfigurations(force);
        ASSERT_TRUE(tavik_test::DrainUntil([&] { return !m->IsDownloading(); }));
    }
    // The path is compared without its query, so requests count whatever settings name they ask
    // for.
    size_t BundleRequests() {
        size_t n = 0;
        for (const auto& request : server->Requests())
            n += request.path == "/v1/combinations/home";
        return n;
    }
};

TEST_F(ConfigScene, ARefreshReusesABundleYoungerThanFiveMinutesUnlessForced) {
    struct Case {
        const char* name;
        std::string storedTime;
        bool force;
        bool downloads;
    };
    // The limit is exclusive: at 299 s the bundle is reused, at 300 s it is downloaded again. A
    // time ahead of the clock or one that can't be parsed counts as stale, so a wrong stored time
    // can't block refreshes.
    const std::vector<Case> cases = {
        {"nothing stored", "", false, true},
        {"4 min 59 s old", Ago(seconds(299)), false, false},
        {"exactly 5 min old", Ago(seconds(300)), false, true},
        {"forced 1 s after", Ago(seconds(1)), true, true},
        {"stored in the future", Ago(seconds(-3600)), false, true},
        {"unreadable", "yesterday at noon", false, true},
        {"without a zone, read as UTC", Orvanta::OV_Utility::ConvertToISODate(now - seconds(60)),
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::DeleteAll();
        StoreOld(c.storedTime);
        // The cached texts are cleared after the store is filled, so a reused bundle has to come
        // from the store and not from the previous case.
        Forget(manager);
        server->ClearRequests();
        Refresh(manager, c.force);
        EXPECT_EQ(BundleRequests(), c.downloads ? 1u : 0u);
        if (c.downloads) {
            EXPECT_TRUE(manager->game_types.contains("lessons"));
            // A download stamps the bundle with the held clock; a reuse, checked below, leaves the
            // stored text as it was, even when it lacks a zone.
            EXPECT_EQ(GameProfile::ConfigLastUpdateTime(), "2026-12-27T12:00:00.000Z");
        } else {
            EXPECT_EQ(manager->game_types, JObject::parse(R"({"old":1})"));
            EXPECT_EQ(GameProfile::ConfigLastUpdateTime(), c.storedTime);
        }
    }
}

TEST_F(ConfigScene, AFailedOrNonObjectReplyKeepsTheStoredBundleItsTimeAndRaisesNothing) {
    const std::string old = Ago(seconds(600));
    for (const char* fault : {"500", "drop", "notjson", "empty"}) {
        SCOPED_TRACE(fault);
        StoreOld(old);
        Forget(manager);
        // Fills game_types from the stored bundle first; otherwise the check after the failed
        // refresh could not tell "kept" from "never read".
        manager->ParseConfigs();
        server.Fault(fault);
        Refresh(manager, true);
        server.Fault("none");
        EXPECT_EQ(GameProfile::ConfigGame(), kOldGame);
        EXPECT_EQ(GameProfile::ConfigIAP(), kOldIap);
        EXPECT_EQ(GameProfile::ConfigLastUpdateTime(), old);
        EXPECT_EQ(manager->game_types, JObject::parse(R"({"old":1})"));
        // The count is never reset, so it must stay 0 through all four faults and reach 1 only
        // with the good reply below.
        EXPECT_EQ(updates, 0);
    }
    Refresh(manager, true);
    EXPECT_EQ(updates, 1) << "raised once a body is accepted";
    EXPECT_NE(GameProfile::ConfigGame(), kOldGame);
}

TEST_F(ConfigScene, TheStoredAndSharedApplicationHoldNoKeyOrSecretAtAnyDepth) {
    Refresh(manager, true);
    const std::string stored = GameProfile::ApplicationInfo();
    ASSERT_FALSE(stored.empty());
    // The search runs over the whole stored text. The closing quote in the first two patterns
    // makes them match property names ending that way at any depth, and the others look for the
    // values themselves.
    for (const char* gone :
         {"_key\"", "_secret\"", "tavik-local-key", "tavik-local-secret", "tavik-local-content-key",
          "tavik-local-push-key", "tavik-local-analytics-secret"})
        EXPECT_EQ(stored.find(gone), std::string::npos) << gone;
    const JObject info = JObject::parse(stored);
    EXPECT_EQ(info["app_id"], "tavik-local-app");
    EXPECT_EQ(info["services"]["push"]["sender_id"], "100200300");
    EXPECT_EQ(manager->application, info);

    // The shared record keeps its key fields, but they are empty; only the identifying data is
    // filled in.
    const auto& record = *GlobalVariables::application;
    EXPECT_EQ(record.app_id, "tavik-local-app");
    EXPECT_EQ(record.app_key, "");
    EXPECT_EQ(record.app_secret, "");
    EXPECT_EQ(record.content_key, "");
    EXPECT_EQ(record.BundleCode(), 1);

    // Such names in the game and product configurations are data, and stay.
    EXPECT_NE(GameProfile::ConfigGame().find("\"sort_key\""), std::string::npos);
    EXPECT_NE(GameProfile::ConfigIAP().find("\"product_key\""), std::string::npos);
    EXPECT_NE(GameProfile::ConfigGlobalSettings().find("news_enabled"), std::string::npos);
}

TEST_F(ConfigScene, EveryDownloadRebuildsTheGameTypesTheConfigsAndTheSharedApplication) {
    Refresh(manager, true);
    EXPECT_EQ(manager->configGame["revision"], 1);
    // Everything derived is emptied between the downloads, so finding it filled again shows that
    // the second download rebuilt it. The server raises the revision with each bundle it serves,
    // which tells the two apart.
    manager->game_types = JObject::object();
    manager->configs = JObject::object();
    GlobalVariables::application = std::make_shared<Orvanta::OV_Application>();
    Refresh(manager, true);
    EXPECT_EQ(manager->configGame["revision"], 2);
    EXPECT_TRUE(manager->game_types.contains("lessons"));
    EXPECT_EQ(manager->configs["intro_videos"], 3);
    EXPECT_EQ(GlobalVariables::application->app_id, "tavik-local-app");
    EXPECT_EQ(manager->GetGameTypes(), manager->game_types);
}

TEST_F(ConfigScene, RefreshesAskedForWhileOneIsInFlightLeaveTheNewerBundle) {
    tavik::platform_server::Fault slow;
    slow.mode = tavik::platform_server::FaultMode::Delay;
    slow.delay = std::chrono::milliseconds(400);
    // Only the first bundle request is slowed, so the two later calls arrive while it is in
    // flight.
    slow.count = 1;
    slow.pathPrefix = "/v1/combinations/home";
    server->faults().Set(slow);
    manager->DownloadLatestConfigurations(true);
    manager->DownloadLatestConfigurations(true);
    manager->DownloadLatestConfigurations(true);
    // IsDownloading has to stay true across the follow-up download as well, or this wait would end
    // after the first.
    ASSERT_TRUE(tavik_test::DrainUntil([&] { return !manager->IsDownloading(); }));
    // The first answer is slow; the refreshes asked for meanwhile make one more download.
    EXPECT_EQ(BundleRequests(), 2u);
    EXPECT_EQ(JObject::parse(GameProfile::ConfigGame())["revision"], 2);
    EXPECT_EQ(manager->configGame["revision"], 2);
    EXPECT_EQ(updates, 2);
}

// Of the four cases only OK with code 1 on this application's manager may download. The plain
// manager given the same answer just logs its message, which the last check expects in that case
// alone.
TEST_F(ConfigScene, TheRefreshConfirmationForcesADownloadInThisApplicationsManager) {
    struct Case {
        const char* name;
        bool mine;
        int code;
        bool ok;
        size_t downloads;
    };
    // The stored bundle is a second old: only a forced refresh downloads.
    const std::vector<Case> cases = {
        {"OK, code 1", true, 1, true, 1},
        {"OK, code 2", true, 2, true, 0},
        {"cancel, code 1", true, 1, false, 0},
        {"plain manager, OK, code 1", false, 1, true, 0},
    };
    UI_MessageBox* box = UI_MessageBox::instance();
    ASSERT_TRUE(box);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreOld(Ago(seconds(1)));
        server->ClearRequests();
        // The captured log is emptied for each case, as a line left by an earlier one would
        // satisfy Contains.
        engine::Log::ClearCapture();
        ConfigurationsManager* m = c.mine ? manager : plain;
        box->Show(m->gameObject(), "Refresh", "Get the newest settings?", MessageBoxType::OK_CANCEL,
                  c.code, false);
        driver.RunFor(0.5);
        if (c.ok)
            box->onEnter();
        else
            box->onBack();
        ASSERT_TRUE(tavik_test::DrainUntil([&] { return !m->IsDownloading(); }));
        // Lets the box finish hiding before the next case shows it again.
        driver.RunFor(1.0);
        EXPECT_EQ(BundleRequests(), c.downloads);
        EXPECT_EQ(log.Contains("Trying to sync with the server configurations!"),
                  !c.mine && c.ok && c.code == 1);
    }
}

TEST_F(ConfigScene, ParsingWithNothingStoredLeavesEmptyPartsAndReadsTheStoreAgainLater) {
    manager->ParseConfigs();
    EXPECT_TRUE(manager->configGame.empty());
    EXPECT_TRUE(manager->configIAP.empty());
    EXPECT_TRUE(manager->configGlobalSettigs.empty());
    EXPECT_TRUE(manager->application.empty());
    EXPECT_EQ(GlobalVariables::application->app_id, "");
    // No Forget comes before the second parse: finding nothing must not be remembered, so that
    // settings stored later are still picked up.
    GameProfile::ConfigGame(kOldGame);
    GameProfile::ApplicationInfo(R"({"app_id":"stored","app_key":"k","nested":{"x_secret":"s"}})");
    manager->ParseConfigs();
    EXPECT_EQ(manager->configs, JObject::parse(R"({"old":true})"));
    EXPECT_EQ(GlobalVariables::application->app_id, "stored");
    EXPECT_EQ(GlobalVariables::application->app_key, "") << "the record never holds a key";
    // The nested x_secret goes but its parent object stays, now empty.
    EXPECT_EQ(manager->application.dump(), R"({"app_id":"stored","nested":{}})");
}

// The configured name is used twice: it goes out in the query, and the reply's global settings are
// looked up under it.
TEST_F(ConfigScene, TheGlobalSettingsAreTakenUnderTheConfiguredName) {
    config->configName = "tavik-settings";
    Refresh(manager, true);
    auto sent = server->LastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->target, "/v1/combinations/home?settings=tavik-settings&configurations=game");
    EXPECT_TRUE(manager->configGlobalSettigs.contains("news_enabled"));
}

TEST_F(ConfigScene, GameTypesThatCannotBeReadAreLoggedAndEmpty) {
    // A number where an object is expected is logged and gives an empty result; a missing entry,
    // tried below, gives an empty result too.
    manager->configGame = JObject::parse(R"({"game_types":5})");
    EXPECT_TRUE(manager->GetGameTypes().empty());
    EXPECT_TRUE(log.Contains("Error while getting room types "));
    manager->configGame = JObject::object();
    EXPECT_TRUE(manager->GetGameTypes().empty());
}

TEST_F(ConfigScene, AManagerDestroyedWhileItsDownloadIsInFlightIsLeftAlone) {
    server.Fault("delay:300");
    // Starting the scene may already have sent requests, so the wait below looks for one more than
    // this count.
    const size_t before = server->Requests().size();
    manager->DownloadLatestConfigurations(true);
    engine::Destroy(manager->gameObject());
    driver.Tick();
    // Makes sure the request really reached the server, so the reply comes back for a manager that
    // is already gone.
    ASSERT_TRUE(tavik_test::DrainUntil([&] { return server->Requests().size() > before; }));
    driver.RunFor(0.5);
    // The condition is never true, so this simply drains for 300 ms and gives a late reply the
    // chance to be handled. Nothing may be stored or raised by it.
    tavik_test::DrainUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(GameProfile::ConfigLastUpdateTime(), "");
    EXPECT_EQ(updates, 0);
}

}  // namespace
