/*
 * Both forms end in one analytics event with value 1: the enum form gets the event name from
 * ToString, and an empty screen_name is logged under the parameter "count".
 */
#include "shell/platform/firebase_manager.h"

#include "engine/platform/analytics.h"
#include "engine/scene/scene_singleton.h"

namespace shell {

FirebaseManager* FirebaseManager::instance() {
    return engine::SceneSingleton<FirebaseManager>::Get("FirebaseManager");
}

void FirebaseManager::LogScreenEvent(MenuType menuType, const std::string& screen_name) {
    LogScreenEvent(ToString(menuType), screen_name);
}

void FirebaseManager::LogScreenEvent(const std::string& menuType, const std::string& screen_name) {
    engine::Analytics::LogEvent(menuType, screen_name.empty() ? "count" : screen_name, 1);
}

}  // namespace shell
