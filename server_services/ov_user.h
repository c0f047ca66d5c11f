#pragma once
// The platform's user account: the person behind a player, with contact data, phone
// numbers per mobile operator, a social-network profile and lists of friends and
// blocked users. The class is both the record (read from sign-in answers, user replies
// and the stored signed-in user) with the signed-in and friend tests, and the service
// of the user endpoints, each a thin face over the table-driven call.

#include <string>
#include <vector>

#include "engine/core/task.h"
#include "server_services/ov_auth.h"

namespace Orvanta {

class OV_User : public OV_Auth {
  public:
    OV_User();
    explicit OV_User(const JObject& data);

    std::string player_id;
    std::string country_code;
    std::string platform;
    std::string locale;
    std::string gender;
    std::string profile_picture;
    std::string username;
    std::string name;
    std::string email;
    std::string fb_id;
    std::string ph_no;
    std::string ph_ooredoo;
    std::string ph_telenor;
    std::string ph_mpt;
    std::string ph_mytel;
    std::vector<std::string> friends_list;
    std::vector<std::string> blocks_list;
    JObject images = JObject::object();
    JObject fb_profile = JObject::object();
    JObject cover = JObject::object();

    using OV_Resource::SetData;
    void SetData(const JObject& data) override;

    // True only when the stored user record, the stored player record and the stored
    // access token are all non-empty (nothing is parsed).
    static bool LoggedIn();
    // The stored signed-in user, read again on every call (an empty user when none is
    // stored or the stored text is not a JSON object).
    static OV_User User();
    // `locale` of the stored user, "n/a" when it has none.
    static std::string Locale();
    // The stored friend list (empty when none is stored or it is not a JSON array).
    static std::vector<OV_User> Friends();
    static std::vector<std::string> FriendIDs();
    // The record form asks the stored friend list; the id form the signed-in user's
    // "friends_list".
    static bool IsFriend(const OV_User& user);
    static bool IsFriend(const std::string& userID);
    static bool IsBlocked(const OV_User& user);
    static bool IsBlocked(const std::string& userID);

    // --- calls ---
    using Callback = RequestCallback;
    static engine::Task<Request> GetUserInfo(Callback callbackFunction, bool bShowErrorToast);
    static engine::Task<Request> GetUserWithPlayerInfo(Callback callbackFunction,
                                                       bool bShowErrorToast);
    static engine::Task<Request> GetUsers(std::string order_by, std::string order, int page_index,
                                          int count_per_page, std::string fields,
                                          Callback callbackFunction, bool bShowErrorToast);
    static engine::Task<Request> FindUsers(std::string name, std::string order_by,
                                           std::string order, int page_index, int count_per_page,
                                           std::string fields, Callback callbackFunction,
                                           bool bShowErrorToast);
    static engine::Task<Request> RegisterNewUser(std::string name, std::string username,
                                                 std::string email, std::string password,
                                                 std::string gender, std::string ph_no,
                                                 Callback callbackFunction, bool bShowErrorToast);
    static engine::Task<Request> RegisterNewUserWithPhone(std::string name, std::string password,
                                                          std::string gender, std::string ph_no,
                                                          Callback callbackFunction,
                                                          bool bShowErrorToast);
    static engine::Task<Request> UpdatePhoneNumber(std::string ph_no, Callback callbackFunction,
                                                   bool bShowErrorToast);
    static engine::Task<Request> GetBlockedUsers(std::string order_by, std::string order,
                                                 int page_index, int count_per_page,
                                                 std::string fields, Callback callbackFunction,
                                                 bool bShowErrorToast);
    static engine::Task<Request> BlockUser(std::string user_id, Callback callbackFunction,
                                           bool bShowErrorToast);
    static engine::Task<Request> RemoveBlockedUser(std::string user_id, Callback callbackFunction,
                                                   bool bShowErrorToast);
    static engine::Task<Request> GetFriendRequests(std::string order_by, std::string order,
                                                   int page_index, int count_per_page,
                                                   std::string fields, Callback callbackFunction,
                                                   bool bShowErrorToast);
    static engine::Task<Request> GetFriends(std::string order_by, std::string order, int page_index,
                                            int count_per_page, std::string fields,
                                            Callback callbackFunction, bool bShowErrorToast);
    static engine::Task<Request> SendFriendRequest(std::string user_id, Callback callbackFunction,
                                                   bool bShowErrorToast);
    static engine::Task<Request> RespondFriendRequest(std::string friend_request_id,
                                                      bool respond_status,
                                                      Callback callbackFunction,
                                                      bool bShowErrorToast);
    static engine::Task<Request> RemoveFriend(std::string user_id, Callback callbackFunction,
                                              bool bShowErrorToast);
};

}  // namespace Orvanta
