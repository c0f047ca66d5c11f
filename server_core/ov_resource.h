#pragma once
// The base of every record and service of the platform client: the nine common request
// headers, GET and POST under the API base and version, the fields every server record
// shares (id, slug, localised title and description, creation and update times), the
// never-failing JSON parsers, and the reply handlers that store the signed-in player and
// user after a user or player call.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/per_engine.h"
#include "engine/core/task.h"
#include "server_core/ov_connector.h"
#include "server_core/ov_types.h"

namespace Orvanta {

// Where the reply handlers put the signed-in records once they are stored. The records
// (OV_Player, OV_User) and the shared current player and user belong to the layers
// above, which install these at start; while unset, only the stored texts change. Each
// engine has its own: a new engine starts with none installed.
struct OV_SignedInRecords {
    // The shared current player becomes a record read from this object.
    static inline engine::PerEngine<std::function<void(const JObject& player)>> SetPlayer;
    // The shared current user becomes a record read from this object.
    static inline engine::PerEngine<std::function<void(const JObject& user)>> SetUser;
    // The shared current player and user are dropped (after a sign-out).
    static inline engine::PerEngine<std::function<void()>> ClearRecords;
    // Shows the ban warning (title, message); while unset it is only logged.
    static inline engine::PerEngine<
        std::function<void(const std::string& title, const std::string& message)>>
        ShowBanWarning;
};

class OV_Resource {
  public:
    OV_Resource();
    virtual ~OV_Resource() = default;

    bool HasPendingVisualSizeChange = false;
    JObject _id;
    JObject title = JObject::object();
    JObject description = JObject::object();
    std::string my_id;
    std::string slug;
    std::string localised_title;
    std::string localised_description;
    std::string languageCode = "en";
    DateTime created_at{};
    DateTime updated_at{};

    // --- headers ---
    // The nine common headers, each replacing an entry of the same key.
    static void AddDefaultHeaders(Table& headers);
    // The same nine by plain insertion: a key already in the table throws
    // std::invalid_argument.
    static void AddAppDetails(Table& headers);
    static void AddOneTimeToken(Table& headers, std::string_view base_url);
    // The application id and key of the credentials in force ("" without settings).
    static std::string AppID();
    static std::string AppKey();
    // "random_seed": UTC ticks of 100 ns since 1 January of year 1, halved.
    static int64_t RandomSeed(DateTime now);

    static Request EmptyWebRequest();
    static JObject LoadJObject(std::string_view strContent);
    static JObject LoadJArray(std::string_view strContent);
    static engine::Task<JObject> LoadJObjectAsync(std::string strContent);
    static engine::Task<JObject> LoadJArrayAsync(std::string strContent);
    static engine::Task<Request> CheckInternetConnection(RequestCallback callbackFunction,
                                                         bool bShowErrorToast);

    // --- requests ---
    // GET of Host + "/" + apiVersion + relativeUrl with `data` as the query. The
    // callback (when given) gets the finished request first, whatever its status; then
    // the task completes with it.
    engine::Task<Request> GetAsync(std::string relativeUrl, std::optional<Table> data,
                                   Table headers, RequestCallback callbackFunction,
                                   bool bShowErrorToast);
    engine::Task<Request> PostAsync(std::string relativeUrl, Table headers,
                                    std::optional<Table> body, RequestCallback callbackFunction,
                                    bool bShowErrorToast);
    // The request URL of a path under the API base and version.
    std::string RequestUrl(std::string_view relativeUrl) const;
    // Whether a server-supplied id may go into a path: letters, digits, '-' and '_'.
    static bool IsPlainId(std::string_view id);

    // --- record ---
    std::string ID() const;
    virtual std::string Host() const;
    virtual void SetData(const Table& data);
    virtual void SetData(const JObject& data);
    // "English" "en", "Myanmar" "mm", "Thailand" "th", "Malaysia" "my", else "en".
    static std::string LanguageCodeOf(std::string_view language);
    // The stored language ("Language" in the preference store).
    static std::string StoredLanguage();
    // A copy of a reply fit to be stored: every member named "token" or "bank_password",
    // at any depth, left out.
    static JObject WithoutSecrets(const JObject& data);
    // A copy of `data` without the members, at any depth, whose names `drop` picks.
    static JObject WithoutMembers(const JObject& data,
                                  const std::function<bool(std::string_view name)>& drop);

  protected:
    std::string apiVersion = "v1";

    // The reply handlers; each completes after it has called the callback.
    static engine::Task<Request> checkPlayer(Request request, RequestCallback callbackFunction,
                                             bool bShowErrorToast);
    static engine::Task<Request> checkPlayerFromField(Request request,
                                                      RequestCallback callbackFunction,
                                                      bool bShowErrorToast);
    static engine::Task<Request> checkUser(Request request, RequestCallback callbackFunction,
                                           bool bShowErrorToast);
    static engine::Task<Request> checkUserAndPlayer(Request request,
                                                    RequestCallback callbackFunction,
                                                    bool bShowErrorToast);
    static void checkBan();
    static void callBackDefault(const Request& request);

    // Store a record as the signed-in player or user: the stored text without its
    // secrets, then the shared current record. A user without a "player_id" keeps the
    // one of the user stored before, unless `keepPlayerId` is false (a new sign-in).
    static void StoreSignedInPlayer(const JObject& player);
    static void StoreSignedInUser(JObject user, bool keepPlayerId = true);
    // The id of a player record ("_id" as an object with "$oid" or as plain text).
    static std::string RecordId(const JObject& record);

  private:
    // The player reply handlers: the body is the player, or holds it under "player".
    static engine::Task<Request> PlayerReply(Request request, RequestCallback callbackFunction,
                                             bool fromField);
    // The one reader behind both SetData: a table record comes converted to a JSON
    // object and is read under the table readers' rules.
    void ReadRecord(const JObject& data, ReadRules rules);
    void ReadLocalisedTexts();
};

}  // namespace Orvanta
