#pragma once
// The scene component through which the screens record usage: which menus the user
// opens and which lesson videos and exams start. Each record is one analytics event
// with one integer parameter of value 1, handed to the analytics client and forgotten.

#include <string>

#include "engine/scene/scene.h"
#include "shell/screens/menu_type.h"

namespace shell {

class FirebaseManager : public engine::Component {
  public:
    // The analytics client's dependency status; nothing reads or changes it.
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableOther };
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    // The scene's manager; logs and yields null when there is none.
    static FirebaseManager* instance();

    // The event named by the screen type ("ThreatsMenu"), its parameter `screen_name`
    // or "count" when that is empty, value 1.
    void LogScreenEvent(MenuType menuType, const std::string& screen_name);
    void LogScreenEvent(const std::string& menuType, const std::string& screen_name);

    // Kept for the scene; they do nothing.
    void InitialiseDatabase() {}
    void InitialiseSecureDatabase() {}
    void SaveUserInfo(const std::string&, const std::string&, int) {}
    void LogInEvent() {}
};

}  // namespace shell
