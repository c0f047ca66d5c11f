#include "server_services/ov_user.h"

#include <algorithm>
#include <map>

#include "engine/log.h"
#include "server_core/ov_profile.h"
#include "server_services/ov_platform_call.h"
#include "server_services/ov_records_io.h"
#include "server_services/ov_signed_in.h"

namespace Orvanta {

namespace {

using M = std::vector<std::string>;
const M kPaging = {"order_by", "order", "page_index", "count_per_page", "fields"};

constexpr auto GET = OV_HttpType::GET;
constexpr auto POST = OV_HttpType::POST;
constexpr auto D = OV_Delivery::Direct;
constexpr auto R = OV_Delivery::Reply;
constexpr auto DS = OV_Delivery::DirectThenStored;

struct Row {
    const char* name;
    OV_HttpType method;
    const char* path;
    M members;
    bool bonusCredits;
    OV_Delivery delivery;
    OV_ReplyHandler handler;
    const char* label;
};

// The user endpoints. R calls hand the handler the caller's flag, DS calls true; every
// stopwatch ends after the handler.
const std::vector<Row>& Rows() {
    const auto user = OV_PlatformCall::StoreUser;
    static const std::vector<Row> rows = {
        {"GetUserInfo", GET, "/users/me", {}, false, DS, user, "Get User Info total time"},
        {"GetUserWithPlayerInfo",
         GET,
         "/users/me/player",
         {},
         false,
         DS,
         OV_PlatformCall::StoreUserAndPlayer,
         "GetUserWithPlayerInfo Total Time"},
        {"GetUsers", GET, "/users", kPaging, false, D, nullptr, "GetUsersInternal Total Time"},
        {"FindUsers", GET, "/users/find",
         M{"name", "order_by", "order", "page_index", "count_per_page", "fields"}, false, D,
         nullptr, "FindUsersInternal Total Time"},
        {"RegisterNewUser",
         POST,
         "/users/register",
         {"name", "username", "email", "password", "gender", "ph_no"},
         true,
         D,
         nullptr,
         "RegisterNewUserInternal Total Time"},
        {"RegisterNewUserWithPhone",
         POST,
         "/users/register/phone",
         {"name", "password", "gender", "ph_no"},
         true,
         D,
         nullptr,
         "RegisterNewUserWithPhoneInternal Total Time"},
        {"UpdatePhoneNumber",
         POST,
         "/users/phones",
         {"ph_no"},
         false,
         R,
         user,
         "UpdatePhoneNumberInternal Total Time"},
        {"GetBlockedUsers", GET, "/users/blocked_users", kPaging, false, D, nullptr,
         "GetBlockedUsers Total Time"},
        {"BlockUser", POST, "/users/blocked_users/{0}", {}, false, R, user, "BlockUser Total Time"},
        {"RemoveBlockedUser",
         POST,
         "/users/blocked_users/{0}/remove",
         {},
         false,
         R,
         user,
         "RemoveBlockUser Total Time"},
        {"GetFriendRequests", GET, "/users/friend_requests", kPaging, false, D, nullptr,
         "GetFriendRequests Total Time"},
        {"GetFriends", GET, "/users/friends", kPaging, false, D, nullptr, "GetFriends Total Time"},
        {"SendFriendRequest",
         POST,
         "/users/friend_requests/{0}",
         {},
         false,
         D,
         nullptr,
         "SendFriendRequest Total Time"},
        {"RespondFriendRequest",
         POST,
         "/users/friend_requests/{0}/respond",
         {"respond_status"},
         false,
         D,
         nullptr,
         "ResponsdFriendRequest Total Time"},
        {"RemoveFriend",
         POST,
         "/users/friends/{0}/remove",
         {},
         false,
         D,
         nullptr,
         "RemoveFriend Total Time"},
    };
    return rows;
}

const OV_CallSpec& Spec(const std::string& name) {
    static const std::map<std::string, OV_CallSpec> specs = [] {
        std::map<std::string, OV_CallSpec> built;
        for (const Row& row : Rows()) {
            OV_CallSpec spec;
            spec.method = row.method;
            spec.path = row.path;
            spec.members = row.members;
            spec.bonusCredits = row.bonusCredits;
            spec.delivery = row.delivery;
            spec.handler = row.handler;
            spec.handlerFlag = row.delivery == R ? OV_HandlerFlag::Caller : OV_HandlerFlag::True;
            spec.label = row.label;
            spec.stopwatch = OV_StopwatchEnd::Always;
            built.emplace(row.name, std::move(spec));
        }
        return built;
    }();
    return specs.at(name);
}

engine::Task<Request> Call(const char* name, std::string id, std::vector<TableValue> values,
                           RequestCallback callback, bool flag) {
    return OV_PlatformCall::Run(Spec(name), std::move(id), std::move(values), std::move(callback),
                                flag);
}

std::vector<TableValue> Paging(std::string order_by, std::string order, int page_index,
                               int count_per_page, std::string fields) {
    return {std::move(order_by), std::move(order), page_index, count_per_page, std::move(fields)};
}

bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

OV_User::OV_User() = default;

OV_User::OV_User(const JObject& data) {
    SetData(data);
}

void OV_User::SetData(const JObject& data) {
    OV_Resource::SetData(data);
    using U = OV_Utility;
    player_id = U::ParseString(data, "player_id", false);
    country_code = U::ParseString(data, "country_code", false);
    platform = U::ParseString(data, "platform", false);
    locale = U::ParseString(data, "locale", false);
    gender = U::ParseString(data, "gender", false);
    username = U::ParseString(data, "username", false);
    name = U::ParseString(data, "name", false);
    email = U::ParseString(data, "email", false);
    fb_id = U::ParseString(data, "fb_id", false);
    ph_no = U::ParseString(data, "ph_no", false);
    ph_ooredoo = U::ParseString(data, "ph_ooredoo", false);
    ph_telenor = U::ParseString(data, "ph_telenor", false);
    ph_mpt = U::ParseString(data, "ph_mpt", false);
    ph_mytel = U::ParseString(data, "ph_mytel", false);
    images = U::ParseHashtable(data, "images");
    fb_profile = U::ParseHashtable(data, "fb_profile");
    cover = U::ParseHashtable(fb_profile, "cover");
    friends_list = records_io::TextList(data, "friends_list");
    blocks_list = records_io::TextList(data, "blocks_list");
}

bool OV_User::LoggedIn() {
    return !OV_Profile::User().empty() && !OV_Profile::Player().empty() &&
           !OV_Profile::AccessToken().empty();
}

OV_User OV_User::User() {
    OV_User user;
    const std::string stored = OV_Profile::User();
    if (!stored.empty())
        user.SetData(records_io::StoredObject(stored, "user"));
    return user;
}

std::string OV_User::Locale() {
    const std::string locale = User().locale;
    return locale.empty() ? "n/a" : locale;
}

std::vector<OV_User> OV_User::Friends() {
    std::vector<OV_User> friends;
    const std::string stored = OV_Profile::Friends();
    if (stored.empty())
        return friends;
    const JObject list = JObject::parse(stored, nullptr, false);
    if (!list.is_array()) {
        engine::Log::Warning("the stored friend list is not a JSON array; it reads as empty");
        return friends;
    }
    for (const JObject& item : list)
        friends.emplace_back(item);
    return friends;
}

std::vector<std::string> OV_User::FriendIDs() {
    std::vector<std::string> ids;
    for (const OV_User& user : Friends())
        ids.push_back(user.my_id);
    return ids;
}

bool OV_User::IsFriend(const OV_User& user) {
    return Holds(FriendIDs(), user.my_id);
}

bool OV_User::IsFriend(const std::string& userID) {
    return Holds(OV_SignedIn::User()->friends_list, userID);
}

bool OV_User::IsBlocked(const OV_User& user) {
    return IsBlocked(user.my_id);
}

bool OV_User::IsBlocked(const std::string& userID) {
    return Holds(OV_SignedIn::User()->blocks_list, userID);
}

// --- calls ---

engine::Task<Request> OV_User::GetUserInfo(Callback cb, bool flag) {
    return Call("GetUserInfo", "", {}, std::move(cb), flag);
}

engine::Task<Request> OV_User::GetUserWithPlayerInfo(Callback cb, bool flag) {
    return Call("GetUserWithPlayerInfo", "", {}, std::move(cb), flag);
}

engine::Task<Request> OV_User::GetUsers(std::string order_by, std::string order, int page_index,
                                        int count_per_page, std::string fields, Callback cb,
                                        bool flag) {
    return Call("GetUsers", "", Paging(order_by, order, page_index, count_per_page, fields),
                std::move(cb), flag);
}

engine::Task<Request> OV_User::FindUsers(std::string name, std::string order_by, std::string order,
                                         int page_index, int count_per_page, std::string fields,
                                         Callback cb, bool flag) {
    std::vector<TableValue> values = Paging(order_by, order, page_index, count_per_page, fields);
    values.insert(values.begin(), std::move(name));
    return Call("FindUsers", "", std::move(values), std::move(cb), flag);
}

engine::Task<Request> OV_User::RegisterNewUser(std::string name, std::string username,
                                               std::string email, std::string password,
                                               std::string gender, std::string ph_no, Callback cb,
                                               bool flag) {
    return Call("RegisterNewUser", "", {name, username, email, password, gender, ph_no},
                std::move(cb), flag);
}

engine::Task<Request> OV_User::RegisterNewUserWithPhone(std::string name, std::string password,
                                                        std::string gender, std::string ph_no,
                                                        Callback cb, bool flag) {
    return Call("RegisterNewUserWithPhone", "", {name, password, gender, ph_no}, std::move(cb),
                flag);
}

engine::Task<Request> OV_User::UpdatePhoneNumber(std::string ph_no, Callback cb, bool flag) {
    return Call("UpdatePhoneNumber", "", {ph_no}, std::move(cb), flag);
}

engine::Task<Request> OV_User::GetBlockedUsers(std::string order_by, std::string order,
                                               int page_index, int count_per_page,
                                               std::string fields, Callback cb, bool flag) {
    return Call("GetBlockedUsers", "", Paging(order_by, order, page_index, count_per_page, fields),
                std::move(cb), flag);
}

engine::Task<Request> OV_User::BlockUser(std::string user_id, Callback cb, bool flag) {
    return Call("BlockUser", std::move(user_id), {}, std::move(cb), flag);
}

engine::Task<Request> OV_User::RemoveBlockedUser(std::string user_id, Callback cb, bool flag) {
    return Call("RemoveBlockedUser", std::move(user_id), {}, std::move(cb), flag);
}

engine::Task<Request> OV_User::GetFriendRequests(std::string order_by, std::string order,
                                                 int page_index, int count_per_page,
                                                 std::string fields, Callback cb, bool flag) {
    return Call("GetFriendRequests", "",
                Paging(order_by, order, page_index, count_per_page, fields), std::move(cb), flag);
}

engine::Task<Request> OV_User::GetFriends(std::string order_by, std::string order, int page_index,
                                          int count_per_page, std::string fields, Callback cb,
                                          bool flag) {
    return Call("GetFriends", "", Paging(order_by, order, page_index, count_per_page, fields),
                std::move(cb), flag);
}

engine::Task<Request> OV_User::SendFriendRequest(std::string user_id, Callback cb, bool flag) {
    return Call("SendFriendRequest", std::move(user_id), {}, std::move(cb), flag);
}

engine::Task<Request> OV_User::RespondFriendRequest(std::string friend_request_id,
                                                    bool respond_status, Callback cb, bool flag) {
    return Call("RespondFriendRequest", std::move(friend_request_id), {respond_status},
                std::move(cb), flag);
}

engine::Task<Request> OV_User::RemoveFriend(std::string user_id, Callback cb, bool flag) {
    return Call("RemoveFriend", std::move(user_id), {}, std::move(cb), flag);
}

}  // namespace Orvanta
