#pragma once
// The platform's player: the game-side account of a signed-in user, with its currency
// and item counters, item lists, pictures, clan and free-form custom data. The class is
// both the record (read from player replies and from the stored signed-in player) and
// the service of the player endpoints, each a thin face over the table-driven call.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "server_core/ov_resource.h"

namespace Orvanta {

// The fields are public and carry no checks. Changing one affects this object only; it sends
// nothing to the server and does not alter the stored player.
class OV_Player : public OV_Resource {
  public:
    OV_Player();
    // Explicit, so a JObject passed where a player is expected is a compile error and not a silent
    // conversion.
    explicit OV_Player(const JObject& data);

    // Separate from the id inherited from OV_Resource: toJson writes that one as `_id` and this
    // one as `user_id`.
    std::string user_id;
    // Decides the source of IconUrl: when it is not empty, `images` is not consulted.
    std::string fb_id;
    std::string player_id_from;
    std::string player_name_from;
    // Shown in preference to `name` by Name(); leave it empty to let `name` through.
    std::string nickname;
    std::string name;
    std::string email;
    std::string country_code;
    std::string role;
    std::string clan_id;
    std::string referral_code;
    std::string referee_code;
    std::string tournament_id;
    std::string clan_war_id;
    std::string status_message;
    std::string banned_reason;
    // The bank PIN as the server returns it; held in memory only, never stored.
    std::string bank_password;
    // The permanent, temporary and bank balances are three separate counters and nothing here adds
    // them up. HasEnoughCredits looks at this one only.
    int64_t credits = 0;
    int64_t temporary_credits = 0;
    int64_t bank_credits = 0;
    int64_t keys = 0;
    // Split like the credits into permanent, temporary and bank amounts, each read from its own
    // key.
    int64_t gems = 0;
    int64_t temporary_gems = 0;
    int64_t bank_gems = 0;
    int64_t money_points = 0;
    int64_t tickets = 0;
    int64_t win = 0;
    int64_t lost = 0;
    int64_t money = 0;
    bool is_guest = false;
    std::vector<std::string> avater_ids;
    std::vector<std::string> sellable_item_ids;
    std::vector<std::string> sticker_group_ids;
    // Starts as an empty object, as do the other JObject fields, so a getter called on a fresh
    // player still has an object to search. IconUrl looks for "profile_url_100" here.
    JObject images = JObject::object();
    JObject avater = JObject::object();
    JObject cover = JObject::object();
    // Free-form keys, among them the "badge_url" that BadgeUrl reads. It can be replaced on its
    // own through SetDataCustomData.
    JObject custom_data = JObject::object();
    JObject clan = JObject::object();
    bool is_banned = false;

    // Where a social-network user's profile picture is: "{0}" the id, "{1}" the size.
    static inline std::string profilePicturePattern =
        "https://graph.facebook.com/{0}/picture?type={1}";

    using OV_Resource::SetData;
    // Declaring this override would hide the base class's other SetData overloads; the using line
    // above keeps them callable on a player.
    void SetData(const JObject& data) override;
    // The base fields, then only the ids, the names, the role, the pictures and the
    // status message; every other field keeps its value.
    void SetDataMin(const JObject& data);
    // For replies where only the custom data matters: balances, names and ids stay as they were.
    void SetDataCustomData(const JObject& data);
    // A summary of ids, names and counters, not a full copy of the record.
    std::string toJson() const;
    std::string toJsonMinify() const;
    // True when `credits` is at least the given amount, so an exact match passes and so does 0 on
    // a fresh player.
    bool HasEnoughCredits(int credits_to_add) const;

    // The stored signed-in player, read again on every call (an empty player when none
    // is stored or the stored text is not a JSON object).
    static OV_Player Player();
    // Its id ("" when none is stored).
    static std::string ID();
    // The name to display: the nickname if there is one, otherwise `name`, which may itself be
    // empty.
    std::string Name() const;
    std::string BadgeUrl() const;
    // The social-network picture for `fb_id` (only a plain id is used), otherwise the
    // "profile_url_100" of `images`.
    std::string IconUrl() const;
    bool isVIP() const { return false; }

    // --- calls ---
    using Callback = RequestCallback;
    // The last two parameters are common to all the calls below and go to Run unchanged, under the
    // names `cb` and `flag` in the definitions. This reply goes through the player handler, so it
    // updates the stored player.
    static engine::Task<Request> GetPlayerInfo(Callback callbackFunction, bool bShowErrorToast);
    // Bypasses the player handler, so looking at somebody else leaves the stored player as it is.
    static engine::Task<Request> GetOtherPlayerInfo(std::string player_id,
                                                    Callback callbackFunction,
                                                    bool bShowErrorToast);
    // The five paging arguments recur in the other list calls. They are passed on as given, with
    // no range check on page_index or count_per_page here.
    static engine::Task<Request> GetPlayers(std::string order_by, std::string order, int page_index,
                                            int count_per_page, std::string fields,
                                            Callback callbackFunction, bool bShowErrorToast);
    // The result is paged as well, so a long list of ids may need more than one request to be read
    // in full.
    static engine::Task<Request> GetPlayersFromUserIDs(
        std::vector<std::string> user_ids, std::string order_by, std::string order, int page_index,
        int count_per_page, std::string fields, Callback callbackFunction, bool bShowErrorToast);
    static engine::Task<Request> FindPlayers(std::string name, std::string order_by,
                                             std::string order, int page_index, int count_per_page,
                                             std::string fields, Callback callbackFunction,
                                             bool bShowErrorToast);
    static engine::Task<Request> GetPlayerTransactions(std::string player_id, std::string order_by,
                                                       std::string order, int page_index,
                                                       int count_per_page, std::string fields,
                                                       Callback callbackFunction,
                                                       bool bShowErrorToast);
    // The reasons, note, type and amount recur in this order in the calls that follow. Four of the
    // five are strings, so the compiler will not catch two that are swapped.
    static engine::Task<Request> AddValues(std::string player_id, std::string reason_primary,
                                           std::string reason_secondary, std::string note,
                                           std::string type, TableValue amount,
                                           Callback callbackFunction, bool bShowErrorToast);
    static engine::Task<Request> AddTemprorayValues(std::string player_id,
                                                    std::string reason_primary,
                                                    std::string reason_secondary, std::string note,
                                                    std::string type, TableValue amount,
                                                    Callback callbackFunction,
                                                    bool bShowErrorToast);
    static engine::Task<Request> ExchangeTemprorayValues(
        std::string reason_primary, std::string reason_secondary, std::string note,
        std::string type, TableValue amount, Callback callbackFunction, bool bShowErrorToast);
    // The only one of the temporary-value calls without a type and an amount.
    static engine::Task<Request> RefundTemprorayValues(std::string reason_primary,
                                                       std::string reason_secondary,
                                                       std::string note, Callback callbackFunction,
                                                       bool bShowErrorToast);
    static engine::Task<Request> TransferValues(std::string player_to_id,
                                                std::string reason_primary,
                                                std::string reason_secondary, std::string note,
                                                std::string type, TableValue amount,
                                                Callback callbackFunction, bool bShowErrorToast);
    static engine::Task<Request> AddCustomData(std::string player_to_id, std::string reason_primary,
                                               std::string reason_secondary, std::string note,
                                               std::string custom_data_key, TableValue amount,
                                               Callback callbackFunction, bool bShowErrorToast);
    // Keys and values are two parallel lists. Their lengths are not compared here, so pass one
    // value for each key, in the same order.
    static engine::Task<Request> AddCustomDatasInBatch(
        std::string player_to_id, std::string reason_primary, std::string reason_secondary,
        std::string note, std::vector<std::string> custom_data_keys, std::vector<TableValue> values,
        Callback callbackFunction, bool bShowErrorToast);
    static engine::Task<Request> UpdateCustomData(std::string player_to_id,
                                                  std::string custom_data_key, TableValue val,
                                                  Callback callbackFunction, bool bShowErrorToast);
    // The same pairing of keys and values applies as in AddCustomDatasInBatch, but no reasons or
    // note are sent.
    static engine::Task<Request> UpdateCustomDatasInBatch(std::string player_to_id,
                                                          std::vector<std::string> custom_data_keys,
                                                          std::vector<TableValue> values,
                                                          Callback callbackFunction,
                                                          bool bShowErrorToast);
    // One call covers more than one array operation: `type` is a text passed through as it is, and
    // `allow_duplicate` travels with it as a bool.
    static engine::Task<Request> PushRemoveToCustomDataArray(
        std::string player_to_id, std::string reason_primary, std::string reason_secondary,
        std::string note, bool allow_duplicate, std::string type, std::string custom_data_key,
        TableValue val, Callback callbackFunction, bool bShowErrorToast);
    // Takes a type and an amount besides the new nickname, so one request carries both the change
    // of name and the value that goes with it.
    static engine::Task<Request> UpdateNickname(std::string nickname, std::string reason_primary,
                                                std::string reason_secondary, std::string note,
                                                std::string type, TableValue amount,
                                                Callback callbackFunction, bool bShowErrorToast);
    // Delivered to the caller first and stored afterwards, like PushRemoveToCustomDataArray; the
    // other calls that store the player use the plain reply delivery.
    static engine::Task<Request> UpdateStatusMessage(std::string status_message,
                                                     Callback callbackFunction,
                                                     bool bShowErrorToast);
    static engine::Task<Request> ReportOtherPlayer(std::string player_id, std::string type,
                                                   std::string message, Callback callbackFunction,
                                                   bool bShowErrorToast);
    // Has no player id parameter: the request concerns the signed-in player. `banned` is sent as a
    // bool, so the same call can carry either state.
    static engine::Task<Request> BanPlayer(bool banned, int num_hours, std::string banned_reason,
                                           Callback callbackFunction, bool bShowErrorToast);
    static engine::Task<Request> AddBankValues(std::string transaction_type, std::string type,
                                               TableValue amount, Callback callbackFunction,
                                               bool bShowErrorToast);
    // Sends the given text as the `password` member and checks neither its length nor its
    // characters beforehand.
    static engine::Task<Request> SetBankPIN(std::string password, Callback callbackFunction,
                                            bool bShowErrorToast);
};

}  // namespace Orvanta
