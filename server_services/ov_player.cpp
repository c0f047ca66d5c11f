#include "server_services/ov_player.h"

#include "engine/core/log.h"
#include "server_core/ov_extensions.h"
#include "server_core/ov_profile.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_platform_call.h"
#include "server_services/ov_records_io.h"

namespace Orvanta {

namespace {

using M = std::vector<std::string>;
// Member names shared by several value calls, in the order their methods pass the values.
// Reordering them would send values under the wrong names in each row that uses the list,
// including UpdateNickname, which puts its own member in front.
const M kValue = {"reason_primary", "reason_secondary", "note", "type", "amount"};

// Joins two name lists into a new one. `first` is taken by value, so the append never touches the
// caller's list, and the shared list passed as `rest` is only read. Then({"nickname"}, kValue)
// gives six names with nickname at index 0.
M Then(M first, const M& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

constexpr auto GET = OV_HttpType::GET;
constexpr auto POST = OV_HttpType::POST;
// Used for calls whose reply is about another player, a page of entries or a report, not the
// signed-in player's own record.
constexpr auto D = OV_Delivery::Direct;
constexpr auto R = OV_Delivery::Reply;
constexpr auto DS = OV_Delivery::DirectThenStored;

// A player call: the replies of R and DS calls are the player record itself, stored
// through the player handler; the stopwatch ends only while the detailed request
// profiler is on, for a DS call before the store.
OV_CallTable::Row Row(const std::string& name, OV_HttpType method, const char* path, M members,
                      OV_Delivery delivery, std::string label = "") {
    OV_CallSpec row;
    row.method = method;
    row.path = path;
    row.members = std::move(members);
    row.delivery = delivery;
    // A D reply can describe somebody else, so giving those rows StorePlayer would put that data
    // in the place of the signed-in player.
    if (delivery != D)
        row.handler = OV_PlatformCall::StorePlayer;
    row.handlerFlag = OV_HandlerFlag::False;
    // A row without its own label gets one made from its name, so AddValues becomes "AddValues
    // Total Time". GetPlayerInfo is the one row that passes a label.
    row.label = label.empty() ? name + " Total Time" : std::move(label);
    row.stopwatch =
        delivery == DS ? OV_StopwatchEnd::WhenDetailedBeforeStoring : OV_StopwatchEnd::WhenDetailed;
    // The name is the lookup key, and the methods below repeat it as a plain string. A respelling
    // must be made in both places, because the compiler cannot notice a mismatch.
    return {name, std::move(row)};
}

// Builds the table on the first call and returns the same object afterwards. A function-local
// static is initialised once even if two threads arrive together, and it keeps the table from
// depending on the order in which other files' globals are set up.
const OV_CallTable& Calls() {
    const M& paging = OV_PagingMembers();
    // A {0} in a path stands for the id a method passes as Run's second argument; rows without {0}
    // are run with an empty id. Each member list needs as many names as its method passes values,
    // in the same order. PushRemoveToCustomDataArray, for example, has seven names and its method
    // sends seven values, with allow_duplicate fourth in both.
    static const OV_CallTable table({
        Row("GetPlayerInfo", GET, "/players/me", {}, R, "GetPlayerInfoInternal Total Time"),
        Row("GetOtherPlayerInfo", GET, "/players/{0}", {}, D),
        Row("GetPlayers", GET, "/players", paging, D),
        Row("GetPlayersFromUserIDs", GET, "/players/user_ids", Then({"user_ids"}, paging), D),
        Row("FindPlayers", GET, "/players/find", Then({"name"}, paging), D),
        Row("GetPlayerTransactions", GET, "/players/{0}/transactions", paging, D),
        Row("AddValues", POST, "/players/{0}/value", kValue, R),
        Row("AddTemprorayValues", POST, "/players/{0}/temporary_value", kValue, R),
        Row("ExchangeTemprorayValues", POST, "/players/me/temporary_values/exchange", kValue, R),
        Row("RefundTemprorayValues", POST, "/players/me/temporary_value/refund",
            {"reason_primary", "reason_secondary", "note"}, R),
        Row("TransferValues", POST, "/players/{0}/value/transfer", kValue, R),
        Row("AddCustomData", POST, "/players/{0}/custom_data/value",
            {"reason_primary", "reason_secondary", "note", "custom_data_key", "amount"}, R),
        Row("AddCustomDatasInBatch", POST, "/players/{0}/custom_data/values",
            {"reason_primary", "reason_secondary", "note", "custom_data_keys", "amounts"}, R),
        Row("UpdateCustomData", POST, "/players/{0}/custom_data/value/update",
            {"custom_data_key", "value"}, R),
        Row("UpdateCustomDatasInBatch", POST, "/players/{0}/custom_data/values/update",
            {"custom_data_keys", "values"}, R),
        Row("PushRemoveToCustomDataArray", POST, "/players/{0}/custom_data/array",
            {"reason_primary", "reason_secondary", "note", "allow_duplicate", "type",
             "custom_data_key", "value"},
            DS),
        Row("UpdateNickname", POST, "/players/nickname", Then({"nickname"}, kValue), R),
        Row("UpdateStatusMessage", POST, "/players/status", {"status_message"}, DS),
        Row("ReportOtherPlayer", POST, "/players/report/{0}", {"type", "message"}, D),
        Row("BanPlayer", POST, "/players/me/ban", {"banned", "num_hours", "banned_reason"}, R),
        Row("AddBankValues", POST, "/players/me/bank/values",
            {"transaction_type", "type", "amount"}, R),
        Row("SetBankPIN", POST, "/players/me/bank/password", {"password"}, R),
    });
    return table;
}

// Does for values what Then does for names: a row built with Then({"name"}, paging) needs its
// values built with Prefixed(name, OV_Paging(...)), so that the search text and its name both sit
// at index 0. `rest` is a by-value copy, so inserting at its front affects nobody else.
std::vector<TableValue> Prefixed(TableValue first, std::vector<TableValue> rest) {
    rest.insert(rest.begin(), std::move(first));
    return rest;
}

}  // namespace

OV_Player::OV_Player() = default;

// During construction the virtual call resolves to OV_Player's own SetData, even when a class
// derived from this one is being built. Such a class has to read its extra fields in its own
// constructor.
OV_Player::OV_Player(const JObject& data) {
    SetData(data);
}

// Reads the full record. Each assignment is unconditional, so a field whose key is absent does not
// keep its old value but takes what the parser returns for it. For a partial record use SetDataMin
// or SetDataCustomData, which leave the balances alone.
void OV_Player::SetData(const JObject& data) {
    // The base fields, the ids, names, role, pictures and status message first.
    SetDataMin(data);
    using U = OV_Utility;
    clan_id = U::ParseString(data, "clan_id", false);
    credits = U::ParseCounter(data, "credits");
    temporary_credits = U::ParseCounter(data, "temporary_credits");
    bank_credits = U::ParseCounter(data, "bank_credits");
    gems = U::ParseCounter(data, "gems");
    temporary_gems = U::ParseCounter(data, "temporary_gems");
    bank_gems = U::ParseCounter(data, "bank_gems");
    keys = U::ParseCounter(data, "keys");
    tickets = U::ParseCounter(data, "tickets");
    money_points = U::ParseCounter(data, "money_points");
    money = U::ParseCounter(data, "money");
    // The key strings have to match the record letter by letter, this spelling included; changing
    // one here alone would make the lookup miss.
    avater_ids = records_io::TextList(data, "avater_ids");
    sellable_item_ids = records_io::TextList(data, "sellable_item_ids");
    sticker_group_ids = records_io::TextList(data, "sticker_group_ids");
    custom_data = U::ParseHashtable(data, "custom_data");
    avater = U::ParseHashtable(data, "avater");
    clan = U::ParseHashtable(data, "clan");
    is_banned = U::ParseBool(data, "is_banned");
    is_guest = U::ParseBool(data, "is_guest");
    bank_password = U::ParseString(data, "bank_password", false);
    referral_code = U::ParseString(data, "referral_code", false);
    referee_code = U::ParseString(data, "referee_code", false);
    tournament_id = U::ParseString(data, "tournament_id", false);
    clan_war_id = U::ParseString(data, "clan_war_id", false);
    banned_reason = U::ParseString(data, "banned_reason", false);
}

// Serves both as the first step of SetData and as an entry of its own for short records. A field
// added here is therefore read on both paths, while one added to SetData is read only from full
// records.
void OV_Player::SetDataMin(const JObject& data) {
    // The qualified name matters: SetData is virtual and OV_Player::SetData calls this method, so
    // an unqualified call would come straight back here and recurse without end.
    OV_Resource::SetData(data);
    using U = OV_Utility;
    user_id = U::ParseString(data, "user_id", false);
    fb_id = U::ParseString(data, "fb_id", false);
    name = U::ParseString(data, "name", false);
    nickname = U::ParseString(data, "nickname", false);
    role = U::ParseString(data, "role", false);
    images = U::ParseHashtable(data, "images");
    status_message = U::ParseString(data, "status_message", false);
}

// Assigns the whole object, so keys held before the call are not merged with the new ones. `data`
// is the enclosing record with a "custom_data" key, not the custom data itself.
void OV_Player::SetDataCustomData(const JObject& data) {
    custom_data = OV_Utility::ParseHashtable(data, "custom_data");
}

// Writes the ids, the names and the counters only. The role, lists, pictures, clan, custom data
// and ban fields are left out, so the text cannot stand in for the full record when passed back to
// SetData.
std::string OV_Player::toJson() const {
    Table table{{"_id", my_id},
                {"user_id", user_id},
                {"fb_id", fb_id},
                {"name", name},
                {"nickname", nickname},
                {"credits", credits},
                {"temporary_credits", temporary_credits},
                {"bank_credits", bank_credits},
                {"gems", gems},
                {"temporary_gems", temporary_gems},
                {"bank_gems", bank_gems},
                {"keys", keys},
                {"money_points", money_points},
                {"tickets", tickets},
                {"money", money}};
    return OV_Extensions::toJson(table);
}

// The same first five entries as toJson without the counters, for uses that only need to identify
// the player. The id inherited from the base goes out as `_id`, apart from user_id.
std::string OV_Player::toJsonMinify() const {
    Table table{{"_id", my_id},
                {"user_id", user_id},
                {"fb_id", fb_id},
                {"name", name},
                {"nickname", nickname}};
    return OV_Extensions::toJson(table);
}

bool OV_Player::HasEnoughCredits(int credits_to_add) const {
    // Only `credits` counts. With credits 50 and temporary_credits 100, asking for 60 gives false,
    // and asking for exactly 50 gives true. The int is widened to the counter's 64 bits, so the
    // comparison loses nothing.
    return credits >= static_cast<int64_t>(credits_to_add);
}

// Returns a separate object, so changing its fields writes nothing back to the profile. Each call
// parses the text again; code that needs several fields should keep the result rather than call
// this repeatedly.
OV_Player OV_Player::Player() {
    OV_Player player;
    const std::string stored = OV_Profile::Player();
    // With no stored text SetData is skipped, and the result keeps the defaults from the header:
    // zero counters, empty texts and false flags.
    if (!stored.empty())
        player.SetData(records_io::StoredObject(stored, "player"));
    return player;
}

// Takes the id straight from the parsed JSON without filling a whole player, which makes it the
// lighter choice when only the id is needed.
std::string OV_Player::ID() {
    const std::string stored = OV_Profile::Player();
    if (stored.empty())
        return "";
    return RecordId(records_io::StoredObject(stored, "player"));
}

// The nickname wins whenever it is set. With nickname "" and name "Ann" the result is "Ann"; with
// both empty it is "".
std::string OV_Player::Name() const {
    return nickname.empty() ? name : nickname;
}

// The badge has no field of its own. It is looked up in custom_data on each call, so it follows
// SetDataCustomData at once.
std::string OV_Player::BadgeUrl() const {
    return OV_Utility::ParseString(custom_data, "badge_url", false);
}

std::string OV_Player::IconUrl() const {
    // The `images` entry is used only when there is no fb_id at all. An fb_id that is present but
    // not plain ends in "" below and does not fall back to `images`.
    if (fb_id.empty())
        return OV_Utility::ParseString(images, "profile_url_100", false);
    // The id goes into an address: only a plain id is used.
    if (!IsPlainId(fb_id))
        return "";
    // The list order matches the pattern's placeholders: fb_id goes into {0} and "large" into {1}.
    // For the id 123 the address holds 123 before /picture and ends in type=large.
    return records_io::Formatted(profilePicturePattern, {fb_id, "large"});
}

// --- calls ---

engine::Task<Request> OV_Player::GetPlayerInfo(Callback cb, bool flag) {
    // The empty id and empty value list fit the row, whose path is fixed and which has no members.
    // Nothing is awaited here or in the other calls: the task from Run goes straight back to the
    // caller.
    return Calls().Run("GetPlayerInfo", "", {}, std::move(cb), flag);
}

// The id takes the place that `me` has in the GetPlayerInfo path, so it must not be empty if the
// path is to name a player.
engine::Task<Request> OV_Player::GetOtherPlayerInfo(std::string player_id, Callback cb, bool flag) {
    return Calls().Run("GetOtherPlayerInfo", std::move(player_id), {}, std::move(cb), flag);
}

engine::Task<Request> OV_Player::GetPlayers(std::string order_by, std::string order, int page_index,
                                            int count_per_page, std::string fields, Callback cb,
                                            bool flag) {
    // The row takes its names from OV_PagingMembers, so OV_Paging has to yield its values in that
    // same order.
    return Calls().Run("GetPlayers", "",
                       OV_Paging(order_by, order, page_index, count_per_page, fields),
                       std::move(cb), flag);
}

engine::Task<Request> OV_Player::GetPlayersFromUserIDs(std::vector<std::string> user_ids,
                                                       std::string order_by, std::string order,
                                                       int page_index, int count_per_page,
                                                       std::string fields, Callback cb, bool flag) {
    // Wrapping the ids in one ArrayList makes them a single value. Three ids still fill only the
    // `user_ids` slot, and the paging values after them stay lined up with their names.
    ArrayList ids(user_ids.begin(), user_ids.end());
    return Calls().Run("GetPlayersFromUserIDs", "",
                       Prefixed(TableValue(std::move(ids)),
                                OV_Paging(order_by, order, page_index, count_per_page, fields)),
                       std::move(cb), flag);
}

// The method is static, so `name` here is the search text and not the record's field of the same
// name.
engine::Task<Request> OV_Player::FindPlayers(std::string name, std::string order_by,
                                             std::string order, int page_index, int count_per_page,
                                             std::string fields, Callback cb, bool flag) {
    return Calls().Run(
        "FindPlayers", "",
        Prefixed(name, OV_Paging(order_by, order, page_index, count_per_page, fields)),
        std::move(cb), flag);
}

// The id goes into the path and not into the value list, which holds paging values only.
engine::Task<Request> OV_Player::GetPlayerTransactions(std::string player_id, std::string order_by,
                                                       std::string order, int page_index,
                                                       int count_per_page, std::string fields,
                                                       Callback cb, bool flag) {
    return Calls().Run("GetPlayerTransactions", std::move(player_id),
                       OV_Paging(order_by, order, page_index, count_per_page, fields),
                       std::move(cb), flag);
}

// `amount` is a TableValue, so the caller chooses how the number is represented. It comes last in
// the list to match the end of kValue.
engine::Task<Request> OV_Player::AddValues(std::string player_id, std::string reason_primary,
                                           std::string reason_secondary, std::string note,
                                           std::string type, TableValue amount, Callback cb,
                                           bool flag) {
    return Calls().Run("AddValues", std::move(player_id),
                       {reason_primary, reason_secondary, note, type, std::move(amount)},
                       std::move(cb), flag);
}

// Takes the same values as AddValues and differs only in the row it names, and so in the path.
engine::Task<Request> OV_Player::AddTemprorayValues(std::string player_id,
                                                    std::string reason_primary,
                                                    std::string reason_secondary, std::string note,
                                                    std::string type, TableValue amount,
                                                    Callback cb, bool flag) {
    return Calls().Run("AddTemprorayValues", std::move(player_id),
                       {reason_primary, reason_secondary, note, type, std::move(amount)},
                       std::move(cb), flag);
}

// Takes no player id because the row's path is fixed to `me`.
engine::Task<Request> OV_Player::ExchangeTemprorayValues(std::string reason_primary,
                                                         std::string reason_secondary,
                                                         std::string note, std::string type,
                                                         TableValue amount, Callback cb,
                                                         bool flag) {
    return Calls().Run("ExchangeTemprorayValues", "",
                       {reason_primary, reason_secondary, note, type, std::move(amount)},
                       std::move(cb), flag);
}

// Sends the reasons and the note but no type or amount, so a caller cannot ask for part of a
// balance through this call.
engine::Task<Request> OV_Player::RefundTemprorayValues(std::string reason_primary,
                                                       std::string reason_secondary,
                                                       std::string note, Callback cb, bool flag) {
    return Calls().Run("RefundTemprorayValues", "", {reason_primary, reason_secondary, note},
                       std::move(cb), flag);
}

// The id in the path is that of the player named as the target; the values do not say who is
// sending.
engine::Task<Request> OV_Player::TransferValues(std::string player_to_id,
                                                std::string reason_primary,
                                                std::string reason_secondary, std::string note,
                                                std::string type, TableValue amount, Callback cb,
                                                bool flag) {
    return Calls().Run("TransferValues", std::move(player_to_id),
                       {reason_primary, reason_secondary, note, type, std::move(amount)},
                       std::move(cb), flag);
}

// The number is sent as `amount` beside the reasons and note, unlike UpdateCustomData, which sends
// it as `value` with the key alone.
engine::Task<Request> OV_Player::AddCustomData(std::string player_to_id, std::string reason_primary,
                                               std::string reason_secondary, std::string note,
                                               std::string custom_data_key, TableValue amount,
                                               Callback cb, bool flag) {
    return Calls().Run("AddCustomData", std::move(player_to_id),
                       {reason_primary, reason_secondary, note, custom_data_key, std::move(amount)},
                       std::move(cb), flag);
}

engine::Task<Request> OV_Player::AddCustomDatasInBatch(
    std::string player_to_id, std::string reason_primary, std::string reason_secondary,
    std::string note, std::vector<std::string> custom_data_keys, std::vector<TableValue> values,
    Callback cb, bool flag) {
    // Five values leave here, not one per key: the fourth is the list of keys and the fifth the
    // list of amounts. The `values` argument is sent under the name `amounts`.
    return Calls().Run(
        "AddCustomDatasInBatch", std::move(player_to_id),
        {reason_primary, reason_secondary, note,
         ArrayList(custom_data_keys.begin(), custom_data_keys.end()), ArrayList(std::move(values))},
        std::move(cb), flag);
}

engine::Task<Request> OV_Player::UpdateCustomData(std::string player_to_id,
                                                  std::string custom_data_key, TableValue val,
                                                  Callback cb, bool flag) {
    return Calls().Run("UpdateCustomData", std::move(player_to_id),
                       {custom_data_key, std::move(val)}, std::move(cb), flag);
}

engine::Task<Request> OV_Player::UpdateCustomDatasInBatch(std::string player_to_id,
                                                          std::vector<std::string> custom_data_keys,
                                                          std::vector<TableValue> values,
                                                          Callback cb, bool flag) {
    // Two lists fill the two slots of the row. Here the second one is sent as `values`, not as
    // `amounts` as in AddCustomDatasInBatch.
    return Calls().Run(
        "UpdateCustomDatasInBatch", std::move(player_to_id),
        {ArrayList(custom_data_keys.begin(), custom_data_keys.end()), ArrayList(std::move(values))},
        std::move(cb), flag);
}

engine::Task<Request> OV_Player::PushRemoveToCustomDataArray(
    std::string player_to_id, std::string reason_primary, std::string reason_secondary,
    std::string note, bool allow_duplicate, std::string type, std::string custom_data_key,
    TableValue val, Callback cb, bool flag) {
    // The bool sits between the note and the type, as in the row. Several neighbours are plain
    // strings, so swapping two of them would compile and send them under each other's names.
    return Calls().Run("PushRemoveToCustomDataArray", std::move(player_to_id),
                       {reason_primary, reason_secondary, note, allow_duplicate, type,
                        custom_data_key, std::move(val)},
                       std::move(cb), flag);
}

engine::Task<Request> OV_Player::UpdateNickname(std::string nickname, std::string reason_primary,
                                                std::string reason_secondary, std::string note,
                                                std::string type, TableValue amount, Callback cb,
                                                bool flag) {
    // The nickname comes before the five kValue entries because the row was built with the
    // nickname in front.
    return Calls().Run("UpdateNickname", "",
                       {nickname, reason_primary, reason_secondary, note, type, std::move(amount)},
                       std::move(cb), flag);
}

engine::Task<Request> OV_Player::UpdateStatusMessage(std::string status_message, Callback cb,
                                                     bool flag) {
    return Calls().Run("UpdateStatusMessage", "", {status_message}, std::move(cb), flag);
}

engine::Task<Request> OV_Player::ReportOtherPlayer(std::string player_id, std::string type,
                                                   std::string message, Callback cb, bool flag) {
    // A D row, so the reply to a report never reaches the player handler.
    return Calls().Run("ReportOtherPlayer", std::move(player_id), {type, message}, std::move(cb),
                       flag);
}

engine::Task<Request> OV_Player::BanPlayer(bool banned, int num_hours, std::string banned_reason,
                                           Callback cb, bool flag) {
    // The list mixes types: banned true, 24 hours and "spam" go out as a bool, an int and a text.
    // No id is taken, since the path is fixed to `me`.
    return Calls().Run("BanPlayer", "", {banned, num_hours, banned_reason}, std::move(cb), flag);
}

engine::Task<Request> OV_Player::AddBankValues(std::string transaction_type, std::string type,
                                               TableValue amount, Callback cb, bool flag) {
    // transaction_type precedes type, as in the row. Both are strings, so the order is the only
    // thing that tells them apart.
    return Calls().Run("AddBankValues", "", {transaction_type, type, std::move(amount)},
                       std::move(cb), flag);
}

engine::Task<Request> OV_Player::SetBankPIN(std::string password, Callback cb, bool flag) {
    return Calls().Run("SetBankPIN", "", {password}, std::move(cb), flag);
}

}  // namespace Orvanta
