/*
 * Checks OV_Player in two parts: how the record reads JSON and stored text, and what its calls
 * send and store. The record tests parse small texts, or put them in OV_Profile and read them back
 * through OV_Player and OV_SignedIn. The call tests sign in to a local platform server, run a call
 * to its end with Done and compare the stored text before, during and after the callback. Two
 * states matter throughout: the text in OV_Profile and the record OV_SignedIn builds from it,
 * which can differ until the record is replaced or emptied.
 */
#include "server_services/ov_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/server_services/account_fixture.h"
#include "tests/support/deep_json.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using Orvanta::JObject;
using Orvanta::OV_Player;
using Orvanta::OV_Profile;
using Orvanta::OV_SignedIn;
using Orvanta::Request;
using Orvanta::RequestCallback;
using Orvanta::TableValue;

namespace {

// --- the record ---

TEST(OvPlayerRecord, CountersAreWholeNumbersIn64BitsTruncatedTowardZero) {
    struct Case {
        const char* member;  // the JSON text of "credits", or nullptr for none
        int64_t credits;
    };
    // Fractions are cut, not rounded down: -3.7 gives -3, not -4. Text that holds a number is
    // read, while other text, true, a list or a missing member gives 0. A double would turn
    // 9007199254740993 into 9007199254740992, so whole numbers must not pass through one. Values
    // beyond 64 bits stop at the nearest limit instead of wrapping round.
    const std::vector<Case> cases = {
        {"12.9", 12},
        {"-3.7", -3},
        {"\"not a number\"", 0},
        {nullptr, 0},
        {"\"250\"", 250},
        {"9007199254740993", 9007199254740993LL},  // 2^53 + 1, exactly
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"1e30", std::numeric_limits<int64_t>::max()},
        {"-1e30", std::numeric_limits<int64_t>::min()},
        {"true", 0},
        {"[1]", 0},
    };
    for (const Case& c : cases) {
        // A nullptr case leaves the member out altogether, which is different from a member with
        // an unreadable value.
        const std::string text =
            c.member ? std::string(R"({"credits":)") + c.member + "}" : std::string("{}");
        OV_Player player(JObject::parse(text));
        EXPECT_EQ(player.credits, c.credits) << text;
    }
}

TEST(OvPlayerRecord, ReadersNamesPicturesAndTheCreditTest) {
    tavik_test::TempDataFolder data;
    // The id sits inside an $oid object here, and the list mixes text with a number, which is read
    // as the text "2".
    OV_Player player(JObject::parse(R"({"_id":{"$oid":"p1"},"name":"Mya","credits":100,
        "avater_ids":["a1",2],"images":{"profile_url_100":"https://pics.example/p1.png"},
        "custom_data":{"badge_url":"https://badges.example/b.png"},"is_guest":true})"));
    EXPECT_EQ(player.Name(), "Mya");
    EXPECT_EQ(player.avater_ids, (std::vector<std::string>{"a1", "2"}));
    EXPECT_TRUE(player.is_guest);
    EXPECT_EQ(player.BadgeUrl(), "https://badges.example/b.png");
    EXPECT_EQ(player.IconUrl(), "https://pics.example/p1.png");
    // The limit is inclusive: a player with 100 credits can pay 100 but not 101.
    EXPECT_TRUE(player.HasEnoughCredits(100));
    EXPECT_FALSE(player.HasEnoughCredits(101));
    // A nickname that is not empty takes precedence over the name.
    player.nickname = "M";
    EXPECT_EQ(player.Name(), "M");

    // A social id goes into the address only when it is a plain id.
    player.fb_id = "10001";
    EXPECT_EQ(player.IconUrl(), "https://graph.facebook.com/10001/picture?type=large");
    player.fb_id = "../me?x=1";
    // The images still hold a picture at this point, yet the result is empty: an unfit social id
    // does not fall back to them.
    EXPECT_EQ(player.IconUrl(), "");
    player.fb_id = "";
    // With neither a social id nor images there is no address to give, and the reader answers with
    // empty text.
    player.images = JObject::object();
    EXPECT_EQ(player.IconUrl(), "");
}

TEST(OvPlayerRecord, SetDataOverwritesEveryFieldAndTheNarrowReadersKeepTheRest) {
    tavik_test::TempDataFolder data;
    OV_Player player(JObject::parse(R"({"nickname":"old","credits":5,"custom_data":{"k":1}})"));
    // SetDataMin clears the nickname because the JSON lacks it, but leaves credits at 5. A member
    // that is missing is thus not the same as a field the reader does not cover.
    player.SetDataMin(JObject::parse(R"({"name":"n"})"));
    EXPECT_EQ(player.credits, 5);
    EXPECT_EQ(player.nickname, "");
    player.nickname = "kept";
    // The JSON also carries a nickname, which must be ignored: this reader takes custom_data and
    // nothing else from it.
    player.SetDataCustomData(JObject::parse(R"({"custom_data":{"k":2},"nickname":"x"})"));
    EXPECT_EQ(player.custom_data["k"], 2);
    EXPECT_EQ(player.nickname, "kept");
    // The full reader puts fields missing from the JSON back to their empty values, so a partial
    // reply passed to it would wipe credits and custom_data.
    player.SetData(JObject::parse(R"({"name":"n"})"));
    EXPECT_EQ(player.nickname, "");
    EXPECT_EQ(player.credits, 0);
    EXPECT_TRUE(player.custom_data.empty());

    // Goes through text and back to show what is written out. The id comes out as plain text under
    // _id, and the bank password is dropped even though the input had one.
    const JObject json = JObject::parse(
        OV_Player(JObject::parse(R"({"_id":"p9","name":"n","credits":7,"bank_password":"1"})"))
            .toJson());
    EXPECT_EQ(json["_id"], "p9");
    EXPECT_EQ(json["credits"], 7);
    EXPECT_FALSE(json.contains("bank_password"));
    // The short form has its five members even when the player is empty.
    EXPECT_EQ(JObject::parse(OV_Player().toJsonMinify()).size(), 5u);
}

TEST(OvPlayerRecord, TheStoredPlayerReadsAgainAndAnUnreadableTextIsAnEmptyPlayer) {
    tavik_test::TempDataFolder data;
    tavik_test::LogCapture log;
    // With nothing stored, the readers return an empty id and a zero balance instead of failing.
    EXPECT_EQ(OV_Player::ID(), "");
    EXPECT_EQ(OV_Player::Player().credits, 0);
    OV_Profile::SetPlayer(R"({"_id":{"$oid":"p1"},"credits":3})");
    EXPECT_EQ(OV_Player::ID(), "p1");
    EXPECT_EQ(OV_Player::Player().credits, 3);
    // The text is stored as it is, and the fault shows when it is read. The earlier p1 must not
    // survive it.
    OV_Profile::SetPlayer("{not json");
    EXPECT_EQ(OV_Player::ID(), "");
    EXPECT_EQ(OV_Player::Player().my_id, "");
    EXPECT_TRUE(log.Contains("the stored player is not a JSON object"));
    // The warning names what could not be read but must not repeat the stored text, which may hold
    // personal data.
    EXPECT_FALSE(log.Contains("{not json"));
    // A stored text nested 100,000 deep is refused, not built (no stack overflow).
    OV_Profile::SetPlayer(tavik_test::DeepMember("_id"));
    EXPECT_EQ(OV_Player::ID(), "");
    EXPECT_TRUE(log.Contains("refused the stored player: its JSON is nested deeper"));
}

TEST(OvSignedIn, TheSharedRecordsAreBuiltFromTheStoredTextsOnlyWhileEmpty) {
    tavik_test::TempDataFolder data;
    // The shared records outlive a test, so one left by an earlier test would be returned in place
    // of the texts stored below.
    OV_SignedIn::Player(nullptr);
    OV_SignedIn::User(nullptr);
    OV_Profile::SetPlayer(R"({"_id":{"$oid":"p1"}})");
    OV_Profile::SetUser(R"({"name":"u1"})");
    EXPECT_EQ(OV_SignedIn::Player()->my_id, "p1");
    EXPECT_EQ(OV_SignedIn::User()->name, "u1");
    // Storing a new text leaves the record that was already built alone. Code that changes the
    // text must also replace or empty the record, or readers keep seeing p1.
    OV_Profile::SetPlayer(R"({"_id":{"$oid":"p2"}})");
    EXPECT_EQ(OV_SignedIn::Player()->my_id, "p1") << "kept until replaced";
    // Emptying the record makes the next read build it again, now from the p2 text.
    OV_SignedIn::Player(nullptr);
    EXPECT_EQ(OV_SignedIn::Player()->my_id, "p2");
    OV_SignedIn::Player(nullptr);
    OV_SignedIn::User(nullptr);
}

// --- the calls, against the local platform server ---

class PlayerCalls : public tavik_test::AccountTest {};

TEST_F(PlayerCalls, EachDeliveryOrdersTheCallbackAndTheStore) {
    SignInAs(tavik_test::kMyaEmail);
    struct Case {
        const char* name;
        std::function<engine::Task<Request>(RequestCallback)> call;
        bool storedBeforeCallback;  // the callback already sees the new player
        bool storedAfter;
    };
    const std::string me = tavik_test::kMyaPlayer;
    // R rows store the reply before the callback runs, DS rows after it, and the D row stores
    // nothing, so its callback and the code after it both see the old text.
    const std::vector<Case> cases = {
        {"R AddValues",
         [&](RequestCallback cb) {
             return OV_Player::AddValues(me, "lesson", "quiz", "", "credits", 25, cb, false);
         },
         true, true},
        {"R GetPlayerInfo", [](RequestCallback cb) { return OV_Player::GetPlayerInfo(cb, false); },
         true, true},
        {"DS UpdateStatusMessage",
         [](RequestCallback cb) { return OV_Player::UpdateStatusMessage("Learning", cb, false); },
         false, true},
        {"D ReportOtherPlayer",
         [](RequestCallback cb) {
             return OV_Player::ReportOtherPlayer(tavik_test::kTunPlayer, "spam", "msg", cb, false);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Something the next reply is sure to change.
        OV_Profile::SetPlayer(R"({"_id":{"$oid":")" + me + R"("},"marker":1})");
        // The text set above keeps our own id, because a reply about a player with another id
        // would not be stored. The marker is not in any reply, so its loss shows that the text was
        // replaced.
        const std::string before = OV_Profile::Player();
        refreshes = 0;
        std::string seen;
        int calls = 0;
        Request r = Done(c.call([&](const Request& f) {
            ++calls;
            EXPECT_EQ(f->responseCode, 200);
            // Reads the store from inside the callback, the one moment at which the R and DS rows
            // differ.
            seen = OV_Profile::Player();
        }));
        EXPECT_EQ(r->responseCode, 200);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(seen != before, c.storedBeforeCallback);
        EXPECT_EQ(OV_Profile::Player() != before, c.storedAfter);
        // One refresh for each stored reply and none when nothing was stored; the counter was set
        // to 0 for this row.
        EXPECT_EQ(refreshes, c.storedAfter ? 1 : 0);
    }
    // The D row left just the marker text in the store, so these values come from the shared
    // record, last replaced by the status reply. Its balance includes the 25 credits added by the
    // first row, since all rows use the same server.
    EXPECT_EQ(OV_SignedIn::Player()->credits, 1225);
    EXPECT_EQ(OV_SignedIn::Player()->status_message, "Learning");
    // This is 2^53 + 1, which arrives exact only if no step between server and record turns it
    // into a double.
    EXPECT_EQ(OV_SignedIn::Player()->money, 9007199254740993LL);
}

TEST_F(PlayerCalls, ARepliedOtherPlayerNeverOverwritesOurs) {
    SignInAs(tavik_test::kMyaEmail);
    const std::string before = OV_Profile::Player();
    refreshes = 0;
    // The call itself succeeds. The player in the reply has another id than the stored one, and
    // that is what keeps it out of the store.
    Request r = Done(
        OV_Player::AddValues(tavik_test::kTunPlayer, "gift", "", "", "credits", 5, nullptr, false));
    EXPECT_EQ(r->responseCode, 200);
    EXPECT_EQ(refreshes, 0) << "nothing of ours changed";
    // Makes sure that the reply really carries the other player; without that, an unchanged store
    // would prove nothing.
    EXPECT_NE(r->text.find(tavik_test::kTunPlayer), std::string::npos);
    EXPECT_EQ(OV_Profile::Player(), before);
    EXPECT_EQ(OV_SignedIn::Player()->my_id, tavik_test::kMyaPlayer);
}

TEST_F(PlayerCalls, A401OrA404ChangesNothingAndStillCallsBack) {
    struct Case {
        const char* name;
        bool signIn;
        std::function<engine::Task<Request>(RequestCallback)> call;
        long code;
    };
    // The two 404 rows take different routes: GetOtherPlayerInfo does not store replies, while
    // AddValues does and must notice that an error reply holds no player.
    const std::vector<Case> cases = {
        {"no valid token", false,
         [](RequestCallback cb) { return OV_Player::GetPlayerInfo(cb, false); }, 401},
        {"unknown player, direct", true,
         [](RequestCallback cb) { return OV_Player::GetOtherPlayerInfo("unknown1", cb, false); },
         404},
        {"unknown player, stored", true,
         [](RequestCallback cb) {
             return OV_Player::AddValues("unknown1", "a", "", "", "credits", 1, cb, false);
         },
         404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 404 needs a valid token, or the server would answer 401 before it looks for the
        // player.
        if (c.signIn)
            SignInAs(tavik_test::kTunEmail);
        else
            OV_Profile::SetAccessToken("not-a-token");
        // Comes after the sign-in, which may have stored a player of its own. The same text is
        // expected back, letter for letter, at the end.
        OV_Profile::SetPlayer(R"({"_id":{"$oid":"p-old"}})");
        refreshes = 0;
        int calls = 0;
        Request r = Done(c.call([&](const Request&) { ++calls; }));
        EXPECT_EQ(r->responseCode, c.code);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(refreshes, 0);
        EXPECT_EQ(OV_Profile::Player(), R"({"_id":{"$oid":"p-old"}})");
    }
}

// Every player call reaches its path with its values, and the server answers it.
TEST_F(PlayerCalls, EveryCallReachesItsPathWithItsValues) {
    SignInAs(tavik_test::kMyaEmail);
    const std::string me = tavik_test::kMyaPlayer, tun = tavik_test::kTunPlayer;
    using Keys = std::vector<std::string>;
    using Values = std::vector<TableValue>;
    // Each row gives the call, the method, the full target and the JSON body, which stays empty
    // for a GET. The arguments differ from one another where they can, so swapped parameters show
    // up as a wrong target or body.
    const std::vector<SentCall> cases = {
        {[] { return OV_Player::GetPlayerInfo(nullptr, false); }, "GET", "/v1/players/me", ""},
        {[&] { return OV_Player::GetOtherPlayerInfo(tun, nullptr, false); }, "GET",
         "/v1/players/" + tun, ""},
        {[] { return OV_Player::GetPlayers("name", "asc", 0, 20, "name", nullptr, false); }, "GET",
         "/v1/players?order_by=name&order=asc&page_index=0&count_per_page=20&fields=name", ""},
        {[] {
             // The two ids share one parameter, joined by an encoded comma. An empty fields
             // argument is still sent, as "fields=".
             return OV_Player::GetPlayersFromUserIDs(
                 {"64b7f0c2a1d3e4f5ee000001", tavik_test::kTunUser}, "name", "asc", 1, 5, "",
                 nullptr, false);
         },
         "GET",
         "/v1/players/user_ids?user_ids=64b7f0c2a1d3e4f5ee000001%2C64b7f0c2a1d3e4f5ee000002"
         "&order_by=name&order=asc&page_index=1&count_per_page=5&fields=",
         ""},
        {[] { return OV_Player::FindPlayers("Tu", "name", "asc", 0, 5, "", nullptr, false); },
         "GET",
         "/v1/players/find?name=Tu&order_by=name&order=asc&page_index=0&count_per_page=5&fields=",
         ""},
        {[&] {
             // The player id goes into the path, and the other arguments follow in the query in
             // the order of the parameters.
             return OV_Player::GetPlayerTransactions(me, "created_at", "desc", 0, 5, "", nullptr,
                                                     false);
         },
         "GET",
         "/v1/players/" + me +
             "/transactions?order_by=created_at&order=desc&page_index=0&count_per_page=5&fields=",
         ""},
        {[&] { return OV_Player::AddValues(me, "a", "b", "c", "gems", 3, nullptr, false); }, "POST",
         "/v1/players/" + me + "/value",
         R"({"reason_primary":"a","reason_secondary":"b","note":"c","type":"gems","amount":3})"},
        {[&] {
             return OV_Player::AddTemprorayValues(me, "a", "b", "c", "credits", 4, nullptr, false);
         },
         "POST", "/v1/players/" + me + "/temporary_value",
         R"({"reason_primary":"a","reason_secondary":"b","note":"c","type":"credits","amount":4})"},
        {[] {
             // Takes no player id: the path says "me", so the server applies it to the player who
             // is signed in.
             return OV_Player::ExchangeTemprorayValues("a", "b", "c", "credits", 4, nullptr, false);
         },
         "POST", "/v1/players/me/temporary_values/exchange",
         R"({"reason_primary":"a","reason_secondary":"b","note":"c","type":"credits","amount":4})"},
        {[] { return OV_Player::RefundTemprorayValues("a", "b", "c", nullptr, false); }, "POST",
         "/v1/players/me/temporary_value/refund",
         R"({"reason_primary":"a","reason_secondary":"b","note":"c"})"},
        {[&] {
             // The id in the path is the receiver. The body does not name the giver.
             return OV_Player::TransferValues(tun, "a", "b", "c", "credits", 10, nullptr, false);
         },
         "POST", "/v1/players/" + tun + "/value/transfer",
         R"({"reason_primary":"a","reason_secondary":"b","note":"c","type":"credits","amount":10})"},
        {[&] { return OV_Player::AddCustomData(me, "a", "b", "c", "level", 2, nullptr, false); },
         "POST", "/v1/players/" + me + "/custom_data/value",
         R"({"reason_primary":"a","reason_secondary":"b","note":"c","custom_data_key":"level","amount":2})"},
        {[&] {
             // Keys and values are two lists paired by position: "x" goes with 1 and "y" with
             // "two". Each value keeps its own type.
             return OV_Player::AddCustomDatasInBatch(me, "a", "b", "c", Keys{"x", "y"},
                                                     Values{1, "two"}, nullptr, false);
         },
         "POST", "/v1/players/" + me + "/custom_data/values",
         R"({"reason_primary":"a","reason_secondary":"b","note":"c","custom_data_keys":["x","y"],"amounts":[1,"two"]})"},
        {[&] { return OV_Player::UpdateCustomData(me, "level", 9.5, nullptr, false); }, "POST",
         "/v1/players/" + me + "/custom_data/value/update",
         R"({"custom_data_key":"level","value":9.5})"},
        {[&] {
             return OV_Player::UpdateCustomDatasInBatch(me, Keys{"x"}, Values{true}, nullptr,
                                                        false);
         },
         "POST", "/v1/players/" + me + "/custom_data/values/update",
         R"({"custom_data_keys":["x"],"values":[true]})"},
        {[&] {
             // The false before "push" is allow_duplicate, which also comes before type in the
             // body.
             return OV_Player::PushRemoveToCustomDataArray(me, "a", "b", "c", false, "push", "done",
                                                           "lesson-1", nullptr, false);
         },
         "POST", "/v1/players/" + me + "/custom_data/array",
         R"({"reason_primary":"a","reason_secondary":"b","note":"c","allow_duplicate":false,"type":"push","custom_data_key":"done","value":"lesson-1"})"},
        {[] {
             // An amount of 0 is still sent, as are the reason and type, so the body has the same
             // members whether or not the change costs something.
             return OV_Player::UpdateNickname("Mya2", "a", "b", "c", "credits", 0, nullptr, false);
         },
         "POST", "/v1/players/nickname",
         R"({"nickname":"Mya2","reason_primary":"a","reason_secondary":"b","note":"c","type":"credits","amount":0})"},
        {[] { return OV_Player::UpdateStatusMessage("hi", nullptr, false); }, "POST",
         "/v1/players/status", R"({"status_message":"hi"})"},
        {[&] { return OV_Player::ReportOtherPlayer(tun, "spam", "m", nullptr, false); }, "POST",
         "/v1/players/report/" + tun, R"({"type":"spam","message":"m"})"},
        {[] { return OV_Player::BanPlayer(false, 0, "", nullptr, false); }, "POST",
         "/v1/players/me/ban", R"({"banned":false,"num_hours":0,"banned_reason":""})"},
        {[] { return OV_Player::AddBankValues("deposit", "credits", 100, nullptr, false); }, "POST",
         "/v1/players/me/bank/values",
         R"({"transaction_type":"deposit","type":"credits","amount":100})"},
        {[] { return OV_Player::SetBankPIN("2468", nullptr, false); }, "POST",
         "/v1/players/me/bank/password", R"({"password":"2468"})"},
    };
    // SetBankPIN is the last row, so no other reply comes between it and the two PIN checks below.
    ExpectEachSent(cases);
    // The new PIN is held in memory and never stored.
    EXPECT_EQ(OV_SignedIn::Player()->bank_password, "2468");
    EXPECT_EQ(OV_Profile::Player().find("2468"), std::string::npos);
}

}  // namespace
