// The main menu; the back key does nothing on it.
#include "app/main_menu_links.h"
#include "app/scene_helpers.h"
#include "app/screens.h"

namespace app {

void BuildMainMenuScreen(engine::GameObject* parent, MainMenuManager& manager) {
    Menu* mainMenu = Screen("MainMenu", parent, "ID_MainMenuTitle", false);
    mainMenu->bDisableBackButton = true;
    manager.objMainMenu = mainMenu;
    engine::GameObject* panel = mainMenu->gameObject();
    panel->AddComponent<MainMenuLinks>();
    Button("NewsButton", panel, {460, 400, 460, 130}, "ID_News")
        ->AddEventListener(panel, "onNews", "");
    Button("SettingsButton", panel, {1000, 400, 460, 130}, "ID_Settings")
        ->AddEventListener(panel, "onSettings", "");
}

}  // namespace app
