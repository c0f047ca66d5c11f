#include "server_core/ov_connector.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/device.h"
#include "server_core/ov_profile.h"
#include "server_core/ov_profiler.h"
#include "server_core/ov_resource.h"
#include "tests/server_core/server_client_fixture.h"

using Orvanta::OV_Connector;
using Orvanta::OV_HttpType;
using Orvanta::OV_Resource;
using Orvanta::Request;
using Orvanta::Table;

namespace {

using ConnectorTest = tavik_test::ServerClientTest;

}  // namespace

TEST_F(ConnectorTest, RequestsCarryTheNineHeadersWithTheirValuesAndNoneOfThemIsLogged) {
    Orvanta::OV_Profile::SetAccessToken("tok-3b9e1f-never-logged");
    // The fraction tells truncation from rounding: 7.9 must arrive as bundle_code "7", not "8".
    config_->curBundleVersion = 7.9;
    // Profiling is on during the request so that whatever it adds to the log also goes through the
    // search for secrets below. The flag is global and is put back to false, because the profiler
    // test expects silence without it.
    Orvanta::RequestProfiling::enableWebRequestProfiler = true;
    // "random_seed": UTC time in 100 ns ticks since 00:00 of 1 January of year 1, halved.
    const auto seedAt = [](std::chrono::system_clock::time_point t) {
        using namespace std::chrono;
        using Ticks = duration<long long, std::ratio<1, 10'000'000>>;
        // system_clock counts from 1970 but the header counts from year 1, so the 719,162 days
        // between them are added. The sum is made in 100 ns ticks because the same span in
        // nanoseconds, about 6.2e19, does not fit in 64 bits.
        const auto epoch = sys_days{January / 1 / 1970} - sys_days{year{1} / January / 1};
        const Ticks ticks =
            duration_cast<Ticks>(epoch) + duration_cast<Ticks>(t.time_since_epoch());
        return ticks.count() / 2;
    };
    // The exact moment at which the seed is made is unknown, so it is bracketed: one reading
    // before the send, another after the reply, and the header must lie between them.
    const long long before = seedAt(std::chrono::system_clock::now());

    OV_Resource resource;
    Table headers;
    OV_Resource::AddDefaultHeaders(headers);
    auto task =
        resource.GetAsync("/heartbeats/check_connection", std::nullopt, headers, nullptr, true);
    Finish(task);
    Orvanta::RequestProfiling::enableWebRequestProfiler = false;
    EXPECT_EQ(task.Result()->responseCode, 200);  // the app id and key were accepted

    const auto sent = server_->LastRequest();
    ASSERT_TRUE(sent);
    auto header = [&](const char* name) { return sent->headers.find(name)->second; };
    for (const char* name : {"Content-Type", "x-auth-token", "app_id", "app_key", "device_id",
                             "platform", "country_code", "bundle_code", "random_seed"})
        EXPECT_EQ(sent->headers.count(name), 1u) << name;
    EXPECT_EQ(header("Content-Type"), "application/json");
    EXPECT_EQ(header("x-auth-token"), "tok-3b9e1f-never-logged");
    // The expected id and key are read from the server's own defaults, the pair it accepts with
    // 200 above.
    const tavik::platform_server::ServerOptions serverDefaults;
    EXPECT_EQ(header("app_id"), serverDefaults.appId);
    EXPECT_EQ(header("app_key"), serverDefaults.appKey);
    EXPECT_EQ(header("device_id"), engine::Device::DeviceUniqueIdentifier());
    EXPECT_EQ(header("platform"), "android");
    EXPECT_EQ(header("country_code"), "mm");
    EXPECT_EQ(header("bundle_code"), "7");
    const long long seed = std::stoll(header("random_seed"));
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, seedAt(std::chrono::system_clock::now()));

    // Two header names are searched for as well as the values, so a log line that lists the
    // headers fails the test even if it masks what they hold.
    for (const char* secret :
         {"tok-3b9e1f-never-logged", serverDefaults.appKey.c_str(), "x-auth-token", "app_key"})
        EXPECT_FALSE(log_.Contains(secret)) << secret;
    EXPECT_FALSE(log_.Contains(engine::Device::DeviceUniqueIdentifier()));
}

// With no access token stored the token header still goes, empty: all nine every time.
TEST_F(ConnectorTest, WithNoTokenStoredTheTokenHeaderIsSentEmpty) {
    ASSERT_EQ(Orvanta::OV_Profile::AccessToken(), "");
    OV_Resource resource;
    Table headers;
    OV_Resource::AddDefaultHeaders(headers);
    auto task =
        resource.GetAsync("/heartbeats/check_connection", std::nullopt, headers, nullptr, true);
    Finish(task);
    EXPECT_EQ(task.Result()->responseCode, 200);
    const auto sent = server_->LastRequest();
    ASSERT_TRUE(sent);
    for (const char* name : {"Content-Type", "x-auth-token", "app_id", "app_key", "device_id",
                             "platform", "country_code", "bundle_code", "random_seed"})
        EXPECT_EQ(sent->headers.count(name), 1u) << name;
    EXPECT_EQ(sent->headers.find("x-auth-token")->second, "");
}

TEST_F(ConnectorTest, TheUrlIsTheBaseThenV1ThenThePath) {
    OV_Resource resource;
    EXPECT_EQ(resource.RequestUrl("/combinations/home"),
              server_->BaseUrl() + "/v1/combinations/home");
    Table headers;
    OV_Resource::AddDefaultHeaders(headers);
    auto task = resource.GetAsync(
        "/combinations/home", Table{{"settings", "global-settings"}, {"configurations", "game"}},
        headers, nullptr, true);
    Finish(task);
    // The query keeps the order in which the table was written: settings first, then
    // configurations.
    EXPECT_EQ(server_->LastRequest()->target,
              "/v1/combinations/home?settings=global-settings&configurations=game");
    EXPECT_EQ(
        task.Result()->url,
        server_->BaseUrl() + "/v1/combinations/home?settings=global-settings&configurations=game");

    // This switch comes after the request has finished. From here on the base is the production
    // host, for which the test builds a URL but sends nothing.
    config_->bLocalHost = false;
    EXPECT_EQ(resource.RequestUrl("/combinations/home"),
              config_->productionHostBase + "/v1/combinations/home");
}

TEST_F(ConnectorTest, EachQueryKeyAndValueIsEscapedOnItsOwnAndArrivesIntact) {
    // Holds the characters that have a meaning in a URL, and one character of three UTF-8 bytes,
    // each of which must be escaped separately.
    const std::string tricky = "a b%c#d&e=f/g?h+i\xE1\x80\x80";
    OV_Resource resource;
    Table headers;
    OV_Resource::AddDefaultHeaders(headers);
    auto task = resource.GetAsync(
        "/heartbeats/check_connection",
        Table{{"q", tricky}, {"k&y", "v"}, {"page", 0}, {"flag", true}, {"none", nullptr}}, headers,
        nullptr, true);
    Finish(task);
    const auto sent = server_->LastRequest();
    ASSERT_TRUE(sent);
    // A space becomes %20 and a real plus sign %2B, so neither can be taken for the other. The
    // number 0 is written as "0", true as "True", and null as an empty value that still keeps its
    // key: "none=".
    EXPECT_EQ(
        sent->target,
        "/v1/heartbeats/check_connection?q=a%20b%25c%23d%26e%3Df%2Fg%3Fh%2Bi%E1%80%80&k%26y=v&"
        "page=0&flag=True&none=");
    // The server's decoded view closes the circle: the "&" and "=" inside the value did not split
    // it, and five table entries arrive as five parameters.
    EXPECT_EQ(sent->params.find("q")->second, tricky);
    EXPECT_EQ(sent->params.find("k&y")->second, "v");
    EXPECT_EQ(sent->params.size(), 5u);

    // No table, or an empty one: no "?" at all.
    EXPECT_EQ(OV_Connector::BuildDirectURL(OV_HttpType::GET, "http://h/v1/x", std::nullopt),
              "http://h/v1/x");
    EXPECT_EQ(OV_Connector::BuildDirectURL(OV_HttpType::GET, "http://h/v1/x", Table()),
              "http://h/v1/x");
    // The URL part: unsafe characters are escaped, escapes already made are kept.
    EXPECT_EQ(OV_Connector::BuildDirectURL(OV_HttpType::GET, "http://h/v1/a b/%41/100%/x#y\r\n",
                                           std::nullopt),
              "http://h/v1/a%20b/%41/100%25/x%23y%0A");
}

TEST_F(ConnectorTest, TheCallbackHearsBeforeTheTaskWhateverTheOutcome) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string path;
        long code;
    };
    const std::string closedBase = server_.ClosedBase(data_.path() / "closed-server");
    // Returns a step to run later, so a fault is set only when its own case begins. The inner
    // lambda copies the text pointer because the outer call has returned by then; the string
    // literals passed in live on.
    auto fault = [this](const char* text) {
        return
            [this, text] { server_->faults().Set(*tavik::platform_server::Fault::FromText(text)); };
    };
    const std::vector<Case> cases = {
        {"200", [] {}, "/heartbeats/check_connection", 200},
        {"404", [] {}, "/no/such/path", 404},
        {"500", fault("500"), "/heartbeats/check_connection", 500},
        {"dropped", fault("drop"), "/heartbeats/check_connection", 0},
        {"no answer", fault("delay:5000"), "/heartbeats/check_connection", 0},
        {"refused", [&] { config_->localHostBase = closedBase; }, "/heartbeats/check_connection",
         0},
    };
    // Starts from a copy of the current settings so that only the stall time changes. At 0.5 s the
    // "no answer" case gives up long before the server's 5 s delay is over.
    engine::HttpSettings quick = engine::Http::Settings();
    quick.stallTimeoutSeconds = 0.5;
    engine::Http::SetSettings(quick);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        std::vector<std::string> order;
        OV_Resource resource;
        Table headers;
        OV_Resource::AddDefaultHeaders(headers);
        auto task = resource.GetAsync(
            c.path, std::nullopt, headers,
            [&](const Request& r) {
                order.push_back("callback " + std::to_string(r->responseCode));
            },
            true);
        // The callback and this handler write to the same list, so its order shows which ran
        // first. A caller that waits on the task can therefore rely on its callback having
        // finished.
        task.OnDone([&] { order.push_back("task"); });
        Finish(task);
        EXPECT_EQ(order, (std::vector<std::string>{"callback " + std::to_string(c.code), "task"}));
        EXPECT_EQ(task.Result()->responseCode, c.code);
        // An HTTP status such as 404 or 500 also fills the error text, not just a broken
        // connection.
        if (c.code != 200) {
            EXPECT_FALSE(task.Result()->error.empty());
        }
        // Both are put back after each case, since an arrange step changes only what its own case
        // needs: a leftover fault or closed address would decide the next result.
        server_->faults().Clear();
        config_->localHostBase = server_->BaseUrl();
    }
}

TEST_F(ConnectorTest, APostSendsItsTableAsCompactJsonAndAFailingCallbackEndsTheTask) {
    OV_Resource resource;
    Table headers;
    OV_Resource::AddDefaultHeaders(headers);
    Table body{
        {"gender", "female"}, {"birthday", "2010-01-01"}, {"age", 16}, {"language", "myanmar"}};
    auto task =
        resource.PostAsync("/modules/data_collection/participants", headers, body, nullptr, true);
    Finish(task);
    EXPECT_EQ(task.Result()->responseCode, 200);
    const auto sent = server_->LastRequest();
    EXPECT_EQ(sent->method, "POST");
    // Keys keep the table's order, numbers stay unquoted and no spaces are added, so the body can
    // be compared as plain text.
    EXPECT_EQ(sent->body,
              R"({"gender":"female","birthday":"2010-01-01","age":16,"language":"myanmar"})");

    auto failing = resource.PostAsync(
        "/modules/data_collection/participants", headers, body,
        [](const Request&) { throw std::runtime_error("caller failed"); }, true);
    Finish(failing);
    // The exception does not escape from Finish. The task stores it and Result() throws it again
    // with its own type.
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);

    Table withHole = headers;
    // A null is allowed as a query value, where it becomes empty, but not as a header value.
    withHole.Set("x-extra", nullptr);
    auto holed = resource.PostAsync("/x", withHole, std::nullopt, nullptr, true);
    Finish(holed);
    // The unknown path is not what throws: a 404 is returned as a normal result. The exception
    // comes from the null header.
    EXPECT_THROW(holed.Result(), std::invalid_argument);
}

TEST_F(ConnectorTest, WithoutAConnectorTheRequestIsNotSentButStillReachesItsCallback) {
    engine::Destroy(connector_);
    // One frame runs between the destroy and the request, which must find no connector.
    engine_.Tick(0.016);
    int calls = 0;
    OV_Resource resource;
    auto task = resource.GetAsync(
        "/heartbeats/check_connection", std::nullopt, Table(),
        [&](const Request& r) {
            ++calls;
            EXPECT_EQ(r->responseCode, 0);
        },
        true);
    // There is no Finish here: the task has to be done, and the callback called, by the time
    // GetAsync returns.
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(task.Result()->error.empty());
    EXPECT_TRUE(log_.Contains("Could not locate an OV_Connector object."));
    EXPECT_TRUE(server_->Requests().empty());
}

TEST(OvProfiler, EndRecordTimeLogsWholeMillisecondsOnlyUnderProfilingOrWhenForced) {
    tavik_test::LogCapture log;
    // The clock counts in 100 ns ticks, 10,000 to the millisecond. It starts at 1000 rather than 0
    // to show that the start time is subtracted: 1,539,000 ticks give 153 ms, while the raw clock
    // value of 1,540,000 would give 154.
    int64_t now = 1000;
    Orvanta::OV_Profiler::SetClock([&] { return now; });
    Orvanta::OV_Profiler watch(false);
    now += 1539000;  // 153.9 ms
    watch.EndRecordTime("GetCombinationHome Total Time");
    EXPECT_FALSE(log.Contains("GetCombinationHome"));
    Orvanta::RequestProfiling::enableWebRequestProfiler = true;
    // The silent call above did not restart the watch, so the same 153.9 ms are measured again and
    // cut to 153.
    watch.EndRecordTime("GetCombinationHome Total Time");
    Orvanta::RequestProfiling::enableWebRequestProfiler = false;
    EXPECT_TRUE(log.Contains("GetCombinationHome Total Time : 153ms"));
    Orvanta::OV_Profiler forced(true);
    // The forced watch began at its own construction, so only these 20,000 ticks count: 2 ms,
    // logged although profiling is off again.
    now += 20000;
    forced.EndRecordTime("forced");
    EXPECT_TRUE(log.Contains("forced : 2ms"));
    // The installed clock refers to the local variable now, so it must be removed before the test
    // returns.
    Orvanta::OV_Profiler::SetClock(nullptr);
}

// A slow link: the server sends the reply's head at once and its body in pieces. The
// stall time and the trickle are scaled down together so that the test stays short: a
// body that keeps moving for five stall times completes, as a picture that takes minutes
// on a rural link completes against the 30 s default; one that goes quiet ends with code 0.
TEST_F(ConnectorTest, ASlowReplyThatKeepsMovingCompletesAndOneThatStallsEndsInItsCallback) {
    using Clock = std::chrono::steady_clock;
    engine::HttpSettings slowLink = engine::Http::Settings();
    slowLink.stallTimeoutSeconds = 0.3;
    engine::Http::SetSettings(slowLink);
    const struct {
        const char* name;
        tavik::platform_server::Fault fault;
        long code;
        // Bounds on the measured time. The lower one shows that the reply really was slow or that
        // the stall time was waited out; the upper one, 2.8 s for the quiet case, shows that the
        // request ended before the 3 s delay did.
        std::chrono::milliseconds atLeast, below;
    } cases[] = {
        {"trickled over 1.5 s",
         {.mode = tavik::platform_server::FaultMode::Delay,
          .delay = std::chrono::milliseconds(1500),
          .trickle = std::chrono::milliseconds(50)},
         200,
         std::chrono::milliseconds(1200),
         std::chrono::seconds(8)},
        {"quiet for 3 s after its head",
         {.mode = tavik::platform_server::FaultMode::Delay,
          .delay = std::chrono::milliseconds(3000),
          .trickle = std::chrono::milliseconds(3000)},
         0,
         std::chrono::milliseconds(250),
         std::chrono::milliseconds(2800)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_->faults().Set(c.fault);
        std::vector<std::string> order;
        OV_Resource resource;
        Table headers;
        OV_Resource::AddDefaultHeaders(headers);
        const auto started = Clock::now();
        auto task = resource.GetAsync(
            "/combinations/home", Table{{"settings", "global-settings"}}, headers,
            [&](const Request& r) {
                order.push_back("callback " + std::to_string(r->responseCode));
            },
            true);
        task.OnDone([&] { order.push_back("task"); });
        Finish(task);
        const auto took = Clock::now() - started;
        EXPECT_EQ(order, (std::vector<std::string>{"callback " + std::to_string(c.code), "task"}));
        EXPECT_GE(took, c.atLeast);
        EXPECT_LT(took, c.below);
        const Request& finished = task.Result();
        if (c.code == 200) {
            EXPECT_TRUE(finished->error.empty()) << finished->error;
            // Parsing without exceptions turns a cut-off body into a value that contains nothing,
            // so an incomplete reply fails the next check with its text printed instead of ending
            // the test.
            const auto bundle = Orvanta::JObject::parse(finished->text, nullptr, false);
            EXPECT_TRUE(bundle.contains("application")) << finished->text;
        } else {
            EXPECT_EQ(finished->error, "the transfer stalled: no data moved for 0.3 s");
            EXPECT_EQ(finished->text, "");
        }
        server_->faults().Clear();
    }
}
