#include "server_services/ov_user.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/json_input.h"
#include "server_core/ov_profile.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_platform_call.h"
#include "server_services/ov_records_io.h"
#include "server_services/ov_signed_in.h"

namespace Orvanta {

namespace {

using M = std::vector<std::string>;

constexpr auto GET = OV_HttpType::GET;
constexpr auto POST = OV_HttpType::POST;
// In the table below the D rows carry no handler, while the R and DS rows each name one that
// receives the reply.
constexpr auto D = OV_Delivery::Direct;
constexpr auto R = OV_Delivery::Reply;
constexpr auto DS = OV_Delivery::DirectThenStored;

// A user call: R calls hand their handler the caller's flag, DS calls true; the
// stopwatch ends after the handler, always.
OV_CallTable::Row Row(const char* name, OV_HttpType method, const char* path, M members,
                      OV_Delivery delivery, OV_ReplyHandler handler, const char* label,
                      bool bonusCredits = false) {
    OV_CallSpec row;
    row.method = method;
    row.path = path;
    row.members = std::move(members);
    row.bonusCredits = bonusCredits;
    row.delivery = delivery;
    row.handler = std::move(handler);
    // D rows also end up with True here, which has no effect on a handler because they have none;
    // only R rows let the caller's flag through.
    row.handlerFlag = delivery == R ? OV_HandlerFlag::Caller : OV_HandlerFlag::True;
    row.label = label;
    row.stopwatch = OV_StopwatchEnd::Always;
    return {name, std::move(row)};
}

const OV_CallTable& Calls() {
    const M& paging = OV_PagingMembers();
    const auto user = OV_PlatformCall::StoreUser;
    const auto both = OV_PlatformCall::StoreUserAndPlayer;
    const std::nullptr_t none = nullptr;
    // The copy keeps the shared paging list unchanged. "name" goes to the front, and FindUsers
    // puts its value at the front too, so both lists must change together.
    M find = paging;
    find.insert(find.begin(), "name");
    // Built once, on the first call, and shared by all requests afterwards. The first text of a
    // row is the key that the methods below pass to Run, so renaming one means renaming both. A
    // path with "{0}" belongs to a method that passes an id as the second argument; the other
    // methods pass an empty text there.
    static const OV_CallTable table({
        Row("GetUserInfo", GET, "/users/me", {}, DS, user, "Get User Info total time"),
        Row("GetUserWithPlayerInfo", GET, "/users/me/player", {}, DS, both,
            "GetUserWithPlayerInfo Total Time"),
        Row("GetUsers", GET, "/users", paging, D, none, "GetUsersInternal Total Time"),
        Row("FindUsers", GET, "/users/find", find, D, none, "FindUsersInternal Total Time"),
        Row("RegisterNewUser", POST, "/users/register",
            {"name", "username", "email", "password", "gender", "ph_no"}, D, none,
            "RegisterNewUserInternal Total Time", true),
        Row("RegisterNewUserWithPhone", POST, "/users/register/phone",
            {"name", "password", "gender", "ph_no"}, D, none,
            "RegisterNewUserWithPhoneInternal Total Time", true),
        Row("UpdatePhoneNumber", POST, "/users/phones", {"ph_no"}, R, user,
            "UpdatePhoneNumberInternal Total Time"),
        Row("GetBlockedUsers", GET, "/users/blocked_users", paging, D, none,
            "GetBlockedUsers Total Time"),
        Row("BlockUser", POST, "/users/blocked_users/{0}", {}, R, user, "BlockUser Total Time"),
        Row("RemoveBlockedUser", POST, "/users/blocked_users/{0}/remove", {}, R, user,
            "RemoveBlockUser Total Time"),
        Row("GetFriendRequests", GET, "/users/friend_requests", paging, D, none,
            "GetFriendRequests Total Time"),
        Row("GetFriends", GET, "/users/friends", paging, D, none, "GetFriends Total Time"),
        Row("SendFriendRequest", POST, "/users/friend_requests/{0}", {}, D, none,
            "SendFriendRequest Total Time"),
        Row("RespondFriendRequest", POST, "/users/friend_requests/{0}/respond", {"respond_status"},
            D, none, "ResponsdFriendRequest Total Time"),
        Row("RemoveFriend", POST, "/users/friends/{0}/remove", {}, D, none,
            "RemoveFriend Total Time"),
    });
    return table;
}

bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

OV_User::OV_User() = default;

// Inside a constructor the virtual call reaches OV_User::SetData and not an override in a class
// derived from this one, so such a class has to read its own members itself.
OV_User::OV_User(const JObject& data) {
    SetData(data);
}

void OV_User::SetData(const JObject& data) {
    // The base reads its part first. The fields assigned below are replaced and not merged, so a
    // shorter record given later does not keep the earlier friend or block list: a missing list
    // becomes an empty one.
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
    // Read from the fb_profile just assigned and not from `data`, so it has to stay after that
    // line; moved above it, it would take the cover of the previous record.
    cover = U::ParseHashtable(fb_profile, "cover");
    friends_list = records_io::TextList(data, "friends_list");
    blocks_list = records_io::TextList(data, "blocks_list");
}

bool OV_User::LoggedIn() {
    // Only presence counts. A stored user text that is not a JSON object still passes, so this can
    // be true while User() returns an empty record.
    return !OV_Profile::User().empty() && !OV_Profile::Player().empty() &&
           !OV_Profile::AccessToken().empty();
}

// Returns a separate copy, so changing it affects neither the store nor the shared record.
// OV_SignedIn::User() calls this to build that shared record when it holds none.
OV_User OV_User::User() {
    OV_User user;
    const std::string stored = OV_Profile::User();
    // Having no stored user is an ordinary state, so it is answered with the empty record before
    // StoredObject could log a warning about it.
    if (!stored.empty())
        user.SetData(records_io::StoredObject(stored, "user"));
    return user;
}

std::string OV_User::Locale() {
    // Goes through the store and not through the shared record, so each call parses the whole user
    // text again; keep the result when it is needed often.
    const std::string locale = User().locale;
    return locale.empty() ? "n/a" : locale;
}

std::vector<OV_User> OV_User::Friends() {
    std::vector<OV_User> friends;
    const std::string stored = OV_Profile::Friends();
    if (stored.empty())
        return friends;
    const JObject list = engine::ParseJson(stored, "the stored friend list");
    // Checked before the loop because iterating a JSON object would walk over its member values
    // and turn each of them into a friend.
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
    // The ids keep the order of the stored list, and duplicates in it stay duplicates.
    for (const OV_User& user : Friends())
        ids.push_back(user.my_id);
    return ids;
}

bool OV_User::IsFriend(const OV_User& user) {
    // Each call parses the stored list and builds a full record per friend just to compare ids. To
    // test many users, fetch FriendIDs() once and search that.
    return Holds(FriendIDs(), user.my_id);
}

bool OV_User::IsFriend(const std::string& userID) {
    // Searches a list already in memory, so it is cheap, but it can disagree with the record form
    // when the stored friend list and the user record were refreshed at different times.
    return Holds(OV_SignedIn::User()->friends_list, userID);
}

bool OV_User::IsBlocked(const OV_User& user) {
    // Unlike the two IsFriend forms, both IsBlocked forms share one source, so they agree for the
    // same id.
    return IsBlocked(user.my_id);
}

bool OV_User::IsBlocked(const std::string& userID) {
    return Holds(OV_SignedIn::User()->blocks_list, userID);
}

// --- calls ---

engine::Task<Request> OV_User::GetUserInfo(Callback cb, bool flag) {
    // This row hands its handler true whatever `flag` is; the argument still goes to Run with the
    // callback.
    return Calls().Run("GetUserInfo", "", {}, std::move(cb), flag);
}

engine::Task<Request> OV_User::GetUserWithPlayerInfo(Callback cb, bool flag) {
    return Calls().Run("GetUserWithPlayerInfo", "", {}, std::move(cb), flag);
}

engine::Task<Request> OV_User::GetUsers(std::string order_by, std::string order, int page_index,
                                        int count_per_page, std::string fields, Callback cb,
                                        bool flag) {
    // OV_Paging supplies the values for the members that OV_PagingMembers lists in the table. The
    // other paged requests here work the same way.
    return Calls().Run("GetUsers", "",
                       OV_Paging(order_by, order, page_index, count_per_page, fields),
                       std::move(cb), flag);
}

engine::Task<Request> OV_User::FindUsers(std::string name, std::string order_by, std::string order,
                                         int page_index, int count_per_page, std::string fields,
                                         Callback cb, bool flag) {
    // The paging values are made first and the name is then put in front, matching the row's
    // members: "name", then the paging members. Appending it instead would shift each value to the
    // wrong member.
    std::vector<TableValue> values = OV_Paging(order_by, order, page_index, count_per_page, fields);
    values.insert(values.begin(), std::move(name));
    return Calls().Run("FindUsers", "", std::move(values), std::move(cb), flag);
}

engine::Task<Request> OV_User::RegisterNewUser(std::string name, std::string username,
                                               std::string email, std::string password,
                                               std::string gender, std::string ph_no, Callback cb,
                                               bool flag) {
    // The values carry no names, so their order must match the row: name, username, email,
    // password, gender, ph_no. Swapping two of these texts still compiles but sends them under
    // each other's names.
    return Calls().Run("RegisterNewUser", "", {name, username, email, password, gender, ph_no},
                       std::move(cb), flag);
}

engine::Task<Request> OV_User::RegisterNewUserWithPhone(std::string name, std::string password,
                                                        std::string gender, std::string ph_no,
                                                        Callback cb, bool flag) {
    return Calls().Run("RegisterNewUserWithPhone", "", {name, password, gender, ph_no},
                       std::move(cb), flag);
}

engine::Task<Request> OV_User::UpdatePhoneNumber(std::string ph_no, Callback cb, bool flag) {
    return Calls().Run("UpdatePhoneNumber", "", {ph_no}, std::move(cb), flag);
}

engine::Task<Request> OV_User::GetBlockedUsers(std::string order_by, std::string order,
                                               int page_index, int count_per_page,
                                               std::string fields, Callback cb, bool flag) {
    return Calls().Run("GetBlockedUsers", "",
                       OV_Paging(order_by, order, page_index, count_per_page, fields),
                       std::move(cb), flag);
}

engine::Task<Request> OV_User::BlockUser(std::string user_id, Callback cb, bool flag) {
    // The id fills the "{0}" of the path, so the list of member values stays empty; for the id
    // "42" the path becomes "/users/blocked_users/42".
    return Calls().Run("BlockUser", std::move(user_id), {}, std::move(cb), flag);
}

engine::Task<Request> OV_User::RemoveBlockedUser(std::string user_id, Callback cb, bool flag) {
    return Calls().Run("RemoveBlockedUser", std::move(user_id), {}, std::move(cb), flag);
}

engine::Task<Request> OV_User::GetFriendRequests(std::string order_by, std::string order,
                                                 int page_index, int count_per_page,
                                                 std::string fields, Callback cb, bool flag) {
    return Calls().Run("GetFriendRequests", "",
                       OV_Paging(order_by, order, page_index, count_per_page, fields),
                       std::move(cb), flag);
}

engine::Task<Request> OV_User::GetFriends(std::string order_by, std::string order, int page_index,
                                          int count_per_page, std::string fields, Callback cb,
                                          bool flag) {
    return Calls().Run("GetFriends", "",
                       OV_Paging(order_by, order, page_index, count_per_page, fields),
                       std::move(cb), flag);
}

engine::Task<Request> OV_User::SendFriendRequest(std::string user_id, Callback cb, bool flag) {
    return Calls().Run("SendFriendRequest", std::move(user_id), {}, std::move(cb), flag);
}

engine::Task<Request> OV_User::RespondFriendRequest(std::string friend_request_id,
                                                    bool respond_status, Callback cb, bool flag) {
    // Takes the id of the request and not that of the user who sent it. The id goes into the path,
    // while the answer is the single value for "respond_status".
    return Calls().Run("RespondFriendRequest", std::move(friend_request_id), {respond_status},
                       std::move(cb), flag);
}

engine::Task<Request> OV_User::RemoveFriend(std::string user_id, Callback cb, bool flag) {
    return Calls().Run("RemoveFriend", std::move(user_id), {}, std::move(cb), flag);
}

}  // namespace Orvanta
