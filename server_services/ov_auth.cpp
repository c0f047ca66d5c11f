#include "server_services/ov_auth.h"

#include "engine/core/log.h"
#include "server_core/ov_config.h"
#include "server_core/ov_events.h"
#include "server_core/ov_profile.h"
#include "server_core/ov_profiler.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_platform_call.h"

namespace Orvanta {

namespace {

// A sign-in call: every body also carries "bonus_credits"; the stopwatch ends only
// while the detailed request profiler is on.
OV_CallTable::Row Row(const char* name, const char* path, std::vector<std::string> members,
                      const char* label) {
    OV_CallSpec row;
    row.method = OV_HttpType::POST;
    row.path = path;
    row.members = std::move(members);
    row.bonusCredits = true;
    row.delivery = OV_Delivery::Reply;
    row.label = label;
    row.stopwatch = OV_StopwatchEnd::WhenDetailed;
    return {name, std::move(row)};
}

// The table is built on the first call and kept. The members of a row stand in the same order as
// the values its method hands to SignIn, such as "email" then "password", so a change to one list
// needs the same change in the other.
const OV_CallTable& Calls() {
    static const OV_CallTable table({
        Row("Authorize", "/auth/authorize", {}, "Authorize total time"),
        Row("LoginAsGuest", "/auth/guest", {"guest_device_id"}, "Login as guest total time"),
        Row("Authenticate", "/auth", {"email", "password"}, "Auth with email total time"),
        Row("AuthenticateWithFacebook", "/auth/facebook", {"name", "email", "fb_id", "fb_profile"},
            "Auth with facebook total time"),
        Row("AuthenticateWithAppleID", "/auth/appleid", {"apple_user_id", "name", "email"},
            "Auth with appleID total time"),
    });
    return table;
}

bool Details() {
    return RequestProfiling::enableDetailsRequestProfiler;
}

// The result points into `data`, so it is valid only while that object lives unchanged; a missing
// member and one that is not an object both give null.
const JObject* ObjectMember(const JObject& data, const char* name) {
    if (!data.is_object() || !data.contains(name) || !data[name].is_object())
        return nullptr;
    return &data[name];
}

}  // namespace

OV_Auth::OV_Auth() = default;

OV_Auth::OV_Auth(const JObject& data) {
    SetData(data);
}

engine::Task<Request> OV_Auth::SignIn(const char* call, std::vector<TableValue> values,
                                      RequestCallback callbackFunction, bool bShowErrorToast) {
    // A copy, because the handler set below belongs to this one call while the table is shared and
    // constant.
    OV_CallSpec row = Calls()[call];
    // Read when the sign-in is started, not when its reply arrives. If the count is 0 here and a
    // sign-out raises it to 1 before the reply is handled, 0 no longer equals 1 and the reply is
    // dropped.
    const uint64_t signOutsAtStart = signOuts;
    row.handler = [signOutsAtStart](Request request, RequestCallback callback, bool) {
        return checkAuthenticateSince(std::move(request), std::move(callback), signOutsAtStart);
    };
    return OV_PlatformCall::Run(std::move(row), "", std::move(values), std::move(callbackFunction),
                                bShowErrorToast);
}

engine::Task<Request> OV_Auth::Authorize(RequestCallback callbackFunction, bool bShowErrorToast) {
    return SignIn("Authorize", {}, std::move(callbackFunction), bShowErrorToast);
}

engine::Task<Request> OV_Auth::LoginAsGuest(RequestCallback callbackFunction,
                                            bool bShowErrorToast) {
    return SignIn("LoginAsGuest", {OV_Config::DeviceID()}, std::move(callbackFunction),
                  bShowErrorToast);
}

engine::Task<Request> OV_Auth::Authenticate(std::string email, std::string password,
                                            RequestCallback callbackFunction,
                                            bool bShowErrorToast) {
    engine::Log::Debug("Calling : Authenticate");
    engine::Log::Debug("startRecordTime");
    return SignIn("Authenticate", {std::move(email), std::move(password)},
                  std::move(callbackFunction), bShowErrorToast);
}

engine::Task<Request> OV_Auth::AuthenticateWithDevice(std::string email, std::string password,
                                                      std::string /*custom_device_id*/,
                                                      RequestCallback callbackFunction,
                                                      bool bShowErrorToast) {
    engine::Log::Debug("startRecordTime");
    return SignIn("Authenticate", {std::move(email), std::move(password)},
                  std::move(callbackFunction), bShowErrorToast);
}

engine::Task<Request> OV_Auth::AuthenticateWithFacebook(std::string name, std::string email,
                                                        std::string fb_id, Table fb_profile,
                                                        RequestCallback callbackFunction,
                                                        bool bShowErrorToast) {
    return SignIn(
        "AuthenticateWithFacebook",
        {std::move(name), std::move(email), std::move(fb_id), TableValue(std::move(fb_profile))},
        std::move(callbackFunction), bShowErrorToast);
}

engine::Task<Request> OV_Auth::AuthenticateWithAppleID(std::string apple_user_id, std::string name,
                                                       std::string email,
                                                       RequestCallback callbackFunction,
                                                       bool bShowErrorToast) {
    return SignIn("AuthenticateWithAppleID",
                  {std::move(apple_user_id), std::move(name), std::move(email)},
                  std::move(callbackFunction), bShowErrorToast);
}

engine::Task<Request> OV_Auth::Logout(RequestCallback callbackFunction, bool bShowErrorToast) {
    OV_CallSpec row;
    row.method = OV_HttpType::POST;
    row.path = "/auth/logout";
    row.noBody = true;
    row.delivery = OV_Delivery::Reply;
    row.handler = checkLogout;
    row.label = "Logged out total time";
    row.stopwatch = OV_StopwatchEnd::WhenDetailed;
    return OV_PlatformCall::Run(std::move(row), "", {}, std::move(callbackFunction),
                                bShowErrorToast);
}

engine::Task<Request> OV_Auth::checkAuthenticate(Request request, RequestCallback callbackFunction,
                                                 bool /*bShowErrorToast*/) {
    // The count is taken at this call, so only a sign-out that happens while the reply is being
    // parsed makes the answer stale.
    return checkAuthenticateSince(std::move(request), std::move(callbackFunction), signOuts);
}

engine::Task<Request> OV_Auth::checkAuthenticateSince(Request request,
                                                      RequestCallback callbackFunction,
                                                      uint64_t signOutsAtStart) {
    // With another status the stored state stays as it was, and only the callback runs.
    if (request->responseCode == engine::WebRequest::kStatusOk) {
        OV_Profiler watch = OV_Profiler::startRecordTime(false);
        // The coroutine can be suspended here and a sign-out can run meanwhile, which is why the
        // counter is compared after this line and not before it.
        const JObject reply = co_await LoadJObjectAsync(request->text);
        // Both pointers refer into `reply`, which has to outlive their use further down.
        const JObject* user = ObjectMember(reply, "user");
        const JObject* player = ObjectMember(reply, "player");
        const std::string token = OV_Utility::ParseString(reply, "token", false);
        if (Details())
            watch.EndRecordTime("Data parsing");
        // Restarts the watch, so that the time for saving does not include the parsing.
        watch.ResetRecordTime();
        // Nothing is awaited between this test and the storing of the token; an await added in
        // between would let a sign-out slip in after the test has passed.
        if (signOutsAtStart != signOuts) {
            engine::Log::Info("a sign-in answered after a sign-out is dropped");
        } else if (!user || !player || token.empty()) {
            // All or nothing: a new token is never paired with an old player.
            engine::Log::Warning(
                "the sign-in answer lacks its user, player or token; nothing is stored");
        } else {
            StoreSignedInPlayer(*player);
            // The parsed reply is constant, so the user is copied before the id of the player from
            // the same answer is written into it. The stored user thus names the player it was
            // stored with.
            JObject linked = *user;
            linked["player_id"] = RecordId(*player);
            StoreSignedInUser(std::move(linked), false);
            OV_Profile::SetAccessToken(token);
            if (Details())
                watch.EndRecordTime("Saving to pref");
            // Reached only once the player, user and token have all been stored.
            checkBan();
        }
    }
    // The callback runs for a dropped or incomplete answer as well, so a status of 200 seen there
    // does not by itself mean that a sign-in was stored.
    if (callbackFunction)
        callbackFunction(request);
    co_return request;
}

engine::Task<Request> OV_Auth::checkLogout(Request request, RequestCallback callbackFunction,
                                           bool /*bShowErrorToast*/) {
    OV_Profiler watch = OV_Profiler::startRecordTime(false);
    OV_Profile::SetPlayer("");
    OV_Profile::SetUser("");
    OV_Profile::SetAccessToken("");
    ++signOuts;
    if (OV_SignedInRecords::ClearRecords.get())
        OV_SignedInRecords::ClearRecords.get()();
    if (Details())
        watch.EndRecordTime("Logged out");
    if (callbackFunction)
        callbackFunction(request);
    co_return request;
}

void OV_Auth::callbackAuthenticate(const Request& request) {
    if (request->responseCode != engine::WebRequest::kStatusOk)
        return;
    engine::Log::Debug("Player authorized!");
    OV_Events::FireUserAuthorisedEvent(true);
}

}  // namespace Orvanta
