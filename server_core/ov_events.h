#pragma once
// The server client's static event hubs: the Android host plug-in's answers (permission
// results, SMS notices), the platform client's sign-in notices and the advert notices,
// each a class-wide list of callbacks raised with one value. Also the record of one
// permission answer and the reading of the plug-in's permission message.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/png_image.h"
#include "server_core/android_permissions.h"
#include "server_core/ov_event.h"

namespace Orvanta {

// The plug-in's answer for one Android permission.
struct AndroidPermissionRequestResult {
    std::string Permission;
    int32_t RawStatus = 0;  // 0 granted, -1 denied
    bool NeverAskAgain = false;

    AndroidPermissions::NativeAndroidPermissionStatus Status() const {
        return static_cast<AndroidPermissions::NativeAndroidPermissionStatus>(RawStatus);
    }
};

enum class ServerType { Global = 0, Local = 1, Myanmar = 2 };

class OV_Events {
  public:
    using PermissionResults = std::vector<AndroidPermissionRequestResult>;

    static OV_Event<bool> onPlayerRefresh;
    static OV_Event<bool> onUserRefresh;
    static OV_Event<bool> onPlayerRefreshFailed;
    static OV_Event<bool> onDashboardRefresh;
    static OV_Event<std::string> onCreditsPurchase;
    static OV_Event<bool> onUserRegistered;
    static OV_Event<bool> onUserAuthorised;
    static OV_Event<bool> onUserPublishedPermission;
    static OV_Event<std::string> onSMSReceived;
    static OV_Event<std::string> onSMSSent;
    static OV_Event<int> onRotateWheelCompletedEvent;
    static OV_Event<bool> onCancelledLogin;
    static OV_Event<bool> onAppUpgraded;
    static OV_Event<ServerType> onServerChanged;
    static OV_Event<engine::PngImage> onClanLogoChanged;

    // The permission event keeps its list private: join and leave through these.
    static OV_Event<PermissionResults>::Id AddAndroidPermissionCallback(
        OV_Event<PermissionResults>::Callback callback);
    static bool RemoveAndroidPermissionCallback(OV_Event<PermissionResults>::Id id);
    static bool HasAndroidPermissionCallbacks();

    static void FirePlayerRefreshEvent(bool val) { onPlayerRefresh.Invoke(val); }
    static void FireUserRefreshEvent(bool val) { onUserRefresh.Invoke(val); }
    static void FirePlayerRefreshFailedEvent(bool val) { onPlayerRefreshFailed.Invoke(val); }
    static void FireDashboardRefreshEvent(bool val) { onDashboardRefresh.Invoke(val); }
    static void CreditsPurchaseEvent(const std::string& val) { onCreditsPurchase.Invoke(val); }
    static void FireUserRegisteredEvent(bool val) { onUserRegistered.Invoke(val); }
    static void FireUserAuthorisedEvent(bool val) { onUserAuthorised.Invoke(val); }
    static void FireUserPublishedPermissionEvent(bool val) {
        onUserPublishedPermission.Invoke(val);
    }
    static void FireOnCancelledLogin(bool val) { onCancelledLogin.Invoke(val); }
    static void FireOnAppUpgraded(bool val) { onAppUpgraded.Invoke(val); }
    static void FireOnServerChanged(ServerType val) { onServerChanged.Invoke(val); }
    static void FireClanLogoChanged(const engine::PngImage& val) { onClanLogoChanged.Invoke(val); }
    static void FireSMSReceivedEvent(const std::string& val) { onSMSReceived.Invoke(val); }
    static void FireSMSSentEvent(const std::string& val) { onSMSSent.Invoke(val); }
    static void FireRotateWheelCompletedEvent(int val) { onRotateWheelCompletedEvent.Invoke(val); }

    // Logs the plug-in's message, reads its "|"-separated records and raises the
    // permission event once with all of them. A piece that is not a record with a text
    // "Permission" and a whole-number "RawStatus" is logged and skipped.
    static void FireAndroidPermissionCallback(std::string_view message);
    static PermissionResults ParsePermissionMessage(std::string_view message);

  private:
    static OV_Event<PermissionResults> OnAndroidPermissionCallback;
};

class OV_AdsEvents {
  public:
    static OV_Event<bool> onVideoLoaded;
    static OV_Event<bool> onVideoFailed;
    static OV_Event<bool> onRewardedVideoLoaded;
    static OV_Event<bool> onRewardedVideoFailed;
    static OV_Event<bool> onRewardedVideoCancelled;
    static OV_Event<bool> onRewardedVideoNotReady;
    static OV_Event<bool> onCoinsRewarded;
    static OV_Event<bool> onInterstitialLoaded;
    static OV_Event<bool> onInterstitialFailed;
    static OV_Event<bool> onInterstitialNotReady;

    static void FireVideoLoadedEvent(bool val) { onVideoLoaded.Invoke(val); }
    static void FireVideoFailedEvent(bool val) { onVideoFailed.Invoke(val); }
    static void FireRewardedVideoLoadedEvent(bool val) { onRewardedVideoLoaded.Invoke(val); }
    static void FireRewardedVideoFailedEvent(bool val) { onRewardedVideoFailed.Invoke(val); }
    static void FireRewardedVideoCancelledEvent(bool val) { onRewardedVideoCancelled.Invoke(val); }
    static void FireRewardedVideoNotReadyEvent(bool val) { onRewardedVideoNotReady.Invoke(val); }
    static void FireCoinsRewardedEvent(bool val) { onCoinsRewarded.Invoke(val); }
    static void FireInterstitialLoadedEvent(bool val) { onInterstitialLoaded.Invoke(val); }
    static void FireInterstitialFailedEvent(bool val) { onInterstitialFailed.Invoke(val); }
    static void FireInterstitialNotReadyEvent(bool val) { onInterstitialNotReady.Invoke(val); }
};

}  // namespace Orvanta
