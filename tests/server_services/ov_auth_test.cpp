#include "server_services/ov_auth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "server_core/ov_profiler.h"
#include "tests/server_services/account_fixture.h"

using Orvanta::JObject;
using Orvanta::OV_Auth;
using Orvanta::OV_Profile;
using Orvanta::OV_SignedIn;
using Orvanta::OV_User;
using Orvanta::Request;
using Orvanta::RequestCallback;

namespace {

using SignInCall = std::function<engine::Task<Request>(RequestCallback)>;

class SignIn : public tavik_test::AccountTest {
  protected:
    // Every text the data folder holds outside the credential store (its file and the
    // file's last good copy) and the server's.
    std::string StoredFiles() const {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data_.path())) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name == "credentials.json" ||
                name == "credentials.json.last-good" ||
                entry.path().string().find("/server/") != std::string::npos)
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            all += text.str();
        }
        return all;
    }
};

// The callback takes its own snapshot, which must equal the one taken after the task has ended. If
// the callback ran before the stores, it would still see the state left by the previous case.
TEST_F(SignIn, EachSignInAnsweredWith200StoresAllThreeBeforeTheCallback) {
    struct Case {
        const char* name;
        SignInCall call;
        const char* path;
    };
    // The cases run in this order on one fixture without a logout between them, so each sign-in
    // replaces the state of the one before it.
    const std::vector<Case> cases = {
        {"guest", [](RequestCallback cb) { return OV_Auth::LoginAsGuest(cb, false); },
         "/v1/auth/guest"},
        {"e-mail",
         [](RequestCallback cb) {
             return OV_Auth::Authenticate(tavik_test::kMyaEmail, tavik_test::kPassword, cb, false);
         },
         "/v1/auth"},
        {"e-mail with device",
         [](RequestCallback cb) {
             return OV_Auth::AuthenticateWithDevice(tavik_test::kTunEmail, tavik_test::kPassword,
                                                    "device-7", cb, false);
         },
         "/v1/auth"},
        {"facebook",
         [](RequestCallback cb) {
             return OV_Auth::AuthenticateWithFacebook(
                 "Aye", "aye@example.org", "10001", Orvanta::Table{{"locale", "my_MM"}}, cb, false);
         },
         "/v1/auth/facebook"},
        {"apple",
         [](RequestCallback cb) {
             return OV_Auth::AuthenticateWithAppleID("apple.1", "Hla", "hla@example.org", cb,
                                                     false);
         },
         "/v1/auth/appleid"},
        // Needs the token of the sign-in before it.
        {"authorize", [](RequestCallback cb) { return OV_Auth::Authorize(cb, false); },
         "/v1/auth/authorize"},
    };
    // The two configurations get different bonuses, so the 640 expected in each body below shows
    // that serverConfig was read and not serverConfigLocal, which would have sent 1.
    config_->serverConfig.BonusCredits = 640;
    config_->serverConfigLocal.BonusCredits = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string seen;
        int calls = 0;
        Request r = Done(c.call([&](const Request& finished) {
            ++calls;
            EXPECT_EQ(finished->responseCode, 200);
            seen = Stored();
        }));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->responseCode, 200);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(seen, Stored()) << "the callback runs after the stores";
        EXPECT_TRUE(OV_User::LoggedIn());
        const JObject user = JObject::parse(OV_Profile::User());
        const JObject player = JObject::parse(OV_Profile::Player());
        // The player id must agree in four places: the stored user's player_id, the stored
        // player's _id, and the two shared records in memory. A sign-in that updated only some of
        // them would fail here.
        EXPECT_EQ(user["player_id"], player["_id"]["$oid"]);
        EXPECT_EQ(OV_SignedIn::Player()->my_id, player["_id"]["$oid"].get<std::string>());
        EXPECT_EQ(OV_SignedIn::User()->player_id, player["_id"]["$oid"].get<std::string>());

        auto sent = server_->LastRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->path, c.path);
        EXPECT_EQ(JObject::parse(sent->body)["bonus_credits"], 640);
    }
}

// The device id "dev-1" is therefore not part of what is sent. The bodies are compared as parsed
// JSON, so a different member order would not count as a difference.
TEST_F(SignIn, AuthenticateWithDeviceSendsExactlyTheBodyOfAuthenticate) {
    Done(OV_Auth::Authenticate(tavik_test::kMyaEmail, tavik_test::kPassword, nullptr, false));
    // Copied before the second call, because LastRequest() then describes the newer request.
    const std::string plain = server_->LastRequest()->body;
    Done(OV_Auth::AuthenticateWithDevice(tavik_test::kMyaEmail, tavik_test::kPassword, "dev-1",
                                         nullptr, false));
    EXPECT_EQ(JObject::parse(server_->LastRequest()->body), JObject::parse(plain));
    EXPECT_EQ(server_->LastRequest()->path, "/v1/auth");
}

TEST_F(SignIn, AnAnswerThatIsNot200OrNotWholeChangesNothingAndStillCallsBack) {
    // Tun is signed in and the failing attempts below are for Mya, so anything stored from a
    // failed answer would show as a changed snapshot.
    SignInAs(tavik_test::kTunEmail);
    const std::string before = Stored();
    struct Case {
        const char* name;
        const char* fault;  // "" for none
        const char* password;
    };
    const std::vector<Case> cases = {
        {"wrong password", "", "not-the-password"},
        {"server error", "500", tavik_test::kPassword},
        {"200 that is not JSON", "notjson", tavik_test::kPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.fault) {
            auto fault = tavik::platform_server::Fault::FromText(c.fault);
            // A count of 1 confines the fault to this case's request, so that it does not spill
            // over into the next case.
            fault->count = 1;
            server_->faults().Set(*fault);
        }
        int calls = 0;
        Request r = Done(OV_Auth::Authenticate(
            tavik_test::kMyaEmail, c.password, [&](const Request&) { ++calls; }, false));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(OV_SignedIn::Player()->my_id, tavik_test::kTunPlayer);
    }
}

// The sign-in handler on answers the local server never gives.
struct Handler : OV_Auth {
    using OV_Auth::checkAuthenticate;
};

// A 200 alone is not enough for the handler: with one part missing or of the wrong type, nothing
// of the answer is stored, not even the parts that are well formed. The callback still runs
// exactly once.
TEST_F(SignIn, OnlyAnObjectUserAnObjectPlayerAndATokenStoreAnything) {
    SignInAs(tavik_test::kTunEmail);
    const std::string before = Stored();
    // In order: no token, an empty token, no player, no user, a user that is a string, a player
    // that is an array, and an array in place of the whole object.
    const std::vector<std::string> bodies = {
        R"({"user":{"name":"x"},"player":{"_id":{"$oid":"p2"}}})",
        R"({"user":{"name":"x"},"player":{"_id":{"$oid":"p2"}},"token":""})",
        R"({"user":{"name":"x"},"token":"t2"})",
        R"({"player":{"_id":{"$oid":"p2"}},"token":"t2"})",
        R"({"user":"x","player":{"_id":{"$oid":"p2"}},"token":"t2"})",
        R"({"user":{"name":"x"},"player":[1],"token":"t2"})",
        R"([1,2])",
    };
    for (const std::string& body : bodies) {
        // The done flag, code and text are filled in by hand, so the handler sees a finished 200
        // answer without the server taking part.
        Request finished = engine::WebRequest::Post("http://127.0.0.1/v1/auth", "");
        finished->isDone = true;
        finished->responseCode = 200;
        finished->text = body;
        int calls = 0;
        Done(Handler::checkAuthenticate(
            finished, [&](const Request&) { ++calls; }, false));
        EXPECT_EQ(calls, 1) << body;
        EXPECT_EQ(Stored(), before) << body;
    }
}

TEST_F(SignIn, NoTokenOrBankPinReachesAStoredTextOrTheLog) {
    // Both profiler switches are on during the calls, so that whatever the profiler logs about
    // them is among the captured lines searched below.
    Orvanta::RequestProfiling::enableWebRequestProfiler = true;
    Orvanta::RequestProfiling::enableDetailsRequestProfiler = true;
    SignInAs(tavik_test::kMyaEmail);
    Done(Orvanta::OV_Player::GetPlayerInfo(nullptr, false));
    Done(Orvanta::OV_User::GetUserWithPlayerInfo(nullptr, false));
    // The switches are static and outlive the test. They are turned off ahead of the ASSERT below,
    // which could leave the test early.
    Orvanta::RequestProfiling::enableWebRequestProfiler = false;
    Orvanta::RequestProfiling::enableDetailsRequestProfiler = false;

    const std::string token = OV_Profile::AccessToken();
    // An empty token would be "found" at position 0 of any text, so the searches below only mean
    // something with a real one.
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(OV_SignedIn::Player()->bank_password, "4321") << "held in memory";
    for (const std::string& text : {OV_Profile::User(), OV_Profile::Player(), StoredFiles()}) {
        EXPECT_EQ(text.find("bank_password"), std::string::npos);
        // The quotes make this look for a JSON member named token, not for the word inside some
        // other text.
        EXPECT_EQ(text.find("\"token\""), std::string::npos);
        EXPECT_EQ(text.find(token), std::string::npos);
        EXPECT_EQ(text.find("4321"), std::string::npos);
    }
    for (const auto& line : engine::Log::Captured()) {
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("4321"), std::string::npos) << line.text;
    }
    // A player rebuilt from the stored text has no PIN.
    EXPECT_EQ(Orvanta::OV_Player::Player().bank_password, "");
}

TEST_F(SignIn, LogoutClearsEverythingWhateverTheAnswerBeforeTheCallback) {
    for (const char* fault : {"none", "500", "drop", "notjson"}) {
        SCOPED_TRACE(fault);
        // Each round needs a new sign-in, since the round before it ended logged out.
        SignInAs(tavik_test::kMyaEmail);
        auto plan = tavik::platform_server::Fault::FromText(fault);
        plan->count = 1;
        // Set only after the sign-in has finished, so that the single fault falls on the logout
        // request.
        server_->faults().Set(*plan);
        std::string seen = "not called";
        // Kept before the logout, which clears the stored token. The request itself must still
        // carry it in its x-auth-token header.
        const std::string token = OV_Profile::AccessToken();
        Request r = Done(OV_Auth::Logout([&](const Request&) { seen = Stored(); }, false));
        EXPECT_EQ(seen, "player= user= token=");
        if (std::string(fault) == "none") {
            EXPECT_EQ(r->responseCode, 200);
            EXPECT_EQ(server_->LastRequest()->headers.find("x-auth-token")->second, token);
        }
        EXPECT_FALSE(OV_User::LoggedIn());
        EXPECT_EQ(OV_SignedIn::Player()->my_id, "") << "the shared records go too";
        EXPECT_EQ(OV_SignedIn::User()->player_id, "");
    }
}

// The guest answer is held back for 400 ms, so the logout, started second, is answered first. When
// the sign-in's 200 then arrives, its callback still runs with that code, but nothing is stored
// and the user stays logged out.
TEST_F(SignIn, ASignInAnsweredAfterALogoutIsDropped) {
    tavik::platform_server::Fault slow;
    slow.mode = tavik::platform_server::FaultMode::Delay;
    slow.delay = std::chrono::milliseconds(400);
    slow.count = 1;
    slow.pathPrefix = "/v1/auth/guest";
    server_->faults().Set(slow);

    std::vector<std::string> order;
    auto signIn = OV_Auth::LoginAsGuest(
        [&](const Request& r) { order.push_back("sign-in " + std::to_string(r->responseCode)); },
        false);
    auto logout = OV_Auth::Logout([&](const Request&) { order.push_back("logout"); }, false);
    Finish(logout);
    Finish(signIn);
    EXPECT_EQ(order, (std::vector<std::string>{"logout", "sign-in 200"}));
    EXPECT_EQ(Stored(), "player= user= token=");
    EXPECT_FALSE(OV_User::LoggedIn());

    // A sign-in started after the logout counts again.
    Done(OV_Auth::LoginAsGuest(nullptr, false));
    EXPECT_TRUE(OV_User::LoggedIn());
}

TEST_F(SignIn, CallbackAuthenticateRaisesTheAuthorisedEventOnlyOn200) {
    // Deriving from OV_Auth gives the test a way to call callbackAuthenticate directly with a
    // request whose code it chooses.
    struct Hook : OV_Auth {
        void Run(long code) {
            Request r = engine::WebRequest::Get("http://127.0.0.1/");
            r->responseCode = code;
            callbackAuthenticate(r);
        }
    } hook;
    int raised = 0;
    // Adding the bool means that only an event carrying true raises the count.
    auto id = Orvanta::OV_Events::onUserAuthorised.Add([&](const bool& v) { raised += v; });
    hook.Run(404);
    EXPECT_EQ(raised, 0);
    hook.Run(200);
    EXPECT_EQ(raised, 1);
    // The handler refers to a local variable while the event is static, so it must be removed
    // before the test returns.
    Orvanta::OV_Events::onUserAuthorised.Remove(id);
}

}  // namespace
