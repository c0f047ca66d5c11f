#include "server_core/ov_events.h"

#include <gtest/gtest.h>

#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/platform/push.h"
#include "server_core/orvanta_manager.h"
#include "server_core/ov_connector.h"
#include "server_core/ov_native_wrapper.h"
#include "server_core/ov_resource.h"
#include "server_core/server_client_components.h"
#include "tests/support/deep_json.h"
#include "tests/support/drain.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using Orvanta::AndroidPermissionRequestResult;
using Orvanta::OV_Events;

namespace {

// Joins the permission event for one test and leaves it afterwards.
struct PermissionListener {
    std::vector<OV_Events::PermissionResults> calls;
    // The callback keeps this object's address, so a listener must stay where it was built and not
    // be copied or moved. The list is declared first and so exists before the callback can be
    // called.
    uint64_t id = OV_Events::AddAndroidPermissionCallback(
        [this](const OV_Events::PermissionResults& r) { calls.push_back(r); });
    ~PermissionListener() { OV_Events::RemoveAndroidPermissionCallback(id); }
};

}  // namespace

TEST(OvEvents, APermissionMessageBecomesOneCallWithItsRecordsInOrder) {
    tavik_test::LogCapture log;
    PermissionListener listener;
    OV_Events::FireAndroidPermissionCallback(
        R"({"Permission":"android.permission.READ_PHONE_STATE","RawStatus":0}|)"
        R"({"Permission":"android.permission.CAMERA","RawStatus":-1})");
    // The "|" between the two objects separates records, not calls: both answers arrive together
    // in one vector, in message order.
    ASSERT_EQ(listener.calls.size(), 1u);
    const auto& results = listener.calls[0];
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Permission, "android.permission.READ_PHONE_STATE");
    EXPECT_EQ(results[0].Status(),
              Orvanta::AndroidPermissions::NativeAndroidPermissionStatus::PERMISSION_GRANTED);
    EXPECT_FALSE(results[0].NeverAskAgain);
    EXPECT_EQ(results[1].RawStatus, -1);
    // Off Android the plug-in never offers a rationale: denied means never ask again.
    EXPECT_TRUE(results[1].NeverAskAgain);
    EXPECT_TRUE(log.Contains(
        "AndroidPermissions - Response received from requesting native permissions: "));
}

TEST(OvEvents, BrokenPiecesOfAPermissionMessageAreSkippedAndLogged) {
    tavik_test::LogCapture log;
    PermissionListener listener;
    OV_Events::FireAndroidPermissionCallback(
        R"(not json|{"Permission":"p","RawStatus":"0"}|{"RawStatus":0}|[1]||)"
        R"({"Permission":"ok","RawStatus":0}|{"Permission":"big","RawStatus":99999999999}|)"
        // Unsigned 2^64 - 1 is out of range, not -1 ("denied, never ask again").
        R"({"Permission":"wrap","RawStatus":18446744073709551615}|)"
        R"({"Permission":"low","RawStatus":-2147483649}|{"Permission":"f","RawStatus":0.5}|)" +
        tavik_test::DeepMember("Permission"));  // 100,000 deep: refused, no stack overflow
    ASSERT_EQ(listener.calls.size(), 1u);
    ASSERT_EQ(listener.calls[0].size(), 1u);
    EXPECT_EQ(listener.calls[0][0].Permission, "ok");
    // The message has eleven pieces and one good one, "ok". The ten others are plain text, a
    // status given as a string, a missing Permission, an array, the empty piece between two bars,
    // three statuses out of range, a fraction, and the deeply nested object.
    EXPECT_EQ(log.Count("AndroidPermissions - skipped a broken answer"), 10u);
    // The three are 99999999999, 2^64 - 1 and -2147483649, the last being one below the smallest
    // 32-bit integer. The fraction 0.5 is broken for another reason and is not counted here.
    EXPECT_EQ(log.Count("\"RawStatus\" out of range"), 3u);
    EXPECT_TRUE(log.Contains("refused a permission answer: its JSON is nested deeper"));
}

TEST(OvEvents, WithoutListenersThePermissionMessageIsOnlyLogged) {
    tavik_test::LogCapture log;
    // A precondition on the shared hub: a listener left over from another test would cause the
    // text to be parsed and change the result.
    ASSERT_FALSE(OV_Events::HasAndroidPermissionCallbacks());
    OV_Events::FireAndroidPermissionCallback("garbage");
    EXPECT_TRUE(log.Contains("native permissions: garbage"));
    // "garbage" is not valid JSON, so parsing it would have logged a skipped piece. The missing
    // line shows that without listeners the work stops after logging the raw message.
    EXPECT_FALSE(log.Contains("skipped"));
}

TEST(OvEvents, ACallbackJoinedTwiceRunsTwiceAndLeavingOnceRemovesOne) {
    int runs = 0;
    auto callback = [&](const bool&) { ++runs; };
    // Each Add returns its own id, even for the same callback, and Remove goes by that id. This is
    // what lets one of two equal registrations leave while the other stays.
    auto first = OV_Events::onPlayerRefresh.Add(callback);
    auto second = OV_Events::onPlayerRefresh.Add(callback);
    OV_Events::FirePlayerRefreshEvent(true);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(OV_Events::onPlayerRefresh.Remove(first));
    OV_Events::FirePlayerRefreshEvent(true);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(OV_Events::onPlayerRefresh.Remove(second));
    // Removing an id that has already left is harmless and reports false.
    EXPECT_FALSE(OV_Events::onPlayerRefresh.Remove(second));
    OV_Events::FirePlayerRefreshEvent(true);  // empty: nothing happens
    EXPECT_EQ(runs, 3);
}

TEST(OvEvents, ACallbackThatLeavesDuringARaiseIsNotCalledAgainAndAThrowIsLogged) {
    tavik_test::LogCapture log;
    std::vector<int> order;
    Orvanta::OV_Event<int> event;
    // Declared before the first listener, which captures it by reference: the real id is known
    // only after the second Add, but it is read when the event is raised.
    Orvanta::OV_Event<int>::Id second = 0;
    event.Add([&](const int& v) {
        order.push_back(v);
        // Removes a listener whose turn in the current raise has not come yet. It must be passed
        // over at once, not just from the next raise on. On the second raise the id is already
        // gone and the call changes nothing.
        event.Remove(second);
    });
    second = event.Add([&](const int& v) { order.push_back(v * 10); });
    event.Add([&](const int& v) {
        order.push_back(v * 100);
        throw std::runtime_error("broken listener");
    });
    event.Add([&](const int& v) { order.push_back(v * 1000); });
    event.Invoke(1);
    event.Invoke(2);
    // The multipliers identify the listeners: 10 and 20 are missing because the second one never
    // ran, and 1000 and 2000 show that the one after the throwing listener is still reached.
    EXPECT_EQ(order, (std::vector<int>{1, 100, 1000, 2, 200, 2000}));
    EXPECT_EQ(log.Count("server client event failed: broken listener"), 2u);
}

TEST(OrvantaManager, PluginMessagesByNameReachTheEventHub) {
    tavik_test::LogCapture log;
    engine::Engine engine;
    engine::GameObject* object = engine::GameObject::Create("Orvanta");
    object->AddComponent<Orvanta::OrvantaManager>();
    std::vector<std::string> received, sent;
    auto r = OV_Events::onSMSReceived.Add([&](const std::string& m) { received.push_back(m); });
    auto s = OV_Events::onSMSSent.Add([&](const std::string& m) { sent.push_back(m); });
    PermissionListener listener;

    // SendMessage finds its target by the method's name as text, so renaming a handler breaks the
    // link without a compile error. These strings must match the handlers on OrvantaManager.
    object->SendMessage("SMSReceived", std::string("hello"));
    object->SendMessage("SMSSent", std::string("done"));
    object->SendMessage("AndroidPermissionCallback", std::string(""));
    EXPECT_EQ(received, std::vector<std::string>{"hello"});
    EXPECT_EQ(sent, std::vector<std::string>{"done"});
    EXPECT_TRUE(log.Contains("SMS received : hello"));
    EXPECT_TRUE(log.Contains("SMS Sent : done"));
    // An empty message still reaches the hub: one call, its one empty piece skipped.
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_TRUE(listener.calls[0].empty());
    // The two lambdas refer to local vectors while the events are static, so both leave by hand;
    // the permission listener does so in its destructor.
    OV_Events::onSMSReceived.Remove(r);
    OV_Events::onSMSSent.Remove(s);
}

TEST(OrvantaFacade, StartsTheDispatcherThePushClientAndSetsTheTimeScale) {
    // Declared before the engine and therefore destroyed after it, so the folder and the log
    // capture still exist while the engine shuts down.
    tavik_test::TempDataFolder data;
    tavik_test::LogCapture log;
    engine::Engine engine;
    engine.RegisterScene("Menu", [](engine::Scene&) {
        engine::GameObject* object = engine::GameObject::Create("Orvanta");
        object->AddComponent<Orvanta::Orvanta>();
        object->AddComponent<Orvanta::OV_PushNotificationsManager>();
    });
    engine.LoadScene("Menu");
    engine.Tick(0.016);
    EXPECT_TRUE(engine::Dispatcher::IsStarted());
    EXPECT_TRUE(engine::Push::IsInitialised());
    EXPECT_TRUE(log.Contains(Orvanta::OV_PushNotificationsManager::kInitialisedLine));
    EXPECT_NE(Orvanta::Orvanta::instance(), nullptr);
    EXPECT_FALSE(Orvanta::Orvanta::bHasPublishPermission());
    // The argument reads the opposite way to the method's name: false stops time with scale 0, and
    // true lets it run again with scale 1.
    Orvanta::Orvanta::OnHideGame(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Orvanta::Orvanta::OnHideGame(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(ServerClientComponents, TheMenuSceneGetsEveryComponentOnOneObject) {
    tavik_test::TempDataFolder data;
    tavik_test::LogCapture log;
    engine::Engine engine;
    engine.RegisterScene("Menu", [](engine::Scene&) {
        Orvanta::ServerClientOptions options;
        options.serverUrl = "127.0.0.1:9999";
        options.appId = "id-from-settings";
        options.appKey = "key-from-settings";
        Orvanta::AddServerClientComponents(engine::GameObject::Create("Canvas"), options);
    });
    engine.LoadScene("Menu");
    engine.Tick(0.016);
    ASSERT_NE(Orvanta::OV_Config::instance(), nullptr);
    // The configured server and credentials are the ones in force.
    EXPECT_EQ(Orvanta::OV_Config::instance()->Host(), "http://127.0.0.1:9999");
    EXPECT_EQ(Orvanta::OV_Resource::AppID(), "id-from-settings");
    EXPECT_EQ(Orvanta::OV_Resource::AppKey(), "key-from-settings");
    EXPECT_NE(Orvanta::OV_Connector::instance(), nullptr);
    EXPECT_NE(Orvanta::Orvanta::instance(), nullptr);
    EXPECT_NE(Orvanta::OrvantaManager::instance(), nullptr);
    EXPECT_NE(Orvanta::OV_PushNotificationsManager::instance(), nullptr);
    EXPECT_TRUE(engine::Dispatcher::IsStarted());
    EXPECT_TRUE(engine::Push::IsInitialised());
    // With all components on one object, none may look for another before it is there; a failed
    // search for the connector, for instance, logs this text.
    EXPECT_FALSE(log.Contains("Could not locate"));
    EXPECT_FALSE(log.Contains("No platform server is set"));
}

TEST(ServerClientComponents, WithoutAServerARequestEndsAtOnceInItsCallback) {
    tavik_test::TempDataFolder data;
    tavik_test::LogCapture log;
    engine::Engine engine;
    engine.RegisterScene("Menu", [](engine::Scene&) {
        Orvanta::AddServerClientComponents(engine::GameObject::Create("Canvas"), {});
    });
    engine.LoadScene("Menu");
    // Checked without a tick, since the warning has to appear while the scene loads.
    EXPECT_TRUE(log.Contains("No platform server is set"));
    Orvanta::OV_Resource resource;
    // Starts at -1, a value no request reports here, so the 0 below proves that the callback ran.
    long code = -1;
    auto task = resource.GetAsync(
        "/heartbeats/check_connection", std::nullopt, {},
        [&](const Orvanta::Request& r) { code = r->responseCode; }, false);
    // A connector exists in this scene, unlike in the connector test that destroys it, so the test
    // drains pending work until the task is done instead of expecting it at once.
    ASSERT_TRUE(tavik_test::DrainUntil([&] { return task.IsDone(); }));
    EXPECT_EQ(code, 0);
    // With no server set, the request fails on its address, and the reason reaches the caller as a
    // normal result with an error text, not as an exception.
    EXPECT_EQ(task.Result()->error, "the address is not an http:// or https:// URL");
}
