// The registration screen.
#include "app/scene_helpers.h"
#include "app/screens.h"

namespace app {

void BuildRegistrationScreen(engine::GameObject* parent, MainMenuManager& manager) {
    manager.objLoginMenu = Screen("LoginMenu", parent, "ID_RegistrationTitle");
}

}  // namespace app
