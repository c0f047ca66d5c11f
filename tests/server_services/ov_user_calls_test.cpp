/*
 * Checks OV_User the same way from record to call: reading JSON and stored texts first, then calls
 * against a local platform server. The user text, the separate friend list text and the shared
 * OV_SignedIn record are distinct states, and the tests show which of them a reader follows. The
 * call tests sign in first, run each call to its end with Done or ExpectEachSent, and compare what
 * was sent and what is stored afterwards.
 */
#include <gtest/gtest.h>

#include "server_services/ov_user.h"
#include "tests/server_services/account_fixture.h"
#include "tests/support/deep_json.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using Orvanta::JObject;
using Orvanta::OV_Profile;
using Orvanta::OV_SignedIn;
using Orvanta::OV_User;
using Orvanta::Request;
using Orvanta::RequestCallback;

namespace {

// --- the record ---

TEST(OvUserRecord, ReadsItsFieldsAndTheCoverFromInsideTheSocialProfile) {
    tavik_test::TempDataFolder data;
    // The top-level cover is a decoy: the value must come from inside fb_profile. In the lists,
    // the number 3 becomes the text "3", and a blocks_list that is not a list reads as empty.
    OV_User user(JObject::parse(R"({"_id":{"$oid":"u1"},"name":"Mya","locale":"mm",
        "friends_list":["u2",3],"blocks_list":"not a list","cover":{"top":1},
        "fb_profile":{"cover":{"source":"c.png"}},"ph_mpt":"0925"})"));
    EXPECT_EQ(user.my_id, "u1");
    EXPECT_EQ(user.friends_list, (std::vector<std::string>{"u2", "3"}));
    EXPECT_TRUE(user.blocks_list.empty());
    EXPECT_EQ(user.cover, JObject::parse(R"({"source":"c.png"})"));
    EXPECT_EQ(user.ph_mpt, "0925");
    // Without fb_profile the cover stays empty, even though a top-level one is present.
    EXPECT_TRUE(OV_User(JObject::parse(R"({"cover":{"top":1}})")).cover.empty());
}

TEST(OvUserRecord, TheStoredUserItsLocaleAndTheFriendTests) {
    tavik_test::TempDataFolder data;
    tavik_test::LogCapture log;
    // Drops a record left by an earlier test. The friend and block tests below would otherwise be
    // answered from that user.
    OV_SignedIn::User(nullptr);
    EXPECT_EQ(OV_User::Locale(), "n/a");
    OV_Profile::SetUser(R"({"_id":{"$oid":"u1"},"locale":"my","friends_list":["u2"],)"
                        R"("blocks_list":["u3"]})");
    EXPECT_EQ(OV_User::Locale(), "my");
    OV_User friendOfMine(JObject::parse(R"({"_id":{"$oid":"u2"}})"));
    OV_User blocked(JObject::parse(R"({"_id":{"$oid":"u3"}})"));
    EXPECT_TRUE(OV_User::IsFriend("u2"));
    // The two forms look in different places. An id is looked up in the user's own friends_list,
    // where u2 is present, but a record is looked up in the separately stored friend list, which
    // is still empty.
    EXPECT_FALSE(OV_User::IsFriend(friendOfMine)) << "no friend list is stored";
    EXPECT_TRUE(OV_User::IsBlocked(blocked));
    EXPECT_TRUE(OV_User::IsBlocked("u3"));
    EXPECT_FALSE(OV_User::IsBlocked("u2"));
    // One id is wrapped in $oid and the other is plain text; both forms are read.
    OV_Profile::SetFriends(R"([{"_id":{"$oid":"u2"}},{"_id":"u4"}])");
    EXPECT_EQ(OV_User::FriendIDs(), (std::vector<std::string>{"u2", "u4"}));
    EXPECT_TRUE(OV_User::IsFriend(friendOfMine));

    // Unreadable stored texts read as empty, with a warning.
    OV_Profile::SetUser("[]");
    EXPECT_EQ(OV_User::User().my_id, "");
    EXPECT_EQ(OV_User::Locale(), "n/a");
    OV_Profile::SetFriends("{oops");
    EXPECT_TRUE(OV_User::Friends().empty());
    EXPECT_TRUE(log.Contains("the stored user is not a JSON object"));
    EXPECT_TRUE(log.Contains("the stored friend list is not a JSON array"));
    // Stored texts nested 100,000 deep are refused, not built (no stack overflow).
    OV_Profile::SetUser(tavik_test::DeepMember("name"));
    EXPECT_EQ(OV_User::User().my_id, "");
    OV_Profile::SetFriends(tavik_test::DeepJson());
    EXPECT_TRUE(OV_User::Friends().empty());
    EXPECT_TRUE(log.Contains("refused the stored user: its JSON is nested deeper"));
    EXPECT_TRUE(log.Contains("refused the stored friend list: its JSON is nested deeper"));
    // Leaves no user behind for the tests that follow.
    OV_SignedIn::User(nullptr);
}

// --- the calls, against the local platform server ---

class UserCalls : public tavik_test::AccountTest {};

TEST_F(UserCalls, EachDeliveryOrdersTheCallbackAndTheStore) {
    SignInAs(tavik_test::kMyaEmail);
    const std::string playerId = JObject::parse(OV_Profile::User())["player_id"];
    // A fatal check, because the rows below rebuild the stored user around this id.
    ASSERT_EQ(playerId, tavik_test::kMyaPlayer);
    struct Case {
        const char* name;
        std::function<engine::Task<Request>(RequestCallback)> call;
        bool storedBeforeCallback;
        bool storedAfter;
    };
    // R rows have stored the new user by the time the callback runs, DS rows store it afterwards,
    // and the D row leaves the text as it was.
    const std::vector<Case> cases = {
        {"R UpdatePhoneNumber",
         [](RequestCallback cb) { return OV_User::UpdatePhoneNumber("09250001", cb, false); }, true,
         true},
        {"R BlockUser",
         [](RequestCallback cb) { return OV_User::BlockUser(tavik_test::kTunUser, cb, false); },
         true, true},
        {"DS GetUserInfo", [](RequestCallback cb) { return OV_User::GetUserInfo(cb, false); },
         false, true},
        {"DS GetUserWithPlayerInfo",
         [](RequestCallback cb) { return OV_User::GetUserWithPlayerInfo(cb, false); }, false, true},
        {"D SendFriendRequest",
         [](RequestCallback cb) {
             return OV_User::SendFriendRequest(tavik_test::kTunUser, cb, false);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cuts the stored user down to a marker and the player link. A stored reply removes the
        // marker, which makes the change visible, while player_id has to be carried over from this
        // text.
        OV_Profile::SetUser(R"({"marker":1,"player_id":")" + playerId + R"("})");
        const std::string before = OV_Profile::User();
        std::string seen;
        Request r = Done(c.call([&](const Request&) { seen = OV_Profile::User(); }));
        EXPECT_EQ(r->responseCode, 200);
        EXPECT_EQ(seen != before, c.storedBeforeCallback);
        EXPECT_EQ(OV_Profile::User() != before, c.storedAfter);
        // A replaced user keeps the link to the player the reply does not carry.
        EXPECT_EQ(JObject::parse(OV_Profile::User())["player_id"], playerId);
    }
    // The last row put just the marker text in the store and saved nothing over it. The phone
    // number and the block from the first two rows are therefore read from the shared record.
    EXPECT_EQ(OV_SignedIn::User()->ph_no, "09250001");
    EXPECT_TRUE(OV_User::IsBlocked(tavik_test::kTunUser));
    EXPECT_TRUE(OV_User::LoggedIn());
}

TEST_F(UserCalls, EveryCallReachesItsPathWithItsValues) {
    // Must be set before the register calls run, since they take the amount from the configuration
    // and not from an argument. It turns up as bonus_credits 320 in both bodies.
    config_->serverConfig.BonusCredits = 320;
    SignInAs(tavik_test::kMyaEmail);
    const std::string tun = tavik_test::kTunUser;
    // The list calls all end in the same paging parameters. FindUsers puts its name before them.
    const std::string paging = "order_by=name&order=asc&page_index=0&count_per_page=10&fields=name";
    const std::vector<SentCall> cases = {
        {[] { return OV_User::GetUserInfo(nullptr, false); }, "GET", "/v1/users/me", ""},
        {[] { return OV_User::GetUserWithPlayerInfo(nullptr, false); }, "GET",
         "/v1/users/me/player", ""},
        {[] { return OV_User::GetUsers("name", "asc", 0, 10, "name", nullptr, false); }, "GET",
         "/v1/users?" + paging, ""},
        {[] { return OV_User::FindUsers("Tun", "name", "asc", 0, 10, "name", nullptr, false); },
         "GET", "/v1/users/find?name=Tun&" + paging, ""},
        {[] {
             // The expected body is split over two lines between members, where JSON allows white
             // space.
             return OV_User::RegisterNewUser("Aye", "aye", "aye@tavik.example", "pw1", "female",
                                             "0911", nullptr, false);
         },
         "POST", "/v1/users/register",
         R"({"name":"Aye","username":"aye","email":"aye@tavik.example","password":"pw1",
             "gender":"female","ph_no":"0911","bonus_credits":320})"},
        {[] {
             // Sends neither a username nor an email: the phone number takes their place.
             return OV_User::RegisterNewUserWithPhone("Hla", "pw2", "male", "0922", nullptr, false);
         },
         "POST", "/v1/users/register/phone",
         R"({"name":"Hla","password":"pw2","gender":"male","ph_no":"0922","bonus_credits":320})"},
        {[] { return OV_User::UpdatePhoneNumber("0933", nullptr, false); }, "POST",
         "/v1/users/phones", R"({"ph_no":"0933"})"},
        {[] { return OV_User::GetBlockedUsers("name", "asc", 0, 10, "name", nullptr, false); },
         "GET", "/v1/users/blocked_users?" + paging, ""},
        {[&] { return OV_User::BlockUser(tun, nullptr, false); }, "POST",
         "/v1/users/blocked_users/" + tun, "{}"},
        {[&] { return OV_User::RemoveBlockedUser(tun, nullptr, false); }, "POST",
         "/v1/users/blocked_users/" + tun + "/remove", "{}"},
        {[] { return OV_User::GetFriendRequests("name", "asc", 0, 10, "name", nullptr, false); },
         "GET", "/v1/users/friend_requests?" + paging, ""},
        {[] { return OV_User::GetFriends("name", "asc", 0, 10, "name", nullptr, false); }, "GET",
         "/v1/users/friends?" + paging, ""},
        {[&] { return OV_User::SendFriendRequest(tun, nullptr, false); }, "POST",
         "/v1/users/friend_requests/" + tun, "{}"},
        {[&] { return OV_User::RespondFriendRequest(tun, false, nullptr, false); }, "POST",
         "/v1/users/friend_requests/" + tun + "/respond", R"({"respond_status":false})"},
        {[&] { return OV_User::RemoveFriend(tun, nullptr, false); }, "POST",
         "/v1/users/friends/" + tun + "/remove", "{}"},
    };
    ExpectEachSent(cases);
    EXPECT_EQ(JObject::parse(OV_Profile::User())["friends_list"], JObject::array({tun}))
        << "the friend removal is not stored (its reply is no user)";
}

TEST_F(UserCalls, ARefusedIdIsNeverSent) {
    SignInAs(tavik_test::kMyaEmail);
    // Taken after the sign-in, so that it covers what signing in stored and any later difference
    // comes from the refused calls.
    const std::string before = Stored();
    // The ids would climb to another path, leave the segment empty, put a space in it or start a
    // query.
    for (const char* id : {"../auth/logout", "", "a b", "x?y=1"}) {
        server_->ClearRequests();
        // A value that differs from the expected 0, so a missing callback fails the check.
        long code = -1;
        Request r = Done(OV_User::BlockUser(
            id, [&](const Request& f) { code = f->responseCode; }, false));
        EXPECT_EQ(code, 0) << id;
        EXPECT_TRUE(server_->Requests().empty()) << id;
    }
    server_->ClearRequests();
    // One unfit id is enough to stop the whole list: "ok" is not sent on its own.
    Done(Orvanta::OV_Player::GetPlayersFromUserIDs({"ok", "../x"}, "", "", 0, 1, "", nullptr,
                                                   false));
    EXPECT_TRUE(server_->Requests().empty());
    EXPECT_EQ(Stored(), before);
}

}  // namespace
