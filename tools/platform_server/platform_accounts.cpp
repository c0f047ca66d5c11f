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

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/platform/json_input.h"
#include "tools/platform_server/platform_server.h"

namespace tavik::platform_server {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kUserIdPrefix = "64b7f0c2a1d3e4f5ee";
constexpr const char* kPlayerIdPrefix = "64b7f0c2a1d3e4f5dd";

void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

std::string Numbered(const char* prefix, int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", n);
    return prefix + std::string(digits);
}

std::string IdOf(const json& record) {
    return record["_id"]["$oid"].get<std::string>();
}

std::string Text(const json& body, const char* name) {
    return body.is_object() && body.contains(name) && body[name].is_string()
               ? body[name].get<std::string>()
               : std::string();
}

// The ids of a comma-separated query value.
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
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

struct PlatformServer::Accounts {
    struct Account {
        std::string email, password, fbId, appleId, guestDevice;
        json user, player;
        std::vector<std::string> friendRequests;
    };

    std::mutex mutex;
    std::vector<Account> list;
    std::map<std::string, size_t> tokens;
    std::mt19937_64 random{std::random_device{}()};

    size_t Add(const std::string& name, bool guest, long long credits) {
        const int n = static_cast<int>(list.size()) + 1;
        Account account;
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
        const size_t mya = Add("Mya", false, 1200);
        list[mya].email = "mya@tavik.example";
        list[mya].password = "lesson-pass";
        list[mya].user["email"] = "mya@tavik.example";
        list[mya].player["money"] = 9007199254740993LL;  // 2^53 + 1
        list[mya].player["bank_password"] = "4321";
        list[mya].player["custom_data"] = {{"badge_url", "https://badges.example/mya.png"}};
        const size_t tun = Add("Tun", false, 300);
        list[tun].email = "tun@tavik.example";
        list[tun].password = "lesson-pass";
        list[tun].user["email"] = "tun@tavik.example";
        list[tun].player["bank_password"] = "8765";
        list[mya].user["friends_list"].push_back(IdOf(list[tun].user));
        list[tun].user["friends_list"].push_back(IdOf(list[mya].user));
    }

    std::string Issue(size_t account) {
        char token[40];
        std::snprintf(token, sizeof token, "tok-%016llx%016llx",
                      static_cast<unsigned long long>(random()),
                      static_cast<unsigned long long>(random()));
        tokens[token] = account;
        return token;
    }

    std::optional<size_t> Holder(const httplib::Request& req) const {
        auto it = tokens.find(req.get_header_value("x-auth-token"));
        if (it == tokens.end())
            return std::nullopt;
        return it->second;
    }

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
        const std::string token = Issue(account);
        json user = list[account].user;
        user["token"] = token;
        json player = list[account].player;
        player["session"] = {{"token", token}};
        return {{"token", token}, {"user", user}, {"player", player}};
    }

    // Players as lists show them: without the bank PIN.
    json Public(const json& player) const {
        json copy = player;
        copy.erase("bank_password");
        return copy;
    }
};

void PlatformServer::AccountRoutes() {
    accounts_ = std::make_shared<Accounts>();
    using Handler = std::function<void(const httplib::Request&, httplib::Response&, Accounts&,
                                       const json& body)>;
    // Runs a handler under the accounts' lock with the body read as JSON.
    auto open = [this](Handler handler) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            std::string problem;
            const json body = engine::ParseUnorderedJson(req.body, "a request body", &problem);
            if (!engine::JsonDepthWithin(req.body)) {
                Reply(res, 400, {{"error", "the body " + problem}});
                return;
            }
            std::lock_guard lock(accounts_->mutex);
            handler(req, res, *accounts_, body);
        };
    };
    using SignedInHandler = std::function<void(const httplib::Request&, httplib::Response&,
                                               Accounts&, size_t me, const json& body)>;
    // The same for paths that need a valid access token.
    auto signedIn = [open](SignedInHandler handler) {
        return open([handler](const httplib::Request& req, httplib::Response& res, Accounts& a,
                              const json& body) {
            auto me = a.Holder(req);
            if (!me) {
                Reply(res, 401, {{"error", "a valid x-auth-token is needed"}});
                return;
            }
            handler(req, res, a, *me, body);
        });
    };
    auto bonus = [](const json& body) -> long long {
        if (!body.is_object() || !body.contains("bonus_credits"))
            return 0;
        return engine::JsonInteger<long long>(body["bonus_credits"]).value_or(0);
    };

    // --- sign-in and sign-out ---
    server_.Post("/v1/auth/guest", open([bonus](const httplib::Request&, httplib::Response& res,
                                                Accounts& a, const json& body) {
                     const std::string device = Text(body, "guest_device_id");
                     if (device.empty()) {
                         Reply(res, 400, {{"error", "guest_device_id is needed"}});
                         return;
                     }
                     for (size_t i = 0; i < a.list.size(); ++i) {
                         if (a.list[i].guestDevice == device) {
                             Reply(res, 200, a.SignInAnswer(i));
                             return;
                         }
                     }
                     const size_t made = a.Add("Guest", true, bonus(body));
                     a.list[made].guestDevice = device;
                     Reply(res, 200, a.SignInAnswer(made));
                 }));
    server_.Post("/v1/auth", open([](const httplib::Request&, httplib::Response& res, Accounts& a,
                                     const json& body) {
                     const std::string email = Text(body, "email");
                     for (size_t i = 0; i < a.list.size(); ++i) {
                         if (!email.empty() && a.list[i].email == email &&
                             a.list[i].password == Text(body, "password")) {
                             Reply(res, 200, a.SignInAnswer(i));
                             return;
                         }
                     }
                     Reply(res, 401, {{"error", "wrong e-mail or password"}});
                 }));
    auto social = [open, bonus](const char* idMember, bool facebook) {
        return open(
            [=](const httplib::Request&, httplib::Response& res, Accounts& a, const json& body) {
                const std::string id = Text(body, idMember);
                if (id.empty()) {
                    Reply(res, 400, {{"error", std::string(idMember) + " is needed"}});
                    return;
                }
                for (size_t i = 0; i < a.list.size(); ++i) {
                    if ((facebook ? a.list[i].fbId : a.list[i].appleId) == id) {
                        Reply(res, 200, a.SignInAnswer(i));
                        return;
                    }
                }
                const std::string name = Text(body, "name");
                const size_t made = a.Add(name.empty() ? "Player" : name, false, bonus(body));
                (facebook ? a.list[made].fbId : a.list[made].appleId) = id;
                a.list[made].user["email"] = Text(body, "email");
                if (facebook) {
                    a.list[made].user["fb_id"] = id;
                    a.list[made].player["fb_id"] = id;
                    if (body.contains("fb_profile") && body["fb_profile"].is_object())
                        a.list[made].user["fb_profile"] = body["fb_profile"];
                }
                Reply(res, 200, a.SignInAnswer(made));
            });
    };
    server_.Post("/v1/auth/facebook", social("fb_id", true));
    server_.Post("/v1/auth/appleid", social("apple_user_id", false));
    server_.Post("/v1/auth/authorize",
                 signedIn([](const httplib::Request&, httplib::Response& res, Accounts& a,
                             size_t me, const json&) { Reply(res, 200, a.SignInAnswer(me)); }));
    server_.Post("/v1/auth/logout", signedIn([](const httplib::Request& req, httplib::Response& res,
                                                Accounts& a, size_t, const json&) {
                     a.tokens.erase(req.get_header_value("x-auth-token"));
                     Reply(res, 200, {{"status", "signed out"}});
                 }));

    // --- users ---
    auto userList = [signedIn](bool (*keep)(const Accounts&, size_t me, size_t other,
                                            const httplib::Request&)) {
        return signedIn([keep](const httplib::Request& req, httplib::Response& res, Accounts& a,
                               size_t me, const json&) {
            json list = json::array();
            for (size_t i = 0; i < a.list.size(); ++i) {
                if (keep(a, me, i, req))
                    list.push_back(a.list[i].user);
            }
            Reply(res, 200, list);
        });
    };
    server_.Get("/v1/users/me",
                signedIn([](const httplib::Request&, httplib::Response& res, Accounts& a, size_t me,
                            const json&) { Reply(res, 200, a.list[me].user); }));
    server_.Get("/v1/users/me/player", signedIn([](const httplib::Request&, httplib::Response& res,
                                                   Accounts& a, size_t me, const json&) {
                    Reply(res, 200, {{"user", a.list[me].user}, {"player", a.list[me].player}});
                }));
    server_.Get("/v1/users", userList([](const Accounts&, size_t, size_t, const httplib::Request&) {
                    return true;
                }));
    server_.Get("/v1/users/find",
                userList([](const Accounts& a, size_t, size_t i, const httplib::Request& req) {
                    const std::string name = req.get_param_value("name");
                    return a.list[i].user["name"].get<std::string>().find(name) !=
                           std::string::npos;
                }));
    server_.Get("/v1/users/blocked_users",
                userList([](const Accounts& a, size_t me, size_t i, const httplib::Request&) {
                    const json& blocks = a.list[me].user["blocks_list"];
                    return std::find(blocks.begin(), blocks.end(), IdOf(a.list[i].user)) !=
                           blocks.end();
                }));
    server_.Get("/v1/users/friend_requests",
                userList([](const Accounts& a, size_t me, size_t i, const httplib::Request&) {
                    const auto& requests = a.list[me].friendRequests;
                    return std::find(requests.begin(), requests.end(), IdOf(a.list[i].user)) !=
                           requests.end();
                }));
    server_.Get("/v1/users/friends",
                userList([](const Accounts& a, size_t me, size_t i, const httplib::Request&) {
                    const json& friends = a.list[me].user["friends_list"];
                    return std::find(friends.begin(), friends.end(), IdOf(a.list[i].user)) !=
                           friends.end();
                }));
    auto signUp = [open, bonus](bool withEmail) {
        return open(
            [=](const httplib::Request&, httplib::Response& res, Accounts& a, const json& body) {
                const std::string name = Text(body, "name");
                const std::string password = Text(body, "password");
                const std::string email = Text(body, "email");
                if (name.empty() || password.empty() || (withEmail && email.empty())) {
                    Reply(res, 400, {{"error", "name, password and e-mail are needed"}});
                    return;
                }
                for (const auto& account : a.list) {
                    if (withEmail && account.email == email) {
                        Reply(res, 409, {{"error", "this e-mail is taken"}});
                        return;
                    }
                }
                const size_t made = a.Add(name, false, bonus(body));
                a.list[made].email = email;
                a.list[made].password = password;
                a.list[made].user["email"] = email;
                a.list[made].user["username"] = Text(body, "username");
                a.list[made].user["gender"] = Text(body, "gender");
                a.list[made].user["ph_no"] = Text(body, "ph_no");
                Reply(res, 200, a.list[made].user);
            });
    };
    server_.Post("/v1/users/register", signUp(true));
    server_.Post("/v1/users/register/phone", signUp(false));
    server_.Post("/v1/users/phones", signedIn([](const httplib::Request&, httplib::Response& res,
                                                 Accounts& a, size_t me, const json& body) {
                     a.list[me].user["ph_no"] = Text(body, "ph_no");
                     Reply(res, 200, a.list[me].user);
                 }));
    auto onOtherUser =
        [signedIn](std::function<json(Accounts&, size_t me, size_t other, const json& body)> act) {
            return signedIn([act](const httplib::Request& req, httplib::Response& res, Accounts& a,
                                  size_t me, const json& body) {
                auto other = a.UserIndex(req.matches[1]);
                if (!other) {
                    Reply(res, 404, {{"error", "no such user"}});
                    return;
                }
                Reply(res, 200, act(a, me, *other, body));
            });
        };
    server_.Post(R"(/v1/users/blocked_users/([^/]+))",
                 onOtherUser([](Accounts& a, size_t me, size_t other, const json&) {
                     json& blocks = a.list[me].user["blocks_list"];
                     const std::string id = IdOf(a.list[other].user);
                     if (std::find(blocks.begin(), blocks.end(), id) == blocks.end())
                         blocks.push_back(id);
                     return a.list[me].user;
                 }));
    server_.Post(R"(/v1/users/blocked_users/([^/]+)/remove)",
                 onOtherUser([](Accounts& a, size_t me, size_t other, const json&) {
                     json& blocks = a.list[me].user["blocks_list"];
                     const std::string id = IdOf(a.list[other].user);
                     blocks.erase(std::remove(blocks.begin(), blocks.end(), id), blocks.end());
                     return a.list[me].user;
                 }));
    server_.Post(R"(/v1/users/friend_requests/([^/]+))",
                 onOtherUser([](Accounts& a, size_t me, size_t other, const json&) {
                     a.list[other].friendRequests.push_back(IdOf(a.list[me].user));
                     return json{{"status", "sent"}};
                 }));
    server_.Post(R"(/v1/users/friend_requests/([^/]+)/respond)",
                 onOtherUser([](Accounts&, size_t, size_t, const json& body) {
                     const bool accepted = body.is_object() && body.contains("respond_status") &&
                                           body["respond_status"].is_boolean() &&
                                           body["respond_status"].get<bool>();
                     return json{{"status", accepted ? "accepted" : "declined"}};
                 }));
    server_.Post(R"(/v1/users/friends/([^/]+)/remove)",
                 onOtherUser([](Accounts& a, size_t me, size_t other, const json&) {
                     json& friends = a.list[me].user["friends_list"];
                     const std::string id = IdOf(a.list[other].user);
                     friends.erase(std::remove(friends.begin(), friends.end(), id), friends.end());
                     return json{{"status", "removed"}};
                 }));

    // --- players ---
    auto playerList = [signedIn](bool (*keep)(const Accounts&, size_t i, const httplib::Request&)) {
        return signedIn([keep](const httplib::Request& req, httplib::Response& res, Accounts& a,
                               size_t, const json&) {
            json list = json::array();
            for (size_t i = 0; i < a.list.size(); ++i) {
                if (keep(a, i, req))
                    list.push_back(a.Public(a.list[i].player));
            }
            Reply(res, 200, list);
        });
    };
    server_.Get("/v1/players/me",
                signedIn([](const httplib::Request&, httplib::Response& res, Accounts& a, size_t me,
                            const json&) { Reply(res, 200, a.list[me].player); }));
    server_.Get("/v1/players",
                playerList([](const Accounts&, size_t, const httplib::Request&) { return true; }));
    server_.Get("/v1/players/user_ids",
                playerList([](const Accounts& a, size_t i, const httplib::Request& req) {
                    const auto ids = SplitIds(req.get_param_value("user_ids"));
                    return std::find(ids.begin(), ids.end(),
                                     a.list[i].player["user_id"].get<std::string>()) != ids.end();
                }));
    server_.Get("/v1/players/find",
                playerList([](const Accounts& a, size_t i, const httplib::Request& req) {
                    return a.list[i].player["name"].get<std::string>().find(
                               req.get_param_value("name")) != std::string::npos;
                }));
    server_.Get(R"(/v1/players/([^/]+)/transactions)",
                signedIn([](const httplib::Request& req, httplib::Response& res, Accounts& a,
                            size_t, const json&) {
                    if (!a.PlayerIndex(req.matches[1])) {
                        Reply(res, 404, {{"error", "no such player"}});
                        return;
                    }
                    Reply(res, 200,
                          json::array({{{"type", "credits"},
                                        {"amount", 500},
                                        {"reason_primary", "welcome"},
                                        {"created_at", "2026-12-01T00:00:00Z"}}}));
                }));
    server_.Get(R"(/v1/players/([^/]+))",
                signedIn([](const httplib::Request& req, httplib::Response& res, Accounts& a,
                            size_t, const json&) {
                    auto other = a.PlayerIndex(req.matches[1]);
                    if (!other) {
                        Reply(res, 404, {{"error", "no such player"}});
                        return;
                    }
                    Reply(res, 200, a.Public(a.list[*other].player));
                }));

    // A change to a player's values; the answer is the changed player record.
    using Change = std::function<std::optional<std::string>(json & player, const json& body)>;
    auto add = [](json& player, const std::string& field,
                  const json& amount) -> std::optional<std::string> {
        if (!amount.is_number())
            return "amount must be a number";
        if (!player.contains(field) || !player[field].is_number())
            return "unknown value type " + field;
        const auto whole = engine::JsonInteger<long long>(amount);
        const auto held = engine::JsonInteger<long long>(player[field]);
        if (whole && held) {
            long long sum = 0;
            if (__builtin_add_overflow(*held, *whole, &sum))
                return "amount out of range";
            player[field] = sum;
        } else {
            const auto real = engine::JsonReal<double>(amount);
            const auto current = engine::JsonReal<double>(player[field]);
            if (!real || !current || !std::isfinite(*current + *real))
                return "amount out of range";
            player[field] = *current + *real;
        }
        return std::nullopt;
    };
    // On the player named in the path.
    auto onPlayer = [signedIn](Change change) {
        return signedIn([change](const httplib::Request& req, httplib::Response& res, Accounts& a,
                                 size_t, const json& body) {
            auto target = a.PlayerIndex(req.matches[1]);
            if (!target) {
                Reply(res, 404, {{"error", "no such player"}});
                return;
            }
            if (auto error = change(a.list[*target].player, body)) {
                Reply(res, 400, {{"error", *error}});
                return;
            }
            Reply(res, 200, a.list[*target].player);
        });
    };
    // On the signed-in player.
    auto onMe = [signedIn](Change change) {
        return signedIn([change](const httplib::Request&, httplib::Response& res, Accounts& a,
                                 size_t me, const json& body) {
            if (auto error = change(a.list[me].player, body)) {
                Reply(res, 400, {{"error", *error}});
                return;
            }
            Reply(res, 200, a.list[me].player);
        });
    };
    auto member = [](const json& body, const char* name) {
        return body.is_object() && body.contains(name) ? body[name] : json();
    };
    server_.Post(R"(/v1/players/([^/]+)/value)", onPlayer([=](json& p, const json& body) {
                     return add(p, Text(body, "type"), member(body, "amount"));
                 }));
    server_.Post(R"(/v1/players/([^/]+)/temporary_value)", onPlayer([=](json& p, const json& body) {
                     return add(p, "temporary_" + Text(body, "type"), member(body, "amount"));
                 }));
    server_.Post(R"(/v1/players/([^/]+)/value/transfer)",
                 signedIn([=](const httplib::Request& req, httplib::Response& res, Accounts& a,
                              size_t me, const json& body) {
                     auto target = a.PlayerIndex(req.matches[1]);
                     if (!target) {
                         Reply(res, 404, {{"error", "no such player"}});
                         return;
                     }
                     const std::string type = Text(body, "type");
                     json amount = member(body, "amount");
                     json negative = amount.is_number() ? json(-amount.get<double>()) : amount;
                     if (amount.is_number_integer()) {
                         const auto n = engine::JsonInteger<long long>(amount);
                         if (!n || *n == std::numeric_limits<long long>::min()) {
                             Reply(res, 400, {{"error", "amount out of range"}});
                             return;
                         }
                         negative = -*n;
                     }
                     auto error = add(a.list[me].player, type, negative);
                     if (!error)
                         error = add(a.list[*target].player, type, amount);
                     if (error) {
                         Reply(res, 400, {{"error", *error}});
                         return;
                     }
                     Reply(res, 200, a.list[me].player);
                 }));
    auto setCustom = [](json& p, const json& keys,
                        const json& values) -> std::optional<std::string> {
        if (!keys.is_array() || !values.is_array() || keys.size() != values.size())
            return "custom_data_keys and the values must be lists of one length";
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!keys[i].is_string())
                return "custom_data_keys must be texts";
            p["custom_data"][keys[i].get<std::string>()] = values[i];
        }
        return std::nullopt;
    };
    server_.Post(R"(/v1/players/([^/]+)/custom_data/value)",
                 onPlayer([=](json& p, const json& body) {
                     return setCustom(p, json::array({member(body, "custom_data_key")}),
                                      json::array({member(body, "amount")}));
                 }));
    server_.Post(R"(/v1/players/([^/]+)/custom_data/values)",
                 onPlayer([=](json& p, const json& body) {
                     return setCustom(p, member(body, "custom_data_keys"), member(body, "amounts"));
                 }));
    server_.Post(R"(/v1/players/([^/]+)/custom_data/value/update)",
                 onPlayer([=](json& p, const json& body) {
                     return setCustom(p, json::array({member(body, "custom_data_key")}),
                                      json::array({member(body, "value")}));
                 }));
    server_.Post(R"(/v1/players/([^/]+)/custom_data/values/update)",
                 onPlayer([=](json& p, const json& body) {
                     return setCustom(p, member(body, "custom_data_keys"), member(body, "values"));
                 }));
    server_.Post(R"(/v1/players/([^/]+)/custom_data/array)",
                 onPlayer([=](json& p, const json& body) -> std::optional<std::string> {
                     const std::string key = Text(body, "custom_data_key");
                     if (key.empty())
                         return "custom_data_key is needed";
                     json& array = p["custom_data"][key];
                     if (!array.is_array())
                         array = json::array();
                     const json value = member(body, "value");
                     const bool remove = Text(body, "type") == "remove";
                     const bool present =
                         std::find(array.begin(), array.end(), value) != array.end();
                     if (remove)
                         array.erase(std::remove(array.begin(), array.end(), value), array.end());
                     else if (!present || member(body, "allow_duplicate") == json(true))
                         array.push_back(value);
                     return std::nullopt;
                 }));
    server_.Post("/v1/players/me/temporary_values/exchange",
                 onMe([=](json& p, const json& body) -> std::optional<std::string> {
                     const std::string type = Text(body, "type");
                     const std::string temporary = "temporary_" + type;
                     if (!p.contains(type) || !p.contains(temporary))
                         return "unknown value type " + type;
                     if (auto error = add(p, type, p[temporary]))
                         return error;
                     p[temporary] = 0;
                     return std::nullopt;
                 }));
    server_.Post("/v1/players/me/temporary_value/refund",
                 onMe([](json& p, const json&) -> std::optional<std::string> {
                     p["temporary_credits"] = 0;
                     p["temporary_gems"] = 0;
                     return std::nullopt;
                 }));
    server_.Post("/v1/players/nickname",
                 onMe([](json& p, const json& body) -> std::optional<std::string> {
                     const std::string nickname = Text(body, "nickname");
                     if (nickname.empty())
                         return "nickname is needed";
                     p["nickname"] = nickname;
                     return std::nullopt;
                 }));
    server_.Post("/v1/players/status",
                 onMe([](json& p, const json& body) -> std::optional<std::string> {
                     p["status_message"] = Text(body, "status_message");
                     return std::nullopt;
                 }));
    server_.Post(R"(/v1/players/report/([^/]+))",
                 signedIn([](const httplib::Request& req, httplib::Response& res, Accounts& a,
                             size_t, const json&) {
                     if (!a.PlayerIndex(req.matches[1])) {
                         Reply(res, 404, {{"error", "no such player"}});
                         return;
                     }
                     Reply(res, 200, {{"status", "reported"}});
                 }));
    server_.Post("/v1/players/me/ban",
                 onMe([=](json& p, const json& body) -> std::optional<std::string> {
                     p["is_banned"] = member(body, "banned") == json(true);
                     p["banned_reason"] = Text(body, "banned_reason");
                     return std::nullopt;
                 }));
    server_.Post("/v1/players/me/bank/values",
                 onMe([=](json& p, const json& body) -> std::optional<std::string> {
                     const std::string type = Text(body, "type");
                     const json amount = member(body, "amount");
                     const auto whole = engine::JsonInteger<long long>(amount);
                     if (!whole || *whole == std::numeric_limits<long long>::min())
                         return "amount must be a whole number in range";
                     const long long n = *whole;
                     const bool deposit = Text(body, "transaction_type") != "withdraw";
                     if (auto error = add(p, type, json(deposit ? -n : n)))
                         return error;
                     return add(p, "bank_" + type, json(deposit ? n : -n));
                 }));
    server_.Post("/v1/players/me/bank/password",
                 onMe([](json& p, const json& body) -> std::optional<std::string> {
                     const std::string pin = Text(body, "password");
                     if (pin.size() < 4)
                         return "the PIN needs 4 characters or more";
                     p["bank_password"] = pin;
                     return std::nullopt;
                 }));
}

}  // namespace tavik::platform_server
