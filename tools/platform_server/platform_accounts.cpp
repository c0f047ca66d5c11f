// The account side of the local platform server: guest, e-mail, social and platform
// sign-in (each issuing an access token), sign-out, and the user and player endpoints,
// over a few test records held in memory. Every path but the sign-in and sign-up ones
// needs a valid "x-auth-token" header and answers 401 without one.
//
// Test records (test values of this server only):
//   e-mail "mya@tavik.example", password "lesson-pass": user 64b7f0c2a1d3e4f5ee000001,
//     player 64b7f0c2a1d3e4f5dd000001 (a "money" counter above 2^53, a bank PIN)
//   e-mail "tun@tavik.example", password "lesson-pass": user ...ee000002, player ...dd000002
// Sign-in answers carry the token at the top and nested inside the user and the player,
// and every player record carries its "bank_password", as the real platform's do.
//
// The paths are one table (`kRoutes`): a method, a path pattern, whether a token is needed and
// the handler, which is either a function that makes the whole answer or one of a few kinds
// that share their answer's shape (a list of the users or players a filter keeps, an act on
// the user named in the path, a change to the player named in the path or to the caller's
// player, answered with the changed record).

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/platform/json_input.h"
#include "tools/platform_server/platform_server.h"

namespace tavik::platform_server {

namespace {

using json = nlohmann::ordered_json;

// Eighteen digits, to which Numbered adds six, giving ids of 24. The two prefixes differ, so a
// user's id never matches a player's.
constexpr const char* kUserIdPrefix = "64b7f0c2a1d3e4f5ee";
constexpr const char* kPlayerIdPrefix = "64b7f0c2a1d3e4f5dd";

// `json` is the ordered kind here, so members are sent in the order the code lists them.
void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

std::string Numbered(const char* prefix, int n) {
    char digits[16];
    // Padded to six decimal digits: 3 becomes "000003".
    std::snprintf(digits, sizeof digits, "%06d", n);
    return prefix + std::string(digits);
}

std::string IdOf(const json& record) {
    // The record must have its "_id" object, as those made by Accounts::Add do; there is no check
    // for a missing one.
    return record["_id"]["$oid"].get<std::string>();
}

// A missing member, one that is not a text and a body that is not an object all give the empty
// string, so callers need only test for empty.
std::string Text(const json& body, const char* name) {
    return body.is_object() && body.contains(name) && body[name].is_string()
               ? body[name].get<std::string>()
               : std::string();
}

// The ids of a comma-separated query value.
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    // For "a,,b" the starts are 0, 2 and 3: "a" is kept, the empty piece skipped and "b" kept. The
    // start then becomes 5, past the size of 4, and the loop ends. Empty text gives no ids.
    for (size_t start = 0; start <= text.size();) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        if (comma > start)
            ids.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

}  // namespace

// The accounts and the access tokens issued for them.
struct Accounts {
    struct Account {
        // Sign-in data is kept beside the JSON so that it is not sent with the user record. An
        // empty field means the account has no such way to sign in, which is why the sign-in
        // handlers never look for an empty value.
        std::string email, password, fbId, appleId, guestDevice;
        json user, player;
        // User ids of those who asked this account to be friends.
        std::vector<std::string> friendRequests;
    };

    // The methods below do not lock it. Run holds it around the token check and the handler.
    std::mutex mutex;
    // Accounts are added but never removed, so an index names the same account for good; tokens
    // and Call::me rely on that. References into the list do not last: Add may move its elements.
    std::vector<Account> list;
    // From token to index in `list`. One account can hold several tokens at once; SignOut is what
    // takes one away.
    std::map<std::string, size_t> tokens;
    std::mt19937_64 random{std::random_device{}()};

    size_t Add(const std::string& name, bool guest, long long credits) {
        // Numbers start at 1 and the returned index at 0, so the third account has index 2 and ids
        // ending in 000003. Deleting accounts would break this, as a later one could get a number
        // already in use.
        const int n = static_cast<int>(list.size()) + 1;
        Account account;
        // The double braces around "$oid" matter: a single pair would make a list of two texts
        // instead of an object with one member.
        account.user = {{"_id", {{"$oid", Numbered(kUserIdPrefix, n)}}},
                        {"name", name},
                        {"username", name},
                        {"email", ""},
                        {"gender", ""},
                        {"locale", "mm"},
                        {"country_code", "mm"},
                        {"platform", "android"},
                        {"ph_no", ""},
                        {"friends_list", json::array()},
                        {"blocks_list", json::array()},
                        {"images", json::object()},
                        {"fb_profile", json::object()}};
        // The number fields set here decide which value types the player endpoints accept, because
        // the free function Add refuses a field that is not there. Only credits and gems have
        // "temporary_" and "bank_" partners, so "keys" can be added to but not exchanged or
        // banked.
        account.player = {{"_id", {{"$oid", Numbered(kPlayerIdPrefix, n)}}},
                          {"user_id", Numbered(kUserIdPrefix, n)},
                          {"name", name},
                          {"nickname", ""},
                          {"role", "player"},
                          {"credits", credits},
                          {"temporary_credits", 0},
                          {"bank_credits", 0},
                          {"gems", 0},
                          {"temporary_gems", 0},
                          {"bank_gems", 0},
                          {"keys", 0},
                          {"tickets", 0},
                          {"money_points", 0},
                          {"money", 0},
                          {"is_guest", guest},
                          {"is_banned", false},
                          {"banned_reason", ""},
                          {"status_message", ""},
                          {"bank_password", ""},
                          {"custom_data", json::object()},
                          {"images", json::object()}};
        list.push_back(std::move(account));
        return list.size() - 1;
    }

    Accounts() {
        // Indexes are kept rather than references, since the second Add may move the first
        // account.
        const size_t mya = Add("Mya", false, 1200);
        list[mya].email = "mya@tavik.example";
        list[mya].password = "lesson-pass";
        list[mya].user["email"] = "mya@tavik.example";
        // A double cannot hold this number and would round it to 9007199254740992, so a client
        // that reads counters as doubles shows a wrong last digit.
        list[mya].player["money"] = 9007199254740993LL;  // 2^53 + 1
        list[mya].player["bank_password"] = "4321";
        list[mya].player["custom_data"] = {{"badge_url", "https://badges.example/mya.png"}};
        const size_t tun = Add("Tun", false, 300);
        list[tun].email = "tun@tavik.example";
        list[tun].password = "lesson-pass";
        list[tun].user["email"] = "tun@tavik.example";
        list[tun].player["bank_password"] = "8765";
        // Friendship is stored on both sides, so it can be written only once both accounts exist.
        list[mya].user["friends_list"].push_back(IdOf(list[tun].user));
        list[tun].user["friends_list"].push_back(IdOf(list[mya].user));
    }

    std::string Issue(size_t account) {
        // "tok-" and 32 hex digits take 36 characters and the closing zero, within the 40.
        char token[40];
        std::snprintf(token, sizeof token, "tok-%016llx%016llx",
                      static_cast<unsigned long long>(random()),
                      static_cast<unsigned long long>(random()));
        tokens[token] = account;
        return token;
    }

    std::optional<size_t> Holder(const httplib::Request& req) const {
        // A request without the header gives an empty text, which is never found because each
        // token starts with "tok-".
        auto it = tokens.find(req.get_header_value("x-auth-token"));
        if (it == tokens.end())
            return std::nullopt;
        return it->second;
    }

    // Takes the player's own id, not the user's; UserIndex is the one for user ids.
    std::optional<size_t> PlayerIndex(const std::string& id) const {
        for (size_t i = 0; i < list.size(); ++i) {
            if (IdOf(list[i].player) == id)
                return i;
        }
        return std::nullopt;
    }

    std::optional<size_t> UserIndex(const std::string& id) const {
        for (size_t i = 0; i < list.size(); ++i) {
            if (IdOf(list[i].user) == id)
                return i;
        }
        return std::nullopt;
    }

    // A sign-in answer: the token at the top and nested inside the user and the player.
    json SignInAnswer(size_t account) {
        // Each call issues a new token and leaves earlier ones valid, so a second sign-in does not
        // end the first.
        const std::string token = Issue(account);
        // The token goes into copies; the stored records never contain one, so later answers made
        // from them do not show it.
        json user = list[account].user;
        user["token"] = token;
        json player = list[account].player;
        player["session"] = {{"token", token}};
        return {{"token", token}, {"user", user}, {"player", player}};
    }

    // Players as lists show them: without the bank PIN.
    json Public(const json& player) const {
        // Works on a copy, as the stored record must keep the PIN.
        json copy = player;
        copy.erase("bank_password");
        return copy;
    }
};

namespace {

// What a handler works on: the request, its body read as JSON, the accounts (their lock
// held), the reply and, on a path that needs a token, the caller's account.
struct Call {
    const httplib::Request& req;
    httplib::Response& res;
    Accounts& a;
    const json& body;
    // An index in the accounts' list, set only on routes marked SignedIn. On an Open route it
    // stays 0, which is a real account (the first), so handlers of such routes must not use it.
    size_t me = 0;
};

// A handler that makes the whole answer.
using Answer = void (*)(Call&);
// The users (the players, without their bank PIN) that `keep` keeps, as a list.
struct UserList {
    // `other` is the index of the account being considered; the caller's is in the Call.
    bool (*keep)(const Call&, size_t other);
};
struct PlayerList {
    // The same shape as UserList but a type of its own, because the type decides which Handle
    // overload runs and so which record is listed.
    bool (*keep)(const Call&, size_t other);
};
// An act on the user named in the path (404 when there is none); the answer is what it
// returns.
struct OnUserInPath {
    // Has no way to report a failure: whatever it returns is sent with status 200.
    json (*act)(Call&, size_t other);
};
// A change to a player's record: an error text (400) or nothing; the answer is the changed
// record of the player named in the path (404 when there is none) or of the caller.
using Change = std::optional<std::string> (*)(json& player, const json& body);
struct OnPlayerInPath {
    // The same Change would work in OnMyPlayer; the wrapper alone decides whose record it is
    // given.
    Change change;
};
struct OnMyPlayer {
    Change change;
};
using Handling =
    std::variant<Answer, UserList, PlayerList, OnUserInPath, OnPlayerInPath, OnMyPlayer>;

// AccountRoutes registers whatever is not Get as a POST, so another method needs a branch there.
enum class Method { Get, Post };
enum class Access { Open, SignedIn };

struct Route {
    Method method;
    // Matched as a regular expression. Handlers that look up a user or a player by path read the
    // first group, so their patterns need one capture around the id.
    const char* pattern;
    Access access;
    Handling handling;
};

// --- pieces of bodies and records ---

json Member(const json& body, const char* name) {
    // A missing member becomes JSON null, which then fails the type checks of Add and SetCustom.
    // As a custom data value it passes and is stored as null.
    return body.is_object() && body.contains(name) ? body[name] : json();
}

// Only used when an account is made; a missing or unusable bonus counts as 0 rather than as an
// error.
long long Bonus(const json& body) {
    if (!body.is_object() || !body.contains("bonus_credits"))
        return 0;
    return engine::JsonInteger<long long>(body["bonus_credits"]).value_or(0);
}

bool Holds(const json& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Adds `amount` to the player's number `field`: whole numbers stay whole (and must not
// overflow), others are added as reals (and must stay finite).
std::optional<std::string> Add(json& player, const std::string& field, const json& amount) {
    if (!amount.is_number())
        return "amount must be a number";
    // Only existing numbers can be changed, so a request can neither create a counter nor add to a
    // text such as "name".
    if (!player.contains(field) || !player[field].is_number())
        return "unknown value type " + field;
    const auto whole = engine::JsonInteger<long long>(amount);
    const auto held = engine::JsonInteger<long long>(player[field]);
    // Whole numbers are added as integers to keep counters above 2^53 exact: 9007199254740993 + 1
    // gives ...994, where a double would already have lost the last digit.
    if (whole && held) {
        long long sum = 0;
        // On overflow the field keeps its old value; the sum is stored only when it fits.
        if (__builtin_add_overflow(*held, *whole, &sum))
            return "amount out of range";
        player[field] = sum;
    } else {
        // Taken when either side is not whole: 300 + 0.5 stores 300.5, and from then on whole
        // amounts take this branch too.
        const auto real = engine::JsonReal<double>(amount);
        const auto current = engine::JsonReal<double>(player[field]);
        // Two finite numbers can add up to infinity, which JSON cannot express.
        if (!real || !current || !std::isfinite(*current + *real))
            return "amount out of range";
        player[field] = *current + *real;
    }
    return std::nullopt;
}

// Sets each of `keys` in the player's custom data to the value at its place in `values`.
std::optional<std::string> SetCustom(json& player, const json& keys, const json& values) {
    // Missing members arrive here as null and are refused by the same test.
    if (!keys.is_array() || !values.is_array() || keys.size() != values.size())
        return "custom_data_keys and the values must be lists of one length";
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].is_string())
            return "custom_data_keys must be texts";
        // Creates the key or replaces its whole value, whatever type it had.
        player["custom_data"][keys[i].get<std::string>()] = values[i];
    }
    return std::nullopt;
}

// --- sign-in and sign-out ---

void SignInAsGuest(Call& c) {
    const std::string device = Text(c.body, "guest_device_id");
    if (device.empty()) {
        Reply(c.res, 400, {{"error", "guest_device_id is needed"}});
        return;
    }
    for (size_t i = 0; i < c.a.list.size(); ++i) {
        // A known device gets its old account back, so the bonus counts only the first time.
        if (c.a.list[i].guestDevice == device) {
            Reply(c.res, 200, c.a.SignInAnswer(i));
            return;
        }
    }
    const size_t made = c.a.Add("Guest", true, Bonus(c.body));
    // Stored so that the next sign-in from this device finds the account; Add does not know the
    // device.
    c.a.list[made].guestDevice = device;
    Reply(c.res, 200, c.a.SignInAnswer(made));
}

void SignInWithEmail(Call& c) {
    const std::string email = Text(c.body, "email");
    for (size_t i = 0; i < c.a.list.size(); ++i) {
        // Guest and social accounts have an empty e-mail and password, so without the empty test a
        // body with neither would sign in as the first of them.
        if (!email.empty() && c.a.list[i].email == email &&
            c.a.list[i].password == Text(c.body, "password")) {
            Reply(c.res, 200, c.a.SignInAnswer(i));
            return;
        }
    }
    // One answer for both an unknown address and a wrong password.
    Reply(c.res, 401, {{"error", "wrong e-mail or password"}});
}

// A social sign-in: the account with this network's id, else a new one made for it.
void SocialSignIn(Call& c, const char* idMember, bool facebook) {
    const std::string id = Text(c.body, idMember);
    if (id.empty()) {
        Reply(c.res, 400, {{"error", std::string(idMember) + " is needed"}});
        return;
    }
    for (size_t i = 0; i < c.a.list.size(); ++i) {
        // The two networks have separate fields, so equal ids from both do not lead to the same
        // account.
        if ((facebook ? c.a.list[i].fbId : c.a.list[i].appleId) == id) {
            Reply(c.res, 200, c.a.SignInAnswer(i));
            return;
        }
    }
    const std::string name = Text(c.body, "name");
    // Name, e-mail and bonus are read only when the account is made; later sign-ins ignore them.
    const size_t made = c.a.Add(name.empty() ? "Player" : name, false, Bonus(c.body));
    // Taken after Add, which may move the list's elements; an earlier reference could dangle.
    auto& account = c.a.list[made];
    (facebook ? account.fbId : account.appleId) = id;
    // Goes into the visible record only. Account::email stays empty, so the address does not open
    // an e-mail sign-in.
    account.user["email"] = Text(c.body, "email");
    if (facebook) {
        account.user["fb_id"] = id;
        account.player["fb_id"] = id;
        // The body is known to be an object here, since Text found an id in it.
        if (c.body.contains("fb_profile") && c.body["fb_profile"].is_object())
            account.user["fb_profile"] = c.body["fb_profile"];
    }
    Reply(c.res, 200, c.a.SignInAnswer(made));
}

void SignInWithFacebook(Call& c) {
    SocialSignIn(c, "fb_id", true);
}

void SignInWithApple(Call& c) {
    SocialSignIn(c, "apple_user_id", false);
}

// Trades a valid token for a fresh one, with both records; the old token keeps working.
void Authorize(Call& c) {
    Reply(c.res, 200, c.a.SignInAnswer(c.me));
}

void SignOut(Call& c) {
    // Ends only the token that was sent; others of the same account stay valid.
    c.a.tokens.erase(c.req.get_header_value("x-auth-token"));
    Reply(c.res, 200, {{"status", "signed out"}});
}

// --- users ---

void MyUser(Call& c) {
    Reply(c.res, 200, c.a.list[c.me].user);
}

void MyUserAndPlayer(Call& c) {
    // The caller's own player is sent in full, bank PIN included.
    Reply(c.res, 200, {{"user", c.a.list[c.me].user}, {"player", c.a.list[c.me].player}});
}

bool Anyone(const Call&, size_t) {
    return true;
}

bool UserNameHasQuery(const Call& c, size_t other) {
    // A case-sensitive search for a part of the name. Without a "name" parameter the query is
    // empty, which is found in every name, so all users are listed, the caller too.
    return c.a.list[other].user["name"].get<std::string>().find(c.req.get_param_value("name")) !=
           std::string::npos;
}

bool BlockedByMe(const Call& c, size_t other) {
    // Looks only at the caller's list: being blocked by someone does not show here.
    return Holds(c.a.list[c.me].user["blocks_list"], IdOf(c.a.list[other].user));
}

bool AskedMeToBeFriends(const Call& c, size_t other) {
    const auto& requests = c.a.list[c.me].friendRequests;
    return std::find(requests.begin(), requests.end(), IdOf(c.a.list[other].user)) !=
           requests.end();
}

bool MyFriend(const Call& c, size_t other) {
    return Holds(c.a.list[c.me].user["friends_list"], IdOf(c.a.list[other].user));
}

// A sign-up: a new account with a name and a password, and an e-mail where it is needed.
void SignUp(Call& c, bool withEmail) {
    const std::string name = Text(c.body, "name");
    const std::string password = Text(c.body, "password");
    const std::string email = Text(c.body, "email");
    // The two sign-ups differ only in whether the e-mail is required.
    if (name.empty() || password.empty() || (withEmail && email.empty())) {
        Reply(c.res, 400, {{"error", "name, password and e-mail are needed"}});
        return;
    }
    for (const auto& account : c.a.list) {
        if (withEmail && account.email == email) {
            Reply(c.res, 409, {{"error", "this e-mail is taken"}});
            return;
        }
    }
    const size_t made = c.a.Add(name, false, Bonus(c.body));
    // Taken after Add for the same reason as in SocialSignIn.
    auto& account = c.a.list[made];
    // Kept in two places: this field is what SignInWithEmail compares, the one in the user record
    // is what clients see.
    account.email = email;
    account.password = password;
    account.user["email"] = email;
    // Replaces the name that Add put there, so leaving "username" out makes it empty.
    account.user["username"] = Text(c.body, "username");
    account.user["gender"] = Text(c.body, "gender");
    account.user["ph_no"] = Text(c.body, "ph_no");
    // No token is issued; a new user signs in as a separate step.
    Reply(c.res, 200, account.user);
}

void SignUpWithEmail(Call& c) {
    SignUp(c, true);
}

void SignUpWithPhone(Call& c) {
    SignUp(c, false);
}

void SetPhone(Call& c) {
    // A missing "ph_no" clears the stored number, since Text gives an empty string.
    c.a.list[c.me].user["ph_no"] = Text(c.body, "ph_no");
    Reply(c.res, 200, c.a.list[c.me].user);
}

json Block(Call& c, size_t other) {
    // A reference into the stored record: changes made through it are kept, a copy would lose
    // them.
    json& blocks = c.a.list[c.me].user["blocks_list"];
    const std::string id = IdOf(c.a.list[other].user);
    // Keeps each id in the list once, however often the call is repeated.
    if (!Holds(blocks, id))
        blocks.push_back(id);
    return c.a.list[c.me].user;
}

json Unblock(Call& c, size_t other) {
    json& blocks = c.a.list[c.me].user["blocks_list"];
    const std::string id = IdOf(c.a.list[other].user);
    // Unblocking someone who was not blocked changes nothing and still succeeds.
    blocks.erase(std::remove(blocks.begin(), blocks.end(), id), blocks.end());
    return c.a.list[c.me].user;
}

json AskToBeFriends(Call& c, size_t other) {
    // Stored with the asked user, where AskedMeToBeFriends looks for it. Repeated requests add the
    // id again, but the asker is listed once, because the list is made by walking the accounts.
    c.a.list[other].friendRequests.push_back(IdOf(c.a.list[c.me].user));
    return json{{"status", "sent"}};
}

json RespondToFriendRequest(Call& c, size_t) {
    // Only a JSON true counts as accepted; a missing member, 1 or the text "true" answers
    // "declined".
    const bool accepted = c.body.is_object() && c.body.contains("respond_status") &&
                          c.body["respond_status"].is_boolean() &&
                          c.body["respond_status"].get<bool>();
    return json{{"status", accepted ? "accepted" : "declined"}};
}

json Unfriend(Call& c, size_t other) {
    json& friends = c.a.list[c.me].user["friends_list"];
    const std::string id = IdOf(c.a.list[other].user);
    // An id that is not in the list leaves it as it was, with the same answer.
    friends.erase(std::remove(friends.begin(), friends.end(), id), friends.end());
    return json{{"status", "removed"}};
}

// --- players ---

void MyPlayer(Call& c) {
    Reply(c.res, 200, c.a.list[c.me].player);
}

bool UserIdAsked(const Call& c, size_t other) {
    const auto ids = SplitIds(c.req.get_param_value("user_ids"));
    // Compares user ids, not player ids. The answer follows the order of the accounts rather than
    // of the query, and unknown ids are left out without an error.
    return std::find(ids.begin(), ids.end(),
                     c.a.list[other].player["user_id"].get<std::string>()) != ids.end();
}

bool PlayerNameHasQuery(const Call& c, size_t other) {
    return c.a.list[other].player["name"].get<std::string>().find(c.req.get_param_value("name")) !=
           std::string::npos;
}

void Transactions(Call& c) {
    // The id only decides between 404 and the answer; the entry itself is fixed and the same for
    // any player.
    if (!c.a.PlayerIndex(c.req.matches[1])) {
        Reply(c.res, 404, {{"error", "no such player"}});
        return;
    }
    Reply(c.res, 200,
          json::array({{{"type", "credits"},
                        {"amount", 500},
                        {"reason_primary", "welcome"},
                        {"created_at", "2026-12-01T00:00:00Z"}}}));
}

void OtherPlayer(Call& c) {
    auto other = c.a.PlayerIndex(c.req.matches[1]);
    if (!other) {
        Reply(c.res, 404, {{"error", "no such player"}});
        return;
    }
    // The PIN is left out even when the id is the caller's own; MyPlayer is the endpoint that
    // shows it.
    Reply(c.res, 200, c.a.Public(c.a.list[*other].player));
}

std::optional<std::string> AddValue(json& p, const json& body) {
    // A missing type is looked up as an empty field name and a missing amount is null, so Add
    // refuses both.
    return Add(p, Text(body, "type"), Member(body, "amount"));
}

std::optional<std::string> AddTemporaryValue(json& p, const json& body) {
    // "credits" becomes "temporary_credits"; a type without such a field is refused.
    return Add(p, "temporary_" + Text(body, "type"), Member(body, "amount"));
}

// Moves an amount from the caller's player to the player named in the path.
void TransferValue(Call& c) {
    auto target = c.a.PlayerIndex(c.req.matches[1]);
    if (!target) {
        Reply(c.res, 404, {{"error", "no such player"}});
        return;
    }
    const std::string type = Text(c.body, "type");
    json amount = Member(c.body, "amount");
    // An amount that is not a number is passed on unchanged so that Add produces the error.
    json negative = amount.is_number() ? json(-amount.get<double>()) : amount;
    // Whole amounts are negated as integers, since going through a double would change those above
    // 2^53.
    if (amount.is_number_integer()) {
        const auto n = engine::JsonInteger<long long>(amount);
        // The smallest long long has no positive counterpart, so negating it would overflow.
        if (!n || *n == std::numeric_limits<long long>::min()) {
            Reply(c.res, 400, {{"error", "amount out of range"}});
            return;
        }
        negative = -*n;
    }
    // The debit comes first and the credit is tried only when it succeeded, so an unknown type is
    // refused before either record changes.
    auto error = Add(c.a.list[c.me].player, type, negative);
    if (!error)
        error = Add(c.a.list[*target].player, type, amount);
    if (error) {
        Reply(c.res, 400, {{"error", *error}});
        return;
    }
    Reply(c.res, 200, c.a.list[c.me].player);
}

std::optional<std::string> SetCustomValue(json& p, const json& body) {
    // One key and one value are wrapped as lists of length one to share SetCustom. The value is
    // read from "amount" here and from "value" in UpdateCustomValue, their only difference.
    return SetCustom(p, json::array({Member(body, "custom_data_key")}),
                     json::array({Member(body, "amount")}));
}

std::optional<std::string> SetCustomValues(json& p, const json& body) {
    return SetCustom(p, Member(body, "custom_data_keys"), Member(body, "amounts"));
}

std::optional<std::string> UpdateCustomValue(json& p, const json& body) {
    return SetCustom(p, json::array({Member(body, "custom_data_key")}),
                     json::array({Member(body, "value")}));
}

std::optional<std::string> UpdateCustomValues(json& p, const json& body) {
    return SetCustom(p, Member(body, "custom_data_keys"), Member(body, "values"));
}

// Adds a value to a custom data list (once, unless duplicates are allowed) or removes it.
std::optional<std::string> ChangeCustomArray(json& p, const json& body) {
    const std::string key = Text(body, "custom_data_key");
    if (key.empty())
        return "custom_data_key is needed";
    // operator[] adds a missing key as null. That, or a value of another type already there, is
    // then replaced by an empty list.
    json& array = p["custom_data"][key];
    if (!array.is_array())
        array = json::array();
    const json value = Member(body, "value");
    // Any other type, or none, means adding. With [1, 2], adding 2 changes nothing, or gives [1,
    // 2, 2] with "allow_duplicate"; removing 2 takes out every copy.
    const bool remove = Text(body, "type") == "remove";
    const bool present = std::find(array.begin(), array.end(), value) != array.end();
    if (remove)
        array.erase(std::remove(array.begin(), array.end(), value), array.end());
    else if (!present || Member(body, "allow_duplicate") == json(true))
        array.push_back(value);
    return std::nullopt;
}

std::optional<std::string> ExchangeTemporaryValues(json& p, const json& body) {
    const std::string type = Text(body, "type");
    const std::string temporary = "temporary_" + type;
    // Both fields are checked before the temporary one is read: "keys" exists but has no temporary
    // partner.
    if (!p.contains(type) || !p.contains(temporary))
        return "unknown value type " + type;
    if (auto error = Add(p, type, p[temporary]))
        return error;
    // Cleared only after the addition worked, so an overflow loses nothing. With 1200 credits and
    // 50 temporary ones the result is 1250 and 0.
    p[temporary] = 0;
    return std::nullopt;
}

std::optional<std::string> RefundTemporaryValues(json& p, const json&) {
    // The main counters are left as they are; the temporary amounts are dropped, not added to
    // them.
    p["temporary_credits"] = 0;
    p["temporary_gems"] = 0;
    return std::nullopt;
}

std::optional<std::string> SetNickname(json& p, const json& body) {
    const std::string nickname = Text(body, "nickname");
    if (nickname.empty())
        return "nickname is needed";
    // Leaves "name" as it is, so searches by name do not find the nickname.
    p["nickname"] = nickname;
    return std::nullopt;
}

std::optional<std::string> SetStatusMessage(json& p, const json& body) {
    // Unlike a nickname, this may be empty: leaving the member out clears the message.
    p["status_message"] = Text(body, "status_message");
    return std::nullopt;
}

void ReportPlayer(Call& c) {
    if (!c.a.PlayerIndex(c.req.matches[1])) {
        Reply(c.res, 404, {{"error", "no such player"}});
        return;
    }
    // Only the id matters for the answer; no record is changed.
    Reply(c.res, 200, {{"status", "reported"}});
}

std::optional<std::string> Ban(json& p, const json& body) {
    // Acts on the caller's own player. Only a JSON true sets the ban; any other value, or none,
    // lifts it, and the reason is overwritten in both cases.
    p["is_banned"] = Member(body, "banned") == json(true);
    p["banned_reason"] = Text(body, "banned_reason");
    return std::nullopt;
}

// A deposit moves the amount from the player's value into the bank, a withdrawal back.
std::optional<std::string> MoveBankValue(json& p, const json& body) {
    const std::string type = Text(body, "type");
    const auto whole = engine::JsonInteger<long long>(Member(body, "amount"));
    // The smallest long long is refused because the amount is negated below, in one step or the
    // other.
    if (!whole || *whole == std::numeric_limits<long long>::min())
        return "amount must be a whole number in range";
    const long long n = *whole;
    // Anything but "withdraw", including a missing type, is a deposit. Depositing 200 of 1200
    // credits leaves 1000 and adds 200 to "bank_credits"; withdrawing swaps the signs.
    const bool deposit = Text(body, "transaction_type") != "withdraw";
    if (auto error = Add(p, type, json(deposit ? -n : n)))
        return error;
    return Add(p, "bank_" + type, json(deposit ? n : -n));
}

std::optional<std::string> SetBankPin(json& p, const json& body) {
    const std::string pin = Text(body, "password");
    // A missing password reads as empty and is refused here too.
    if (pin.size() < 4)
        return "the PIN needs 4 characters or more";
    p["bank_password"] = pin;
    return std::nullopt;
}

constexpr auto Get = Method::Get;
constexpr auto Post = Method::Post;
constexpr auto Open = Access::Open;
constexpr auto SignedIn = Access::SignedIn;

// In the order they are matched: a fixed path before a pattern that would take it too.
const Route kRoutes[] = {
    // sign-in and sign-out
    {Post, "/v1/auth/guest", Open, &SignInAsGuest},
    {Post, "/v1/auth", Open, &SignInWithEmail},
    {Post, "/v1/auth/facebook", Open, &SignInWithFacebook},
    {Post, "/v1/auth/appleid", Open, &SignInWithApple},
    {Post, "/v1/auth/authorize", SignedIn, &Authorize},
    {Post, "/v1/auth/logout", SignedIn, &SignOut},
    // users
    {Get, "/v1/users/me", SignedIn, &MyUser},
    {Get, "/v1/users/me/player", SignedIn, &MyUserAndPlayer},
    {Get, "/v1/users", SignedIn, UserList{&Anyone}},
    {Get, "/v1/users/find", SignedIn, UserList{&UserNameHasQuery}},
    {Get, "/v1/users/blocked_users", SignedIn, UserList{&BlockedByMe}},
    {Get, "/v1/users/friend_requests", SignedIn, UserList{&AskedMeToBeFriends}},
    {Get, "/v1/users/friends", SignedIn, UserList{&MyFriend}},
    {Post, "/v1/users/register", Open, &SignUpWithEmail},
    {Post, "/v1/users/register/phone", Open, &SignUpWithPhone},
    {Post, "/v1/users/phones", SignedIn, &SetPhone},
    {Post, R"(/v1/users/blocked_users/([^/]+))", SignedIn, OnUserInPath{&Block}},
    {Post, R"(/v1/users/blocked_users/([^/]+)/remove)", SignedIn, OnUserInPath{&Unblock}},
    {Post, R"(/v1/users/friend_requests/([^/]+))", SignedIn, OnUserInPath{&AskToBeFriends}},
    {Post, R"(/v1/users/friend_requests/([^/]+)/respond)", SignedIn,
     OnUserInPath{&RespondToFriendRequest}},
    {Post, R"(/v1/users/friends/([^/]+)/remove)", SignedIn, OnUserInPath{&Unfriend}},
    // players
    {Get, "/v1/players/me", SignedIn, &MyPlayer},
    {Get, "/v1/players", SignedIn, PlayerList{&Anyone}},
    {Get, "/v1/players/user_ids", SignedIn, PlayerList{&UserIdAsked}},
    {Get, "/v1/players/find", SignedIn, PlayerList{&PlayerNameHasQuery}},
    {Get, R"(/v1/players/([^/]+)/transactions)", SignedIn, &Transactions},
    {Get, R"(/v1/players/([^/]+))", SignedIn, &OtherPlayer},
    {Post, R"(/v1/players/([^/]+)/value)", SignedIn, OnPlayerInPath{&AddValue}},
    {Post, R"(/v1/players/([^/]+)/temporary_value)", SignedIn, OnPlayerInPath{&AddTemporaryValue}},
    {Post, R"(/v1/players/([^/]+)/value/transfer)", SignedIn, &TransferValue},
    {Post, R"(/v1/players/([^/]+)/custom_data/value)", SignedIn, OnPlayerInPath{&SetCustomValue}},
    {Post, R"(/v1/players/([^/]+)/custom_data/values)", SignedIn, OnPlayerInPath{&SetCustomValues}},
    {Post, R"(/v1/players/([^/]+)/custom_data/value/update)", SignedIn,
     OnPlayerInPath{&UpdateCustomValue}},
    {Post, R"(/v1/players/([^/]+)/custom_data/values/update)", SignedIn,
     OnPlayerInPath{&UpdateCustomValues}},
    {Post, R"(/v1/players/([^/]+)/custom_data/array)", SignedIn,
     OnPlayerInPath{&ChangeCustomArray}},
    {Post, "/v1/players/me/temporary_values/exchange", SignedIn,
     OnMyPlayer{&ExchangeTemporaryValues}},
    {Post, "/v1/players/me/temporary_value/refund", SignedIn, OnMyPlayer{&RefundTemporaryValues}},
    {Post, "/v1/players/nickname", SignedIn, OnMyPlayer{&SetNickname}},
    {Post, "/v1/players/status", SignedIn, OnMyPlayer{&SetStatusMessage}},
    {Post, R"(/v1/players/report/([^/]+))", SignedIn, &ReportPlayer},
    {Post, "/v1/players/me/ban", SignedIn, OnMyPlayer{&Ban}},
    {Post, "/v1/players/me/bank/values", SignedIn, OnMyPlayer{&MoveBankValue}},
    {Post, "/v1/players/me/bank/password", SignedIn, OnMyPlayer{&SetBankPin}},
};

// --- the kinds of handler ---

void Handle(Answer answer, Call& c) {
    // std::visit in Run picks among these overloads by the type held in the route, so a new kind
    // of handler needs its own Handle or the code does not compile.
    answer(c);
}

void Handle(UserList list, Call& c) {
    // Started as a list so that no match is sent as [] and not as null.
    json users = json::array();
    for (size_t i = 0; i < c.a.list.size(); ++i) {
        if (list.keep(c, i))
            users.push_back(c.a.list[i].user);
    }
    Reply(c.res, 200, users);
}

void Handle(PlayerList list, Call& c) {
    json players = json::array();
    for (size_t i = 0; i < c.a.list.size(); ++i) {
        if (list.keep(c, i))
            players.push_back(c.a.Public(c.a.list[i].player));
    }
    Reply(c.res, 200, players);
}

void Handle(OnUserInPath on, Call& c) {
    // A user id is expected here; a player's id gives 404.
    auto other = c.a.UserIndex(c.req.matches[1]);
    if (!other) {
        Reply(c.res, 404, {{"error", "no such user"}});
        return;
    }
    Reply(c.res, 200, on.act(c, *other));
}

// Changes the player at `index` and answers with its record.
void ChangePlayer(Change change, size_t index, Call& c) {
    // The change works directly on the stored record, which is then sent back whole.
    if (auto error = change(c.a.list[index].player, c.body)) {
        Reply(c.res, 400, {{"error", *error}});
        return;
    }
    Reply(c.res, 200, c.a.list[index].player);
}

void Handle(OnPlayerInPath on, Call& c) {
    auto target = c.a.PlayerIndex(c.req.matches[1]);
    if (!target) {
        Reply(c.res, 404, {{"error", "no such player"}});
        return;
    }
    ChangePlayer(on.change, *target, c);
}

void Handle(OnMyPlayer on, Call& c) {
    // Relies on `me`, so every route of this kind has to be SignedIn.
    ChangePlayer(on.change, c.me, c);
}

// Reads the body as JSON, takes the accounts' lock, checks the token where the route needs
// one and runs the route's handler.
void Run(const Route& route, Accounts& accounts, const httplib::Request& req,
         httplib::Response& res) {
    std::string problem;
    // Parsed before the lock is taken, so a large body does not hold up other requests.
    const json body = engine::ParseUnorderedJson(req.body, "a request body", &problem);
    // Only a failed depth check is answered here. Other parse problems go on to the handler, as
    // they must for a GET with no body; Text and Member treat a body that is not an object as
    // having no members.
    if (!engine::JsonDepthWithin(req.body)) {
        Reply(res, 400, {{"error", "the body " + problem}});
        return;
    }
    // Held to the end of the handler, so handlers run one at a time and the caller's account
    // cannot change between check and use. A handler must not lock it again: std::mutex is not
    // recursive.
    std::lock_guard lock(accounts.mutex);
    Call call{req, res, accounts, body};
    if (route.access == Access::SignedIn) {
        auto me = accounts.Holder(req);
        // Refused before the handler runs, so a missing token gives 401 even when the id in the
        // path is unknown.
        if (!me) {
            Reply(res, 401, {{"error", "a valid x-auth-token is needed"}});
            return;
        }
        call.me = *me;
    }
    std::visit([&call](auto handling) { Handle(handling, call); }, route.handling);
}

}  // namespace

void PlatformServer::AccountRoutes() {
    // Each call starts from fresh test records, with no tokens.
    accounts_ = std::make_shared<Accounts>();
    // Registration order decides which route wins. If "/v1/players/me" came after the pattern for
    // any player, "me" would be looked up as an id and answered with 404.
    for (const Route& route : kRoutes) {
        // The copied shared pointer keeps the accounts alive as long as a handler exists. The
        // route may be held by reference because kRoutes lives for the whole run.
        auto handler = [accounts = accounts_, &route](const httplib::Request& req,
                                                      httplib::Response& res) {
            Run(route, *accounts, req, res);
        };
        if (route.method == Method::Get)
            server_.Get(route.pattern, handler);
        else
            server_.Post(route.pattern, handler);
    }
}

}  // namespace tavik::platform_server
