#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "server_core/ov_profiler.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_application.h"
#include "server_services/ov_combinations.h"
#include "server_services/ov_configuration.h"
#include "tests/server_core/server_client_fixture.h"

using Orvanta::JObject;
using Orvanta::OV_Application;
using Orvanta::OV_Combinations;
using Orvanta::OV_Configuration;
using Orvanta::Request;

namespace {

class ConfigurationCallsTest : public tavik_test::ServerClientTest {
  protected:
    // Reset here and not at the end of the test, so that a failed ASSERT, which returns early,
    // cannot leave the static switch on for later tests.
    void TearDown() override { Orvanta::RequestProfiling::enableWebRequestProfiler = false; }
    // A task that is faulted or unfinished gives an empty Request, which the callers catch with
    // ASSERT_TRUE before they read from it.
    Request Done(const engine::Task<Request>& task) {
        Finish(task);
        EXPECT_FALSE(task.IsFaulted());
        return task.IsDone() && !task.IsFaulted() ? task.Result() : Request();
    }
};

TEST_F(ConfigurationCallsTest, EachCallSendsItsPathAndExactQueryAndEndsItsStopwatch) {
    Orvanta::RequestProfiling::enableWebRequestProfiler = true;
    struct Case {
        std::function<engine::Task<Request>(Orvanta::RequestCallback)> call;
        const char* target;
        const char* label;
    };
    // The targets are compared as whole strings, so the order of the query parameters counts as
    // well. An empty field list still sends "fields=" with nothing after it, as the
    // GetApplications case shows.
    const std::vector<Case> cases = {
        {[](auto cb) {
             return OV_Combinations::GetCombinationHome("global-settings", "game", cb, true);
         },
         "/v1/combinations/home?settings=global-settings&configurations=game",
         "GetCombinationHome Total Time"},
        {[](auto cb) { return OV_Combinations::GetCombinationLeaderboards("mm", cb, false); },
         "/v1/combinations/leaderboards?country_code=mm", "GetCombinationLeaderboards Total Time"},
        {[](auto cb) {
             return OV_Combinations::GetCombinationRequests("created_at", "desc", 0, 20, "_id", cb,
                                                            false);
         },
         "/v1/combinations/requests?order_by=created_at&order=desc&page_index=0&count_per_page=20"
         "&fields=_id",
         "GetCombinationRequests Total Time"},
        {[](auto cb) {
             return OV_Application::GetApplications("title", "asc", 1, 5, "", cb, false);
         },
         "/v1/applications?order_by=title&order=asc&page_index=1&count_per_page=5&fields=",
         "GetApplications Total Time"},
        {[](auto cb) {
             return OV_Application::GetMyApplications("title", "asc", 0, 10, "slug", cb, false);
         },
         "/v1/applications/me?order_by=title&order=asc&page_index=0&count_per_page=10&fields=slug",
         "GetMyApplications Total Time"},
        {[](auto cb) { return OV_Application::GetApplicationInfo(cb, false); },
         "/v1/applications/info", "GetApplicationInfo Total Time"},
        {[](auto) { return OV_Configuration::GetConfiguration("global-settings"); },
         "/v1/configurations/global-settings", "GetConfiguration Total Time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        server_->ClearRequests();
        // Without this, a stopwatch line logged by an earlier case could satisfy the check on the
        // label below.
        engine::Log::ClearCapture();
        int heard = 0;
        Request r = Done(c.call([&](const Request&) { ++heard; }));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->responseCode, 200) << r->text;
        // rfind with position 0 tests for a prefix. GetConfiguration takes no callback in this
        // table, so its count must stay 0, while each other call must report exactly once.
        EXPECT_EQ(heard, std::string(c.label).rfind("GetConfiguration ", 0) == 0 ? 0 : 1);
        auto sent = server_->LastRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->method, "GET");
        EXPECT_EQ(sent->target, c.target);
        EXPECT_TRUE(log_.Contains(std::string(c.label) + " : ")) << c.label;
    }
}

// The slugs cover empty text, a step up the path, a query, an extra path segment and a space. A
// refused slug still gives a request object, with code 0, and the server receives nothing.
TEST_F(ConfigurationCallsTest, ASlugThatIsNotAPlainIdNeverReachesThePath) {
    for (const char* slug : {"", "../users/me", "global-settings?x=1", "a/b", "a b"}) {
        SCOPED_TRACE(slug);
        server_->ClearRequests();
        Request r = Done(OV_Configuration::GetConfiguration(slug));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->responseCode, 0);
        EXPECT_TRUE(server_->Requests().empty());
    }
}

TEST_F(ConfigurationCallsTest, TheBundlesApplicationRecordReadsIntoTheRecordWithoutItsCredentials) {
    Request r = Done(OV_Combinations::GetCombinationHome("global-settings", "game", nullptr, true));
    ASSERT_TRUE(r);
    const JObject bundle = JObject::parse(r->text);
    // A reference into bundle, not a copy, so bundle has to stay alive while info is used.
    const JObject& info = bundle["application"];
    ASSERT_TRUE(info.contains("app_secret")) << "the server sends the credentials";

    const OV_Application full(info);
    EXPECT_EQ(full.app_key, "tavik-local-key");
    EXPECT_EQ(full.BundleCode(), 1);
    EXPECT_EQ(full.store_links["playstore"], "https://play.example/tavik");

    const JObject stripped = OV_Application::WithoutCredentials(info);
    // Searching the dumped text finds a member name or value at any depth, including inside the
    // services, where looking only at top-level members would miss it.
    const std::string text = stripped.dump();
    for (const char* gone : {"app_key", "app_secret", "content_key", "server_key", "api_secret",
                             "tavik-local-key", "tavik-local-secret"})
        EXPECT_EQ(text.find(gone), std::string::npos) << gone;
    // Stripping must not take whole services away: the push sender id and the name of the
    // analytics entry remain.
    EXPECT_EQ(stripped["services"]["push"]["sender_id"], "100200300");
    EXPECT_EQ(stripped["services"]["analytics"][0]["name"], "local");
    // A record built from the stripped JSON still has its app_id, and the removed members read as
    // empty strings.
    const OV_Application record(stripped);
    EXPECT_EQ(record.app_id, "tavik-local-app");
    EXPECT_EQ(record.app_key, "");
    EXPECT_EQ(record.app_secret, "");
    EXPECT_EQ(record.content_key, "");
}

TEST(ConfigurationRecord, ReadsItsOwnMembersFromATableAndOnlyTheUpdateTimeOfTheCommonOnes) {
    Orvanta::Table data;
    data.Set("type", "settings");
    data.Set("slug", "global-settings");
    Orvanta::Table inner;
    inner.Set("news_enabled", true);
    data.Set("data", inner);
    data.Set("updated_at", "2026-12-01T10:00:00Z");
    data.Set("title", "ignored");
    const OV_Configuration record(data);
    EXPECT_EQ(record.type, "settings");
    EXPECT_EQ(record.slug, "global-settings");
    // The name slug exists both in the record and in its OV_Resource base. The cast reaches the
    // base's one, which stays empty because only the update time is taken over from the common
    // members; the title set above is ignored for the same reason.
    EXPECT_EQ(static_cast<const Orvanta::OV_Resource&>(record).slug, "");
    EXPECT_TRUE(record.localised_title.empty());
    EXPECT_TRUE(record.title.empty());
    EXPECT_TRUE(record.data.Contains("news_enabled"));
    EXPECT_EQ(Orvanta::OV_Utility::ConvertToISODate(record.updated_at), "2026-12-01T10:00:00");
}

}  // namespace
