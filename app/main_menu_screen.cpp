// The main menu; the back key does nothing on it.
#include "app/scene_helpers.h"
#include "app/screens.h"

namespace app {

void BuildMainMenuScreen(engine::GameObject* parent, MainMenuManager& manager) {
    Menu* mainMenu = Screen("MainMenu", parent, "ID_MainMenuTitle", false);
    mainMenu->bDisableBackButton = true;
    manager.objMainMenu = mainMenu;
}

}  // namespace app
