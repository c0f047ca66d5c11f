#pragma once
// The scene components of the server client's Android side: `OrvantaManager` receives
// the host plug-in's messages by method name and raises them on the event hub;
// `OV_PushNotificationsManager` starts the push-notification client; `Orvanta` is the
// facade that starts the main-thread dispatcher and holds the social-login entry points.

#include <chrono>
#include <string>

#include "engine/scene/game_object.h"

namespace Orvanta {

class OrvantaManager : public engine::Component {
  public:
    OrvantaManager();
    static OrvantaManager* instance();

    void SMSReceived(const std::string& message);
    void SMSSent(const std::string& message);
    void AndroidPermissionCallback(const std::string& message);
};

class OV_PushNotificationsManager : public engine::Component {
  public:
    // The application's account on the push service (a setting).
    std::string accountId = "3f6c1a52-9d0e-4b7a-8c21-5e4f7a9b0d13";

    static OV_PushNotificationsManager* instance();

    void Start() override;
    void InitializeMessaging();
    void ScheduleLocalNotifications(std::chrono::system_clock::time_point scheduleTime,
                                    const std::string& message);
    void ToggleTokenOnInit();

    static constexpr const char* kInitialisedLine = "Messaging service has been initialised";
};

class Orvanta : public engine::Component {
  public:
    static std::string strFriendsList;

    static Orvanta* instance();

    // Starts the main-thread dispatcher.
    void Awake() override;

    static void LoginWithFacebook() {}
    static void LoginWithFacebookPublishAction() {}
    static bool bHasPublishPermission() { return false; }
    // Time scale 1 while the game is shown, 0 while it is hidden.
    static void OnHideGame(bool isGameShown);
};

}  // namespace Orvanta
