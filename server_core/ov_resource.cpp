#include "server_core/ov_resource.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/json_input.h"
#include "engine/platform/preferences.h"
#include "myanmar_text/ventext.h"
#include "server_core/ov_config.h"
#include "server_core/ov_events.h"
#include "server_core/ov_extensions.h"
#include "server_core/ov_native_wrapper.h"
#include "server_core/ov_profile.h"
#include "server_core/ov_profiler.h"
#include "server_core/ov_utility.h"

namespace Orvanta {

namespace {

// The key of the stored interface language (shared with the application's profile).
constexpr const char* kLanguageKey = "Language";

// Ticks of 100 ns from 00:00 of 1 January of year 1 to the Unix epoch.
constexpr int64_t kEpochTicks = 621355968000000000LL;

// Casting a double outside the int32 range is undefined in C++, so the value is clamped first: 3e9
// gives 2147483647, while -2.7 simply becomes -2. NaN needs its own test because it fails both
// range comparisons.
int32_t TruncateToInt32(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The nine headers in their order, each value computed now.
std::vector<std::pair<std::string, std::string>> CommonHeaders() {
    // The token and the seed can differ from one call to the next, so a table kept for a later
    // request carries old values.
    return {
        {"Content-Type", "application/json"},
        {"x-auth-token", OV_Profile::AccessToken()},
        {"app_id", OV_Resource::AppID()},
        {"app_key", OV_Resource::AppKey()},
        {"device_id", OV_Config::DeviceID()},
        {"platform", OV_Config::Platform()},
        {"country_code", OV_NativeWrapper::NetworkCountryISO()},
        {"bundle_code",
         std::to_string(TruncateToInt32(OV_NativeWrapper::GetCurAppBundleVersion()))},
        {"random_seed", std::to_string(OV_Resource::RandomSeed(OV_Utility::Now()))},
    };
}

std::string Shaped(const std::string& text) {
    return Quenlith::Ventext::Ventext::processText(
        std::string_view(text), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, true);
}

bool Details() {
    return RequestProfiling::enableDetailsRequestProfiler;
}

// The member when the reply holds it as an object.
bool HasObjectMember(const JObject& data, const char* name) {
    // The contains test must come before the lookup, since operator[] on a const JSON object
    // requires the key to exist.
    return data.is_object() && data.contains(name) && data[name].is_object();
}

}  // namespace

OV_Resource::OV_Resource() = default;

// --- headers ---

void OV_Resource::AddDefaultHeaders(Table& headers) {
    // A caller that wants its own value under one of these names has to set it after this call.
    for (auto& [name, value] : CommonHeaders())
        headers.Set(name, value);
}

void OV_Resource::AddAppDetails(Table& headers) {
    for (auto& [name, value] : CommonHeaders()) {
        // Headers go in one at a time, so a throw at "app_id" leaves "Content-Type" and
        // "x-auth-token" already added.
        if (headers.Contains(name))
            throw std::invalid_argument("the header \"" + name + "\" is already in the table");
        headers.Set(name, value);
    }
}

void OV_Resource::AddOneTimeToken(Table&, std::string_view) {}

std::string OV_Resource::AppID() {
    const OV_Config* config = OV_Config::instance();
    return config ? config->CredentialsInForce().AppID : "";
}

std::string OV_Resource::AppKey() {
    const OV_Config* config = OV_Config::instance();
    return config ? config->CredentialsInForce().AppKey : "";
}

int64_t OV_Resource::RandomSeed(DateTime now) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    // The halving is integer division, so two neighbouring ticks can share a seed: 0 and 1 ticks
    // after the Unix epoch both give 310677984000000000.
    const int64_t ticks =
        std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count() + kEpochTicks;
    return ticks / 2;
}

Request OV_Resource::EmptyWebRequest() {
    return std::make_shared<engine::WebRequest>();
}

// --- parsers ---

JObject OV_Resource::LoadJObject(std::string_view strContent) {
    return OV_Utility::LoadJObject(strContent);
}

JObject OV_Resource::LoadJArray(std::string_view strContent) {
    JObject parsed = engine::ParseJson(strContent, "a server reply");
    // JSON of another kind, such as {"a":1}, becomes an empty array, so callers can loop over the
    // result without checking its type.
    return parsed.is_array() ? parsed : JObject::array();
}

engine::Task<JObject> OV_Resource::LoadJObjectAsync(std::string strContent) {
    // The text is moved into the lambda, so the worker owns it and the caller's string may go away
    // before parsing starts.
    return engine::RunOnWorker([text = std::move(strContent)] { return LoadJObject(text); });
}

engine::Task<JObject> OV_Resource::LoadJArrayAsync(std::string strContent) {
    return engine::RunOnWorker([text = std::move(strContent)] { return LoadJArray(text); });
}

JObject OV_Resource::WithoutSecrets(const JObject& data) {
    return WithoutMembers(
        data, [](std::string_view name) { return name == "token" || name == "bank_password"; });
}

JObject OV_Resource::WithoutMembers(const JObject& data,
                                    const std::function<bool(std::string_view name)>& drop) {
    // Level by level with a list of its own instead of recursing, so that a document of
    // any depth (one built in the program can be deeper than the readers allow) cannot
    // exhaust the stack. Each pending pair is a source container and its copy, already
    // in place in the result; a container is filled completely before any of its items
    // is visited, so the addresses of its items stay valid while they wait.
    auto emptyLike = [](const JObject& value) {
        return value.is_object() ? JObject::object() : value.is_array() ? JObject::array() : value;
    };
    JObject result = emptyLike(data);
    std::vector<std::pair<const JObject*, JObject*>> pending;
    if (data.is_structured())
        pending.emplace_back(&data, &result);
    while (!pending.empty()) {
        const auto [source, copy] = pending.back();
        pending.pop_back();
        if (source->is_object()) {
            std::vector<const JObject*> kept;
            for (auto it = source->begin(); it != source->end(); ++it) {
                if (drop(it.key()))
                    continue;
                copy->emplace(it.key(), emptyLike(it.value()));
                kept.push_back(&it.value());
            }
            // The copy holds the kept members in the source's order.
            auto target = copy->begin();
            for (const JObject* member : kept) {
                if (member->is_structured())
                    pending.emplace_back(member, &target.value());
                ++target;
            }
        } else {
            copy->get_ref<JObject::array_t&>().reserve(source->size());
            for (const JObject& item : *source)
                copy->push_back(emptyLike(item));
            for (std::size_t i = 0; i < source->size(); ++i) {
                if ((*source)[i].is_structured())
                    pending.emplace_back(&(*source)[i], &(*copy)[i]);
            }
        }
    }
    return result;
}

// --- requests ---

std::string OV_Resource::Host() const {
    const OV_Config* config = OV_Config::instance();
    return config ? config->Host() : "";
}

// The path must bring its own leading slash: host "h" and "/heartbeats/check_connection" give
// "h/v1/heartbeats/check_connection". The host comes straight from the settings, so an override of
// the virtual Host() does not change this URL.
std::string OV_Resource::RequestUrl(std::string_view relativeUrl) const {
    const OV_Config* config = OV_Config::instance();
    return (config ? config->Host() : std::string()) + "/" + apiVersion + std::string(relativeUrl);
}

// Keeps an id to a single path segment: "a1-b_2" passes, while "a/b", "a?b" and an empty id do
// not. The ranges are spelled out so that the answer does not depend on the locale.
bool OV_Resource::IsPlainId(std::string_view id) {
    if (id.empty())
        return false;
    for (unsigned char c : id) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain)
            return false;
    }
    return true;
}

engine::Task<Request> OV_Resource::GetAsync(std::string relativeUrl, std::optional<Table> data,
                                            Table headers, RequestCallback callbackFunction,
                                            bool bShowErrorToast) {
    OV_Connector* connector = OV_Connector::instance();
    // Both objects are needed, the connector to send and the settings to form the URL. Without
    // them the relative path stands in for the full URL, and the callback is handed on to Unsent.
    if (!connector || !OV_Config::instance())
        return OV_Connector::Unsent(OV_HttpType::GET, relativeUrl,
                                    "the scene has no OV_Config or OV_Connector",
                                    std::move(callbackFunction));
    return connector->HttpGetDirectAsync(RequestUrl(relativeUrl), std::move(data),
                                         std::move(headers), std::move(callbackFunction),
                                         bShowErrorToast);
}

// Headers come before the body here, while GetAsync takes its data before the headers. Two plain
// Table arguments in the wrong order still compile, because a Table converts to an optional one.
engine::Task<Request> OV_Resource::PostAsync(std::string relativeUrl, Table headers,
                                             std::optional<Table> body,
                                             RequestCallback callbackFunction,
                                             bool bShowErrorToast) {
    OV_Connector* connector = OV_Connector::instance();
    if (!connector || !OV_Config::instance())
        return OV_Connector::Unsent(OV_HttpType::POST, relativeUrl,
                                    "the scene has no OV_Config or OV_Connector",
                                    std::move(callbackFunction));
    return connector->HttpPostDirectAsync(RequestUrl(relativeUrl), std::move(headers),
                                          std::move(body), std::move(callbackFunction),
                                          bShowErrorToast);
}

engine::Task<Request> OV_Resource::CheckInternetConnection(RequestCallback callbackFunction,
                                                           bool bShowErrorToast) {
    // The probe lives in the coroutine frame, so it stays valid until the awaited request is
    // finished.
    OV_Resource probe;
    OV_Profiler profiler = OV_Profiler::startRecordTime(false);
    Table headers;
    AddDefaultHeaders(headers);
    Request finished =
        co_await probe.GetAsync("/heartbeats/check_connection", Table(), std::move(headers),
                                std::move(callbackFunction), bShowErrorToast);
    // The callback has already run by now, so the logged time includes it.
    profiler.EndRecordTime("CheckInternetConnection Total Time");
    co_return finished;
}

// --- record ---

std::string OV_Resource::ID() const {
    // Covers only an id kept as an object. An id sent as plain text is found in my_id, and here
    // gives "".
    if (!_id.is_object() || !_id.contains("$oid"))
        return "";
    return OV_Utility::MemberText(_id["$oid"]);
}

std::string OV_Resource::StoredLanguage() {
    return engine::Preferences::GetString(kLanguageKey);
}

// Mind the two similar codes: "my" is Malaysia, while Myanmar is "mm", the value
// ReadLocalisedTexts tests for. The match is exact, so an empty or unknown name gives "en".
std::string OV_Resource::LanguageCodeOf(std::string_view language) {
    if (language == "Myanmar")
        return "mm";
    if (language == "Thailand")
        return "th";
    if (language == "Malaysia")
        return "my";
    return "en";
}

// Needs languageCode and the two text objects to be set beforehand. It starts from the unshaped
// title and description each time, so repeated calls do not shape text that is already shaped.
void OV_Resource::ReadLocalisedTexts() {
    localised_title = OV_Utility::ParseString(title, languageCode, false);
    localised_description = OV_Utility::ParseString(description, languageCode, false);
    if (languageCode == "mm") {
        localised_title = Shaped(localised_title);
        localised_description = Shaped(localised_description);
    }
}

void OV_Resource::SetData(const JObject& data) {
    ReadRecord(data, ReadRules::JsonObject);
}

void OV_Resource::SetData(const Table& data) {
    ReadRecord(mini_json::ToDocument(data), ReadRules::Table);
}

// The order matters: the language code and the titles must be in place before the localised texts
// are picked from them.
void OV_Resource::ReadRecord(const JObject& data, ReadRules rules) {
    const bool json = rules == ReadRules::JsonObject;
    const JObject& id = OV_Utility::ParseHashtable(data, "_id", rules);
    my_id = OV_Utility::ParseString(id, "$oid", false, rules);
    slug = OV_Utility::ParseString(data, "slug", false, rules);
    // A JSON record keeps its id object, takes an id sent as plain text and brings its
    // own titles; a table record changes none of these.
    if (json) {
        _id = id;
        // With {"_id":{"$oid":"p1"}} my_id is already "p1" and this step is skipped; with
        // {"_id":"p1"} there is no "$oid" to find, so the text itself is taken. An id object
        // lacking "$oid" leaves my_id empty.
        if (my_id.empty() && data.is_object() && data.contains("_id") && !data["_id"].is_object())
            my_id = OV_Utility::ParseString(data, "_id", false);
    }
    // The language is read anew for each record, so a record loaded earlier keeps its old texts
    // until it is read again.
    languageCode = LanguageCodeOf(StoredLanguage());
    if (json) {
        title = OV_Utility::ParseHashtable(data, "title");
        description = OV_Utility::ParseHashtable(data, "description");
    }
    // For a table record this picks again from the titles the object already held, in the language
    // stored now.
    ReadLocalisedTexts();
    // A JSON record reads "updated_at" first, a table record "created_at".
    if (json)
        updated_at = OV_Utility::ParseDate(data, "updated_at");
    created_at = OV_Utility::ParseDate(data, "created_at");
    if (!json)
        updated_at = OV_Utility::ParseDate(data, "updated_at");
}

// --- reply handlers ---

std::string OV_Resource::RecordId(const JObject& record) {
    // Going through SetData makes both id forms comparable: {"_id":{"$oid":"p1"}} and {"_id":"p1"}
    // both give "p1".
    OV_Resource read;
    read.SetData(record);
    return read.my_id;
}

void OV_Resource::StoreSignedInPlayer(const JObject& player) {
    OV_Profile::SetPlayer(WithoutSecrets(player).dump());
    if (OV_SignedInRecords::SetPlayer.get())
        OV_SignedInRecords::SetPlayer.get()(player);
}

void OV_Resource::StoreSignedInUser(JObject user, bool keepPlayerId) {
    if (!user.is_object())
        user = JObject::object();
    if (keepPlayerId && OV_Utility::ParseString(user, "player_id", false).empty()) {
        const std::string kept =
            OV_Utility::ParseString(LoadJObject(OV_Profile::User()), "player_id", false);
        if (!kept.empty())
            user["player_id"] = kept;
    }
    OV_Profile::SetUser(WithoutSecrets(user).dump());
    if (OV_SignedInRecords::SetUser.get())
        OV_SignedInRecords::SetUser.get()(LoadJObject(OV_Profile::User()));
}

engine::Task<Request> OV_Resource::checkPlayer(Request request, RequestCallback callbackFunction,
                                               bool) {
    return PlayerReply(std::move(request), std::move(callbackFunction), false);
}

engine::Task<Request> OV_Resource::checkPlayerFromField(Request request,
                                                        RequestCallback callbackFunction, bool) {
    return PlayerReply(std::move(request), std::move(callbackFunction), true);
}

engine::Task<Request> OV_Resource::PlayerReply(Request request, RequestCallback callbackFunction,
                                               bool fromField) {
    if (request->responseCode == engine::WebRequest::kStatusOk) {
        OV_Profiler watch = OV_Profiler::startRecordTime(false);
        JObject parsed = co_await LoadJObjectAsync(request->text);
        if (Details())
            watch.EndRecordTime("Player Data parsing");
        watch.ResetRecordTime();
        // A reply without a "player" object stores nothing (not the whole reply).
        const bool hasPlayer = !fromField || HasObjectMember(parsed, "player");
        const JObject& player = fromField ? OV_Utility::ParseHashtable(parsed, "player") : parsed;
        // Replies on another player's values are not ours to store.
        const std::string signedIn = RecordId(LoadJObject(OV_Profile::Player()));
        const bool ours = signedIn.empty() || RecordId(player) == signedIn;
        if (hasPlayer && !ours) {
            // Nothing of ours changed: no refresh, no ban check.
            engine::Log::Info("a reply for another player is not stored as the signed-in player");
        } else {
            if (hasPlayer)
                StoreSignedInPlayer(player);
            if (Details())
                watch.EndRecordTime("Saving to pref");
            OV_Events::onPlayerRefresh.Invoke(true);
            if (!fromField)
                checkBan();
        }
    }
    if (callbackFunction)
        callbackFunction(request);
    co_return request;
}

engine::Task<Request> OV_Resource::checkUser(Request request, RequestCallback callbackFunction,
                                             bool) {
    if (request->responseCode == engine::WebRequest::kStatusOk) {
        JObject parsed = co_await LoadJObjectAsync(request->text);
        StoreSignedInUser(parsed);
        OV_Events::onPlayerRefresh.Invoke(true);
    }
    if (callbackFunction)
        callbackFunction(request);
    co_return request;
}

engine::Task<Request> OV_Resource::checkUserAndPlayer(Request request,
                                                      RequestCallback callbackFunction, bool) {
    if (request->responseCode == engine::WebRequest::kStatusOk) {
        OV_Profiler watch = OV_Profiler::startRecordTime(false);
        JObject parsed = co_await LoadJObjectAsync(request->text);
        // Only members that are there count: a reply without "user" or "player" stores
        // nothing under that key.
        const bool hasUser = HasObjectMember(parsed, "user");
        const bool hasPlayer = HasObjectMember(parsed, "player");
        JObject user, player;
        if (hasUser)
            user = co_await OV_Utility::ParseJObjectASync(parsed, "user");
        if (hasPlayer)
            player = co_await OV_Utility::ParseJObjectASync(parsed, "player");
        watch.EndRecordTime("Data parsing");
        watch.ResetRecordTime();
        if (hasPlayer)
            StoreSignedInPlayer(player);
        if (hasUser) {
            if (hasPlayer) {
                user["player_id"] = RecordId(player);
            }
            StoreSignedInUser(user);
        }
        OV_Events::onPlayerRefresh.Invoke(true);
        checkBan();
        watch.EndRecordTime("checkUserAndPlayer");
    }
    if (callbackFunction)
        callbackFunction(request);
    co_return request;
}

void OV_Resource::checkBan() {
    const JObject player = LoadJObject(OV_Profile::Player());
    if (!OV_Utility::ParseBool(player, "is_banned"))
        return;
    const std::string title = OV_Extensions::GetText("ID_Warning");
    const std::string message = OV_Extensions::GetText("ID_BannedMessage") + "\n\n\"" +
                                OV_Utility::ParseString(player, "banned_reason", false) + "\"";
    engine::Log::Warning(title + ": " + message);
    if (OV_SignedInRecords::ShowBanWarning.get())
        OV_SignedInRecords::ShowBanWarning.get()(title, message);
}

void OV_Resource::callBackDefault(const Request& request) {
    if (OV_Config::bReleaseVersion)
        return;
    const std::string& said =
        request->responseCode == engine::WebRequest::kStatusOk ? request->text : request->error;
    if (!said.empty())  // a log line always says something
        engine::Log::Debug(said);
}

}  // namespace Orvanta
