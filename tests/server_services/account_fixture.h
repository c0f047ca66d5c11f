#pragma once
// A test fixture piece: the server client against the local platform server, with the
// shared signed-in records hooked to the reply handlers, and helpers that run a call
// to its end and sign in as one of the server's test accounts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "server_core/ov_events.h"
#include "server_core/ov_profile.h"
#include "server_services/ov_player.h"
#include "server_services/ov_signed_in.h"
#include "server_services/ov_user.h"
#include "tests/server_core/server_client_fixture.h"

namespace tavik_test {

// The test accounts of the local platform server.
inline constexpr const char* kMyaEmail = "mya@tavik.example";
inline constexpr const char* kTunEmail = "tun@tavik.example";
inline constexpr const char* kPassword = "lesson-pass";
inline constexpr const char* kMyaPlayer = "64b7f0c2a1d3e4f5dd000001";
inline constexpr const char* kTunPlayer = "64b7f0c2a1d3e4f5dd000002";
inline constexpr const char* kTunUser = "64b7f0c2a1d3e4f5ee000002";

class AccountTest : public ServerClientTest {
  protected:
    void SetUp() override {
        ServerClientTest::SetUp();
        Orvanta::OV_SignedIn::InstallHooks();
        refresh_ = Orvanta::OV_Events::onPlayerRefresh.Add([this](const bool&) { ++refreshes; });
    }
    void TearDown() override {
        Orvanta::OV_Events::onPlayerRefresh.Remove(refresh_);
        ServerClientTest::TearDown();
    }

    Orvanta::Request Done(engine::Task<Orvanta::Request> task) {
        Finish(task);
        EXPECT_FALSE(task.IsFaulted());
        return task.IsDone() && !task.IsFaulted() ? task.Result() : Orvanta::Request();
    }

    void SignInAs(const char* email) {
        Orvanta::Request r = Done(Orvanta::OV_Auth::Authenticate(email, kPassword, nullptr, false));
        ASSERT_TRUE(r);
        ASSERT_EQ(r->responseCode, 200);
        ASSERT_TRUE(Orvanta::OV_User::LoggedIn());
    }

    // What is stored of the sign-in state, as one text.
    static std::string Stored() {
        return "player=" + Orvanta::OV_Profile::Player() + " user=" + Orvanta::OV_Profile::User() +
               " token=" + Orvanta::OV_Profile::AccessToken();
    }

    // A call with what the server must receive: method, target (path and query as sent)
    // and, for a POST, the JSON body.
    struct SentCall {
        std::function<engine::Task<Orvanta::Request>()> call;
        std::string method, target;
        const char* body;
    };
    // Each call is answered with 200 and reached the server as described.
    void ExpectEachSent(const std::vector<SentCall>& cases) {
        for (const SentCall& c : cases) {
            SCOPED_TRACE(c.target);
            server_->ClearRequests();
            Orvanta::Request r = Done(c.call());
            ASSERT_TRUE(r);
            EXPECT_EQ(r->responseCode, 200) << r->text;
            auto sent = server_->LastRequest();
            ASSERT_TRUE(sent);
            EXPECT_EQ(sent->method, c.method);
            EXPECT_EQ(sent->target, c.target);
            if (*c.body) {
                EXPECT_EQ(Orvanta::JObject::parse(sent->body), Orvanta::JObject::parse(c.body));
            }
        }
    }

    int refreshes = 0;

  private:
    uint64_t refresh_ = 0;
};

}  // namespace tavik_test
