#include "server_core/orvanta_manager.h"

#include "engine/core/dispatcher.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/push.h"
#include "engine/scene/scene_singleton.h"
#include "server_core/ov_config.h"
#include "server_core/ov_events.h"

namespace Orvanta {

// The registered strings are the names messages are matched by, so renaming a method does not
// change them. Each handler holds `this` and is of use only while the component lives.
OrvantaManager::OrvantaManager() {
    RegisterHandler("SMSReceived", [this](const engine::Value& v) { SMSReceived(v.AsString()); });
    RegisterHandler("SMSSent", [this](const engine::Value& v) { SMSSent(v.AsString()); });
    RegisterHandler("AndroidPermissionCallback",
                    [this](const engine::Value& v) { AndroidPermissionCallback(v.AsString()); });
}

OrvantaManager* OrvantaManager::instance() {
    return engine::SceneSingleton<OrvantaManager>::Get("OrvantaManager");
}

// The text is logged outside release builds only; the event is raised in both.
void OrvantaManager::SMSReceived(const std::string& message) {
    if (!OV_Config::bReleaseVersion)
        engine::Log::Debug("SMS received : " + message);
    OV_Events::FireSMSReceivedEvent(message);
}

void OrvantaManager::SMSSent(const std::string& message) {
    if (!OV_Config::bReleaseVersion)
        engine::Log::Debug("SMS Sent : " + message);
    OV_Events::FireSMSSentEvent(message);
}

void OrvantaManager::AndroidPermissionCallback(const std::string& message) {
    OV_Events::FireAndroidPermissionCallback(message);
}

OV_PushNotificationsManager* OV_PushNotificationsManager::instance() {
    return engine::SceneSingleton<OV_PushNotificationsManager>::Get("OV_PushNotificationsManager");
}

void OV_PushNotificationsManager::Start() {
    // Reads accountId once, so a different account has to be set before Start runs.
    engine::Push::Initialise(accountId);
    InitializeMessaging();
}

void OV_PushNotificationsManager::InitializeMessaging() {
    engine::Log::Info(kInitialisedLine);
}

void OV_PushNotificationsManager::ScheduleLocalNotifications(std::chrono::system_clock::time_point,
                                                             const std::string&) {}

void OV_PushNotificationsManager::ToggleTokenOnInit() {}

std::string Orvanta::strFriendsList;

Orvanta* Orvanta::instance() {
    return engine::SceneSingleton<Orvanta>::Get("Orvanta");
}

void Orvanta::Awake() {
    engine::Dispatcher::Start();
}

void Orvanta::OnHideGame(bool isGameShown) {
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace Orvanta
