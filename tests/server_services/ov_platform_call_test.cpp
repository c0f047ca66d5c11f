/*
 * Runs OV_PlatformCall::Run on hand-built OV_CallSpec rows and compares what reaches the test
 * server with the expected target or body. Get and Post build a row, the fixture's Run starts the
 * task, finishes it and hands back its Request, and server_ tells what arrived. Further tests
 * record the order of callback, handler and stopwatch in a list of steps, and check that refused
 * ids or a wrong value count send nothing. The loops that inspect requests clear the server's
 * record first, so a request left from the previous case cannot satisfy the next one.
 */
#include "server_services/ov_platform_call.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "server_core/ov_profiler.h"
#include "tests/server_core/server_client_fixture.h"

using Orvanta::ArrayList;
using Orvanta::OV_CallSpec;
using Orvanta::OV_Delivery;
using Orvanta::OV_HttpType;
using Orvanta::OV_PlatformCall;
using Orvanta::Request;
using Orvanta::TableValue;

namespace {

class PlatformCallTest : public tavik_test::ServerClientTest {
  protected:
    // Finish must come before Result: the task has to be done before its Request can be read. A
    // task that is expected to fault is driven by hand instead, as in the last test.
    Request Run(const OV_CallSpec& row, std::string id, std::vector<TableValue> values,
                Orvanta::RequestCallback callback = nullptr) {
        auto task =
            OV_PlatformCall::Run(row, std::move(id), std::move(values), std::move(callback), false);
        Finish(task);
        return task.Result();
    }
};

// The members are matched by position with the values given to Run, and {0} in the path takes the
// id. The row has no handler, so tests that need one set it themselves.
OV_CallSpec Get(std::string path, std::vector<std::string> members) {
    OV_CallSpec row;
    row.method = OV_HttpType::GET;
    row.path = std::move(path);
    row.members = std::move(members);
    row.label = "Test Total Time";
    return row;
}

// Builds on Get and replaces the method, so a default added there reaches both kinds of row.
OV_CallSpec Post(std::string path, std::vector<std::string> members) {
    OV_CallSpec row = Get(std::move(path), std::move(members));
    row.method = OV_HttpType::POST;
    return row;
}

// The whole list becomes one TableValue and so counts as one value for one member, however many
// ids it holds.
TableValue Ids(std::vector<std::string> ids) {
    ArrayList list;
    for (auto& id : ids)
        list.emplace_back(std::move(id));
    return TableValue(std::move(list));
}

TEST_F(PlatformCallTest, GetValuesFormTheQueryAndAListOfIdsIsJoined) {
    struct Case {
        OV_CallSpec row;
        std::string id;
        std::vector<TableValue> values;
        std::string target;
    };
    // In the first row the id fills {0}, "created_at" goes to order_by and 2 to page_index. In the
    // second the three ids are joined with commas before encoding, which gives u1%2Cu-2%2Cu_3. In
    // the third the ampersand becomes %26; left as it is, it would end the name and begin another
    // parameter.
    const std::vector<Case> cases = {
        {Get("/players/{0}/transactions", {"order_by", "page_index"}),
         "64b7f0c2a1d3e4f5",
         {"created_at", 2},
         "/v1/players/64b7f0c2a1d3e4f5/transactions?order_by=created_at&page_index=2"},
        {Get("/players/user_ids", {"user_ids", "fields"}),
         "",
         {Ids({"u1", "u-2", "u_3"}), "name,credits"},
         "/v1/players/user_ids?user_ids=u1%2Cu-2%2Cu_3&fields=name%2Ccredits"},
        {Get("/users/find", {"name"}),
         "",
         {"Ma Ma & co"},
         "/v1/users/find?name=Ma%20Ma%20%26%20co"},
        // No values: no query text at all.
        {Get("/applications/info", {}), "", {}, "/v1/applications/info"},
    };
    for (const Case& c : cases) {
        server_->ClearRequests();
        Request finished = Run(c.row, c.id, c.values);
        // Any answer from the server will do, even an error status, because the case is about the
        // target. Code 0 is what a call that was not sent ends with.
        EXPECT_NE(finished->responseCode, 0) << c.target;
        auto sent = server_->LastRequest();
        // A fatal check, since the lines below dereference the request.
        ASSERT_TRUE(sent) << c.target;
        EXPECT_EQ(sent->method, "GET");
        EXPECT_EQ(sent->target, c.target);
    }
}

TEST_F(PlatformCallTest, PostValuesFormTheJsonBodyWithTheProductionBonusCredits) {
    // The three settings differ so that the number in the body shows its source: 750 can come from
    // serverConfig alone, not from the local 5 or the sandbox 6.
    config_->serverConfig.BonusCredits = 750;
    config_->serverConfigLocal.BonusCredits = 5;
    config_->serverConfigSandbox.BonusCredits = 6;
    struct Case {
        OV_CallSpec row;
        std::vector<TableValue> values;
        std::string body;
    };
    OV_CallSpec withBonus = Post("/auth", {"email", "password"});
    withBonus.bonusCredits = true;
    OV_CallSpec bodyless = Post("/auth/logout", {});
    bodyless.noBody = true;
    // Values keep their JSON type: the 1 in amounts stays a number, "two" a string and false a
    // boolean. A POST without values still sends an empty object; noBody is what makes the body
    // empty.
    const std::vector<Case> cases = {
        {withBonus,
         {"a@b.example", "pw"},
         R"({"email":"a@b.example","password":"pw","bonus_credits":750})"},
        {Post("/players/x/custom_data/values", {"custom_data_keys", "amounts", "flag"}),
         {Ids({"k1", "k2"}), TableValue(ArrayList{TableValue(1), TableValue("two")}), false},
         R"({"custom_data_keys":["k1","k2"],"amounts":[1,"two"],"flag":false})"},
        {Post("/users/blocked_users/u1", {}), {}, "{}"},
        {bodyless, {}, ""},
    };
    for (const Case& c : cases) {
        server_->ClearRequests();
        Run(c.row, "", c.values);
        auto sent = server_->LastRequest();
        ASSERT_TRUE(sent) << c.body;
        EXPECT_EQ(sent->method, "POST");
        // Empty text is not valid JSON and parse would throw, so it is compared as plain text.
        if (c.body.empty()) {
            EXPECT_EQ(sent->body, "");
        } else {
            // ordered_json keeps members in the order of the text, so this also checks that
            // bonus_credits comes after the row's own members, while spacing does not matter.
            EXPECT_EQ(nlohmann::ordered_json::parse(sent->body),
                      nlohmann::ordered_json::parse(c.body));
        }
    }
}

TEST_F(PlatformCallTest, ARefusedIdIsNeverSentAndEndsInTheCallbackWithCodeZero) {
    struct Case {
        OV_CallSpec row;
        std::string id;
        std::vector<TableValue> values;
    };
    // Put into the path, "../auth" and "a/b" would add segments, "a?b=c" would start a query and
    // "" would leave a gap. Lists are checked item by item: "ok" does not save the call from "not
    // ok", and the number 7 is refused as well.
    const std::vector<Case> cases = {
        {Post("/players/{0}/value", {}), "../auth", {}},
        {Post("/players/{0}/value", {}), "", {}},
        {Get("/players/{0}", {}), "a?b=c", {}},
        {Post("/users/friends/{0}/remove", {}), "a/b", {}},
        {Get("/players/user_ids", {"user_ids"}), "", {Ids({"ok", "not ok"})}},
        {Get("/players/user_ids", {"user_ids"}), "", {TableValue(ArrayList{TableValue(7)})}},
    };
    for (OV_Delivery delivery :
         {OV_Delivery::Direct, OV_Delivery::Reply, OV_Delivery::DirectThenStored}) {
        // Taken by copy, because the delivery and handler are changed for each pass while the
        // table stays const.
        for (Case c : cases) {
            c.row.delivery = delivery;
            c.row.handler = OV_PlatformCall::StorePlayer;
            server_->ClearRequests();
            int calls = 0;
            // Starts at a value no case expects, so a callback that did not run cannot pass for
            // code 0.
            long code = -1;
            Request finished = Run(c.row, c.id, c.values, [&](const Request& r) {
                ++calls;
                code = r->responseCode;
            });
            // Exactly one call: none would leave a caller waiting, and two would make it handle
            // the same result twice.
            EXPECT_EQ(calls, 1) << c.row.path << " " << c.id;
            EXPECT_EQ(code, 0);
            EXPECT_EQ(finished->responseCode, 0);
            EXPECT_TRUE(server_->Requests().empty()) << c.row.path << " " << c.id;
        }
    }
}

TEST_F(PlatformCallTest, EachDeliveryOrdersTheCallbackAndTheHandlerItsOwnWay) {
    struct Case {
        OV_Delivery delivery;
        std::vector<std::string> steps;
    };
    // Direct skips the handler although the row has one. Reply passes the callback on, and the
    // handler must call it. DirectThenStored has already called it, so the handler receives an
    // empty one.
    const std::vector<Case> cases = {
        {OV_Delivery::Direct, {"callback"}},
        {OV_Delivery::Reply, {"handler with callback", "callback"}},
        {OV_Delivery::DirectThenStored, {"callback", "handler without callback"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> steps;
        OV_CallSpec row = Get("/heartbeats/check_connection", {});
        row.delivery = c.delivery;
        // Captures steps by reference, which holds because Run finishes the task before the loop
        // body ends.
        row.handler = [&](Request r, Orvanta::RequestCallback callback,
                          bool) -> engine::Task<Request> {
            steps.push_back(callback ? "handler with callback" : "handler without callback");
            if (callback)
                callback(r);
            co_return r;
        };
        Request finished = Run(row, "", {}, [&](const Request&) { steps.push_back("callback"); });
        EXPECT_EQ(finished->responseCode, 200);
        EXPECT_EQ(steps, c.steps) << static_cast<int>(c.delivery);
    }
}

TEST_F(PlatformCallTest, TheStopwatchEndsUnderItsOwnRuleBeforeOrAfterTheStore) {
    using Orvanta::OV_StopwatchEnd;
    using Orvanta::RequestProfiling;
    struct Case {
        OV_StopwatchEnd end;
        OV_Delivery delivery;
        bool detailed;
        std::vector<std::string> steps;
    };
    // WhenDetailed and WhenDetailedBeforeStoring end the stopwatch only with detailed on; Always
    // does so without it. With WhenDetailedBeforeStoring the stopwatch line precedes the handler,
    // in the other rules it follows.
    const std::vector<Case> cases = {
        {OV_StopwatchEnd::Always, OV_Delivery::Reply, false, {"handler", "stopwatch"}},
        {OV_StopwatchEnd::WhenDetailed, OV_Delivery::Reply, false, {"handler"}},
        {OV_StopwatchEnd::WhenDetailed, OV_Delivery::Reply, true, {"handler", "stopwatch"}},
        {OV_StopwatchEnd::Always, OV_Delivery::DirectThenStored, false, {"handler", "stopwatch"}},
        {OV_StopwatchEnd::WhenDetailedBeforeStoring,
         OV_Delivery::DirectThenStored,
         true,
         {"stopwatch", "handler"}},
        {OV_StopwatchEnd::WhenDetailedBeforeStoring,
         OV_Delivery::DirectThenStored,
         false,
         {"handler"}},
    };
    RequestProfiling::enableWebRequestProfiler = true;
    for (const Case& c : cases) {
        RequestProfiling::enableDetailsRequestProfiler = c.detailed;
        // The label is the same in all cases, so a line logged by the previous one would count as
        // this one's stopwatch.
        engine::Log::ClearCapture();
        std::vector<std::string> steps;
        OV_CallSpec row = Get("/heartbeats/check_connection", {});
        row.label = "Probe Total Time";
        row.stopwatch = c.end;
        row.delivery = c.delivery;
        row.handler = [&](Request r, Orvanta::RequestCallback cb, bool) -> engine::Task<Request> {
            // A label already in the log when the handler starts means that the stopwatch ended
            // before the store.
            if (engine::Log::Contains("Probe Total Time"))
                steps.push_back("stopwatch");
            steps.push_back("handler");
            if (cb)
                cb(r);
            co_return r;
        };
        Run(row, "", {});
        // A label that is in the log now but was not seen by the handler was written after it. The
        // search keeps an early line from being counted twice.
        if (engine::Log::Contains("Probe Total Time") &&
            std::find(steps.begin(), steps.end(), "stopwatch") == steps.end())
            steps.push_back("stopwatch");
        EXPECT_EQ(steps, c.steps) << static_cast<int>(c.end) << " detailed " << c.detailed;
    }
    // The switches are shared by the whole process and must be off again for later tests. The
    // checks above are non-fatal, so a failed case still gets here.
    RequestProfiling::enableWebRequestProfiler = false;
    RequestProfiling::enableDetailsRequestProfiler = false;
}

TEST_F(PlatformCallTest, AValueCountThatDoesNotMatchTheTableFailsTheTask) {
    // One value for two members. Result is not read, because the task is expected to hold a
    // failure instead of a Request.
    auto task =
        OV_PlatformCall::Run(Get("/users", {"order_by", "order"}), "", {"x"}, nullptr, false);
    Finish(task);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_TRUE(server_->Requests().empty());
}

}  // namespace
