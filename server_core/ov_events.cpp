#include "server_core/ov_events.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/json_input.h"
#include "server_core/ov_native_wrapper.h"

namespace Orvanta {

OV_Event<bool> OV_Events::onPlayerRefresh;
OV_Event<bool> OV_Events::onUserRefresh;
OV_Event<bool> OV_Events::onPlayerRefreshFailed;
OV_Event<bool> OV_Events::onDashboardRefresh;
OV_Event<std::string> OV_Events::onCreditsPurchase;
OV_Event<bool> OV_Events::onUserRegistered;
OV_Event<bool> OV_Events::onUserAuthorised;
OV_Event<bool> OV_Events::onUserPublishedPermission;
OV_Event<std::string> OV_Events::onSMSReceived;
OV_Event<std::string> OV_Events::onSMSSent;
OV_Event<int> OV_Events::onRotateWheelCompletedEvent;
OV_Event<bool> OV_Events::onCancelledLogin;
OV_Event<bool> OV_Events::onAppUpgraded;
OV_Event<ServerType> OV_Events::onServerChanged;
OV_Event<engine::PngImage> OV_Events::onClanLogoChanged;
OV_Event<OV_Events::PermissionResults> OV_Events::OnAndroidPermissionCallback;

OV_Event<bool> OV_AdsEvents::onVideoLoaded;
OV_Event<bool> OV_AdsEvents::onVideoFailed;
OV_Event<bool> OV_AdsEvents::onRewardedVideoLoaded;
OV_Event<bool> OV_AdsEvents::onRewardedVideoFailed;
OV_Event<bool> OV_AdsEvents::onRewardedVideoCancelled;
OV_Event<bool> OV_AdsEvents::onRewardedVideoNotReady;
OV_Event<bool> OV_AdsEvents::onCoinsRewarded;
OV_Event<bool> OV_AdsEvents::onInterstitialLoaded;
OV_Event<bool> OV_AdsEvents::onInterstitialFailed;
OV_Event<bool> OV_AdsEvents::onInterstitialNotReady;

// Keep the returned id: it is the only handle by which RemoveAndroidPermissionCallback can find
// this join again.
OV_Event<OV_Events::PermissionResults>::Id OV_Events::AddAndroidPermissionCallback(
    OV_Event<PermissionResults>::Callback callback) {
    return OnAndroidPermissionCallback.Add(std::move(callback));
}

bool OV_Events::RemoveAndroidPermissionCallback(OV_Event<PermissionResults>::Id id) {
    return OnAndroidPermissionCallback.Remove(id);
}

bool OV_Events::HasAndroidPermissionCallbacks() {
    return OnAndroidPermissionCallback.HasSubscribers();
}

namespace {

// One record of the message, or nothing (with a warning) for a piece that is not one.
std::optional<AndroidPermissionRequestResult> ReadPermissionRecord(std::string_view piece) {
    const nlohmann::json record = engine::ParseUnorderedJson(piece, "a permission answer");
    // The tests run from the outside in, and their order matters: reading a member of a const JSON
    // value is only allowed once it is known to be an object that contains that key. The first
    // failed test names the problem.
    const char* problem = nullptr;
    std::optional<int32_t> status;
    if (!record.is_object()) {
        problem = "not a JSON object";
    } else if (!record.contains("Permission") || !record["Permission"].is_string()) {
        problem = "no text \"Permission\"";
    } else if (!record.contains("RawStatus") || !record["RawStatus"].is_number_integer()) {
        problem = "no whole-number \"RawStatus\"";
    } else if (status = engine::JsonInteger<int32_t>(record["RawStatus"]); !status) {
        problem = "\"RawStatus\" out of range";
    }
    if (problem) {
        engine::Log::Warning(std::string("AndroidPermissions - skipped a broken answer (") +
                             problem + "): " + std::string(piece));
        return std::nullopt;
    }
    AndroidPermissionRequestResult result;
    result.Permission = record["Permission"].get<std::string>();
    // status holds a value here, because an empty one has set problem and returned above.
    result.RawStatus = *status;
    return result;
}

}  // namespace

// Walks the message from bar to bar. For "A|B" the first bar is at 1, giving "A"; start becomes 2,
// no further bar is found, and "B" is the last piece. Broken pieces are dropped, so the result can
// be shorter than the message's list, or empty.
OV_Events::PermissionResults OV_Events::ParsePermissionMessage(std::string_view message) {
    PermissionResults results;
    size_t start = 0;
    for (;;) {
        const size_t bar = message.find('|', start);
        const std::string_view piece = message.substr(
            start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (auto record = ReadPermissionRecord(piece)) {
            // Android answers false for the rationale once the user has refused for good, but also
            // for a permission never asked for. The answer therefore only means "never ask again"
            // together with a denial, and the plug-in is not queried for other statuses.
            if (record->RawStatus ==
                    static_cast<int>(
                        AndroidPermissions::NativeAndroidPermissionStatus::PERMISSION_DENIED) &&
                !OV_NativeWrapper::ShouldShowRequestPermissionRationale(record->Permission)) {
                record->NeverAskAgain = true;
            }
            results.push_back(std::move(*record));
        }
        if (bar == std::string_view::npos)
            break;
        // After a trailing bar start equals the message length, which substr accepts: it yields an
        // empty last piece.
        start = bar + 1;
    }
    return results;
}

void OV_Events::FireAndroidPermissionCallback(std::string_view message) {
    engine::Log::Debug(
        "AndroidPermissions - Response received from requesting native permissions: " +
        std::string(message));
    // Leaving here also skips the parsing, and with it the rationale queries and the warnings
    // about broken pieces. With listeners present the event is raised even if no record was
    // readable, so they must accept an empty list.
    if (!OnAndroidPermissionCallback.HasSubscribers())
        return;
    OnAndroidPermissionCallback.Invoke(ParsePermissionMessage(message));
}

}  // namespace Orvanta
