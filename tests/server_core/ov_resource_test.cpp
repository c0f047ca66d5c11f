/*
 * Feeds finished requests to the reply handlers and checks what is stored, which hooks run and
 * when the caller is called back; it also covers filling records, request headers, ids for paths
 * and copies without secrets. For a 200 reply with a player, the record hook comes first, then the
 * refresh event, then the callback, which already sees the stored text. Handlers return tasks, so
 * a test drains the engine until the task is done before it checks the result. Stored texts live
 * in the data folder, while hooks live with an engine, which HandlerJournal owns.
 */
#include "server_core/ov_resource.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "myanmar_text/ventext.h"
#include "server_core/ov_events.h"
#include "server_core/ov_profile.h"
#include "server_core/ov_utility.h"
#include "tests/support/deep_json.h"
#include "tests/support/drain.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using Orvanta::JObject;
using Orvanta::OV_Resource;
using Orvanta::Request;
using Orvanta::Table;

namespace {

// Opens the reply handlers to the tests.
struct Handlers : OV_Resource {
    using OV_Resource::checkBan;
    using OV_Resource::checkPlayer;
    using OV_Resource::checkPlayerFromField;
    using OV_Resource::checkUser;
    using OV_Resource::checkUserAndPlayer;
};

// Builds a request that is already done, so a handler finds its reply at once and no network is
// used. Any code but 200 also sets the error text, as a failed reply would carry.
Request Finished(long code, std::string body) {
    Request request = engine::WebRequest::Get("http://127.0.0.1/v1/x");
    request->isDone = true;
    request->responseCode = code;
    request->text = std::move(body);
    if (code != 200)
        request->error = "HTTP/1.1 " + std::to_string(code);
    return request;
}

// Watches what a reply handler does, in order: the records it builds, the refresh
// event, the ban warning and the callback (which also notes what is stored by then).
// The hooks are those of its own engine, gone with it.
struct HandlerJournal {
    // Declared first so that it is constructed before the event subscription and the hooks are
    // set, and destroyed after the other members.
    engine::Engine engine;
    std::vector<std::string> steps;
    std::vector<JObject> players, users;
    // Add returns the id that the destructor needs for Remove. The lambda holds this, so the
    // subscription must not outlive the journal.
    uint64_t refresh = Orvanta::OV_Events::onPlayerRefresh.Add(
        [this](const bool&) { steps.push_back("refresh"); });
    HandlerJournal() {
        Orvanta::OV_SignedInRecords::SetPlayer = [this](const JObject& p) {
            players.push_back(p);
            steps.push_back("player");
        };
        Orvanta::OV_SignedInRecords::SetUser = [this](const JObject& u) {
            users.push_back(u);
            steps.push_back("user");
        };
        Orvanta::OV_SignedInRecords::ShowBanWarning = [this](const std::string& t,
                                                             const std::string& m) {
            steps.push_back("ban " + t + " / " + m);
        };
    }
    ~HandlerJournal() { Orvanta::OV_Events::onPlayerRefresh.Remove(refresh); }
    // The stored texts are read when the callback runs, not when it is made. A step that shows the
    // new player therefore proves that storing came before the callback.
    Orvanta::RequestCallback Callback() {
        return [this](const Request& r) {
            steps.push_back("callback " + std::to_string(r->responseCode) + " stored player=" +
                            Orvanta::OV_Profile::Player() + " user=" + Orvanta::OV_Profile::User());
        };
    }
    void Run(engine::Task<Request> task) {
        // A failed ASSERT leaves only Run, not the test that called it, so that test still goes on
        // to its own checks.
        ASSERT_TRUE(tavik_test::DrainUntil([&] { return task.IsDone(); }));
        EXPECT_FALSE(task.IsFaulted());
    }
};

// Gives the expected Myanmar text by calling the shaper directly, so the record test needs no
// shaped text written out by hand.
std::string Shaped(const std::string& text) {
    return Quenlith::Ventext::Ventext::processText(std::string_view(text), 1, true, true);
}

}  // namespace

TEST(OvResourceRecord, ReadsBothIdFormsAndTheTextsOfTheStoredLanguage) {
    tavik_test::TempDataFolder data;
    const std::string mm = "မိုင်းအန္တရာယ်";
    const JObject record = JObject::parse(R"({"_id": {"$oid": "a1"}, "slug": "s",
        "title": {"en": "Mines", "mm": ")" +
                                          mm + R"("}, "description": {"en": "Stay away"},
        "created_at": "2026-12-01T09:00:00Z", "updated_at": "2026-12-02T09:00:00Z"})");
    // Only the stored language Myanmar selects the mm texts; English, an empty setting and Shan
    // all select en. The description has no mm text, and Myanmar then gives an empty one instead
    // of falling back to English.
    struct Case {
        const char* language;
        std::string title, description;
    } cases[] = {
        {"Myanmar", Shaped(mm), ""},
        {"English", "Mines", "Stay away"},
        {"", "Mines", "Stay away"},
        {"Shan", "Mines", "Stay away"},
    };
    for (const Case& c : cases) {
        // Stored before the record is filled, because SetData picks the language code and the
        // localised texts from this preference.
        engine::Preferences::SetString("Language", c.language);
        OV_Resource r;
        r.SetData(record);
        EXPECT_EQ(r.my_id, "a1") << c.language;
        EXPECT_EQ(r.ID(), "a1");
        EXPECT_EQ(r.slug, "s");
        EXPECT_EQ(r.languageCode, std::string(c.language) == "Myanmar" ? "mm" : "en");
        EXPECT_EQ(r.localised_title, c.title) << c.language;
        EXPECT_EQ(r.localised_description, c.description) << c.language;
        // The dates are one day apart, so the check would fail if the two fields were swapped.
        EXPECT_LT(r.created_at, r.updated_at);
    }
    EXPECT_NE(Shaped(mm), mm);  // the shaper really changed it

    // An _id given as plain text fills my_id but leaves _id an empty object. A title that is a
    // text instead of an object by language gives no localised title.
    OV_Resource plain;
    plain.SetData(JObject::parse(R"({"_id": "a2", "title": "just text"})"));
    EXPECT_EQ(plain.my_id, "a2");
    EXPECT_TRUE(plain._id.is_object() && plain._id.empty());
    EXPECT_EQ(plain.localised_title, "");

    // A record without created_at takes the time of the OV_Utility clock, here set to 1000 hours
    // past the epoch so that the value can be compared exactly. The clock is shared by the whole
    // process, so it is reset below.
    Orvanta::OV_Utility::SetClock([] { return Orvanta::DateTime(std::chrono::hours(1000)); });
    OV_Resource none;
    none.SetData(JObject::parse(R"({"slug": "x"})"));
    EXPECT_EQ(none.my_id, "");
    EXPECT_EQ(none.created_at, Orvanta::DateTime(std::chrono::hours(1000)));
    Orvanta::OV_Utility::SetClock(nullptr);

    // The table form fills the id and the slug, and a title set beforehand survives because the
    // table has none. It is localised again in the same call: the preference still holds Shan from
    // the last pass of the loop, so the en text is taken.
    OV_Resource fromTable;
    fromTable.title = JObject::parse(R"({"en": "kept"})");
    fromTable.SetData(Table{{"_id", Table{{"$oid", "t1"}}}, {"slug", "ts"}});
    EXPECT_EQ(fromTable.my_id, "t1");
    EXPECT_EQ(fromTable.localised_title, "kept");
}

TEST(OvResourceHeaders, DefaultHeadersReplaceButAppDetailsRefuseADuplicate) {
    tavik_test::TempDataFolder data;
    tavik_test::LogCapture log;
    Table headers{{"Content-Type", "text/plain"}};
    OV_Resource::AddDefaultHeaders(headers);
    EXPECT_EQ(*headers.Find("Content-Type")->StringIf(), "application/json");
    EXPECT_EQ(headers.size(), 9u);
    // The replaced header keeps its place at the front; replacing does not remove the entry and
    // append it again.
    EXPECT_EQ(headers.begin()->first, "Content-Type");
    // The table now holds the default headers, and AddAppDetails throws on a key that is already
    // there. Callers must hand it a table without those keys.
    EXPECT_THROW(OV_Resource::AddAppDetails(headers), std::invalid_argument);
    Table fresh;
    OV_Resource::AddAppDetails(fresh);
    EXPECT_EQ(fresh.size(), 9u);
    // The token header is added even when nothing is stored, with an empty text as its value.
    EXPECT_EQ(*fresh.Find("x-auth-token")->StringIf(), "");  // no token stored
}

TEST(OvResourceHeaders, OnlyPlainIdsMayGoIntoAPath) {
    // Letters, digits, hyphen and underscore pass.
    for (const char* id : {"64b7f0c2a1d3e4f500000003", "news-1", "A_b-9"})
        EXPECT_TRUE(OV_Resource::IsPlainId(id)) << id;
    // The empty id is refused, and so are characters that would alter the request path or its
    // query, such as a slash, a question mark or a percent sign. Letters outside ASCII are refused
    // as well.
    for (const char* id : {"", "../x", "a/b", "a b", "a?b", "a%2F", "ü"})
        EXPECT_FALSE(OV_Resource::IsPlainId(id)) << id;
}

// The copy fit to be stored keeps the order and shape of everything else, and works
// without recursing: a document built in the program may be far deeper than any reader
// allows, and copying it must not exhaust the stack.
TEST(OvResourceRecord, WithoutSecretsCopiesADocumentOfAnyDepth) {
    // Secret members go at any depth together with their whole value, so the object under the
    // inner token disappears too. Empty arrays and objects stay, and the members left keep their
    // order b, a, o.
    const JObject small = JObject::parse(
        R"({"b": 1, "token": "t", "a": [{"bank_password": "9", "x": [[], {}]}, "s", null],)"
        R"( "o": {"token": {"deep": 1}, "z": 2.5}})");
    EXPECT_EQ(OV_Resource::WithoutSecrets(small).dump(),
              R"({"b":1,"a":[{"x":[[],{}]},"s",null],"o":{"z":2.5}})");
    // A value that is neither object nor array comes back unchanged.
    EXPECT_EQ(OV_Resource::WithoutSecrets(JObject("text")), JObject("text"));

    // {"keep": n, "token": "t", "next": [{"keep": n - 1, ...}]}, built from the bottom.
    const std::size_t levels = tavik_test::kHostileDepth;
    JObject deep = {{"keep", 0}, {"token", "t"}};
    for (std::size_t n = 1; n <= levels; ++n) {
        JObject next = JObject::array();
        // Moved, not copied: copying would walk the whole document built so far on each pass and
        // recurse through all its levels.
        next.push_back(std::move(deep));
        deep = JObject::object();
        deep["keep"] = n;
        deep["token"] = "t";
        deep["next"] = std::move(next);
    }
    const JObject copy = OV_Resource::WithoutSecrets(deep);
    // The copy is checked by moving a pointer down one level per pass. Comparing or dumping the
    // whole document would recurse and could exhaust the stack in the test itself.
    const JObject* level = &copy;
    std::size_t n = levels;
    for (;; --n) {
        ASSERT_TRUE(level->is_object());
        // Above the bottom a level keeps two members, keep and next; the bottom has keep alone. A
        // token left behind would make either count one too high.
        ASSERT_EQ(level->size(), n == 0 ? 1u : 2u) << n;
        ASSERT_EQ((*level)["keep"], n);
        // The loop must end before the next decrement, since n is unsigned and would wrap from 0
        // to its largest value.
        if (n == 0)
            break;
        ASSERT_EQ((*level)["next"].size(), 1u);
        level = &(*level)["next"][0];
    }
}

TEST(OvResourceHandlers, CheckPlayerStoresOnlyOn200AndCallsBackLast) {
    tavik_test::TempDataFolder data;
    tavik_test::LogCapture log;
    HandlerJournal journal;
    // An older player is stored first, so the 401 reply can be seen to leave it untouched: no hook
    // and no refresh, only the callback.
    Orvanta::OV_Profile::SetPlayer(R"({"old":true})");
    journal.Run(Handlers::checkPlayer(Finished(401, "{}"), journal.Callback(), true));
    EXPECT_EQ(journal.steps,
              std::vector<std::string>{R"(callback 401 stored player={"old":true} user=)"});

    journal.steps.clear();
    journal.Run(Handlers::checkPlayer(
        Finished(200, R"({"_id":{"$oid":"p1"},"bank_password":"1234","wallet":{"token":"t",)"
                      R"("cards":[{"bank_password":"9"}]}})"),
        journal.Callback(), true));
    // The card held nothing but a secret, so it stays in the list as an empty object; the list
    // keeps its length.
    const std::string stored = R"({"_id":{"$oid":"p1"},"wallet":{"cards":[{}]}})";
    EXPECT_EQ(journal.steps,
              (std::vector<std::string>{"player", "refresh",
                                        "callback 200 stored player=" + stored + " user="}));
    // The record in memory gets the whole reply; the stored text never the secrets.
    EXPECT_EQ(journal.players.back()["bank_password"], "1234");
    EXPECT_EQ(Orvanta::OV_Profile::Player().find("bank_password"), std::string::npos);
    EXPECT_EQ(Orvanta::OV_Profile::Player().find("token"), std::string::npos);
}

// The hooks are the engine's that set them: the next engine starts without any, and its
// handlers change only the stored texts.
TEST(OvResourceHandlers, TheHooksBelongToTheEngineThatSetThem) {
    tavik_test::TempDataFolder data;
    const std::string reply = R"({"_id":{"$oid":"p1"}})";
    {
        // The journal and its engine end with this block, before the next engine starts.
        HandlerJournal journal;
        journal.Run(Handlers::checkPlayer(Finished(200, reply), journal.Callback(), true));
        EXPECT_EQ(journal.players.size(), 1u);
    }
    engine::Engine next;
    EXPECT_FALSE(Orvanta::OV_SignedInRecords::SetPlayer.get());
    EXPECT_FALSE(Orvanta::OV_SignedInRecords::SetUser.get());
    EXPECT_FALSE(Orvanta::OV_SignedInRecords::ShowBanWarning.get());
    bool calledBack = false;
    // With no hook set, the handler has to skip the record and still store the text and call back.
    // The lambda refers to a local variable, so the task is drained before the test ends.
    engine::Task<Request> task = Handlers::checkPlayer(
        Finished(200, reply), [&](const Request&) { calledBack = true; }, true);
    ASSERT_TRUE(tavik_test::DrainUntil([&] { return task.IsDone(); }));
    EXPECT_TRUE(calledBack);
    // The reply has no secrets, so the text written back equals it character for character.
    EXPECT_EQ(Orvanta::OV_Profile::Player(), reply);
}

TEST(OvResourceHandlers, CheckPlayerFromFieldStoresThePlayerMemberWithoutItsSecrets) {
    tavik_test::TempDataFolder data;
    HandlerJournal journal;
    journal.Run(Handlers::checkPlayerFromField(
        Finished(200, R"({"token":"t","reward":5,"player":{"_id":{"$oid":"p2"},)"
                      R"("bank_password":"4321","is_banned":true,"banned_reason":"r",)"
                      R"("bag":[{"token":"x","n":1}]}})"),
        journal.Callback(), true));
    // The entry of bag loses its token but stays in the list with its n. The token and reward
    // beside the player member are not part of the stored text.
    const std::string stored =
        R"({"_id":{"$oid":"p2"},"is_banned":true,"banned_reason":"r","bag":[{"n":1}]})";
    // Only the member is stored, without its secrets; the record in memory gets all of
    // it; this handler runs no ban check.
    EXPECT_EQ(journal.steps,
              (std::vector<std::string>{"player", "refresh",
                                        "callback 200 stored player=" + stored + " user="}));
    ASSERT_EQ(journal.players.size(), 1u);
    EXPECT_EQ(journal.players[0]["bank_password"], "4321");
    EXPECT_EQ(journal.players[0]["_id"]["$oid"], "p2");
}

TEST(OvResourceHandlers, CheckUserStoresTheReplyAndRebuildsTheUserFromTheStoredText) {
    tavik_test::TempDataFolder data;
    HandlerJournal journal;
    journal.Run(Handlers::checkUser(Finished(200, R"({"name":"n","token":"secret"})"),
                                    journal.Callback(), true));
    EXPECT_EQ(Orvanta::OV_Profile::User(), R"({"name":"n"})");
    ASSERT_EQ(journal.users.size(), 1u);
    // The hook gets a user without the token because the user is rebuilt from the stored text. The
    // player hook differs: it receives the secrets as well.
    EXPECT_EQ(journal.users[0], JObject::parse(R"({"name":"n"})"));
    EXPECT_EQ(journal.steps.back(), R"(callback 200 stored player= user={"name":"n"})");

    journal.steps.clear();
    journal.Run(Handlers::checkUser(Finished(500, "oops"), journal.Callback(), true));
    EXPECT_EQ(journal.steps.size(), 1u);  // only the callback
}

TEST(OvResourceHandlers, CheckUserAndPlayerLinksThePlayerAndStoresNothingForAMissingMember) {
    tavik_test::TempDataFolder data;
    HandlerJournal journal;
    journal.Run(Handlers::checkUserAndPlayer(
        Finished(200, R"({"user":{"name":"u","player_id":"old"},"player":{"_id":{"$oid":"p9"},)"
                      R"("bank_password":"1"},"token":"t"})"),
        journal.Callback(), true));
    EXPECT_EQ(Orvanta::OV_Profile::Player(), R"({"_id":{"$oid":"p9"}})");
    // The user arrived with player_id old; it is stored with p9, the id of the player in the same
    // reply, so the two stored records agree.
    EXPECT_EQ(Orvanta::OV_Profile::User(), R"({"name":"u","player_id":"p9"})");
    EXPECT_EQ(journal.steps.front(), "player");
    EXPECT_EQ(journal.steps[1], "user");
    EXPECT_EQ(journal.steps[2], "refresh");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and ignores the stored texts that follow.
    EXPECT_EQ(journal.steps.back().rfind("callback 200", 0), 0u);

    // A reply with neither member: the stored records stay as they were.
    journal.steps.clear();
    journal.Run(Handlers::checkUserAndPlayer(Finished(200, R"({"token":"t","other":1})"),
                                             journal.Callback(), true));
    EXPECT_EQ(Orvanta::OV_Profile::Player(), R"({"_id":{"$oid":"p9"}})");
    EXPECT_EQ(Orvanta::OV_Profile::User(), R"({"name":"u","player_id":"p9"})");
    // The refresh event fires even when the reply changed neither record.
    EXPECT_EQ(journal.steps.front(), "refresh");

    // The reply has no player member, so the stored player stays. A null callback is accepted.
    journal.Run(Handlers::checkPlayerFromField(Finished(200, R"({"user":{}})"), nullptr, true));
    EXPECT_EQ(Orvanta::OV_Profile::Player(), R"({"_id":{"$oid":"p9"}})");
}

TEST(OvResourceHandlers, ABannedPlayerGetsAWarningWithTheReason) {
    tavik_test::TempDataFolder data;
    tavik_test::LogCapture log;
    HandlerJournal journal;
    journal.Run(Handlers::checkPlayer(
        Finished(200, R"({"is_banned":true,"banned_reason":"cheating"})"), nullptr, true));
    // With a null callback the warning is the last step recorded. The message is followed by an
    // empty line and the reason in quotes.
    EXPECT_EQ(journal.steps.back(), "ban ID_Warning / ID_BannedMessage\n\n\"cheating\"");
    journal.steps.clear();
    journal.Run(Handlers::checkPlayer(Finished(200, R"({"is_banned":false})"), nullptr, true));
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"player", "refresh"}));
}

// A 200 reply nested 100,000 deep is refused before it is built (its copy and write
// would overflow the stack): each handler goes on as for a reply it cannot read and
// calls back.
TEST(OvResourceHandlers, AReplyNestedTooDeepIsRefusedAndTheCallerIsCalledBack) {
    using Handler = engine::Task<Request> (*)(Request, Orvanta::RequestCallback, bool);
    const Handler handlers[] = {Handlers::checkPlayer, Handlers::checkPlayerFromField,
                                Handlers::checkUser, Handlers::checkUserAndPlayer};
    // The second body puts the nesting under the player member, so refusal is tested both for the
    // reply as a whole and for a member that handlers look at.
    for (const std::string& body : {tavik_test::DeepJson(), tavik_test::DeepMember("player")}) {
        for (Handler handler : handlers) {
            // Folder, log and journal are new for each pass; a message logged for one handler
            // cannot satisfy the check for the next.
            tavik_test::TempDataFolder data;
            tavik_test::LogCapture log;
            HandlerJournal journal;
            journal.Run(handler(Finished(200, body), journal.Callback(), true));
            ASSERT_FALSE(journal.steps.empty());
            EXPECT_EQ(journal.steps.back().rfind("callback 200", 0), 0u);
            EXPECT_TRUE(log.Contains("its JSON is nested deeper than 256 levels"));
        }
    }
    // The parsers behind them give their empty value.
    const std::string deep = tavik_test::DeepJson();
    // The empty value follows the kind asked for: an object from LoadJObject, an array from
    // LoadJArray.
    EXPECT_EQ(OV_Resource::LoadJObject(deep), JObject::object());
    EXPECT_EQ(OV_Resource::LoadJArray(deep), JObject::array());
    EXPECT_EQ(Orvanta::OV_Utility::LoadJObject(tavik_test::DeepMember("a")), JObject::object());
}
