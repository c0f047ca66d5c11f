#pragma once
// The screen manager of the menu scene: it fits the resolution to the display, keeps the
// screen awake, binds the host plug-in and, 0.5 s after start, opens the first screen:
// the intro until it is done, then the default screen for a signed-in user, else the
// registration until the user has registered, else the default screen. Whatever screen
// it opens, a registration the server has not confirmed yet is sent again.

#include <string>

#include "server_core/ov_types.h"
#include "shell/platform/product.h"
#include "shell/screens/menu_manager.h"

namespace shell {

class MainMenuManager : public MenuManager {
  public:
    static constexpr int kMaxUnscaledWidth = 1300;
    static constexpr float kScaledResolution = 0.7f;
    static constexpr double kFirstScreenSeconds = 0.5;
    static constexpr const char* kApplicationId = "tavik_lessons";
    static constexpr const char* kApplicationTitle = kProductName;

    engine::Ref<Menu> objIntroMenu;
    engine::Ref<Menu> objMainMenu;
    engine::Ref<Menu> objThreatsMenu;
    engine::Ref<Menu> objWarningSignsMenu;
    engine::Ref<Menu> objRiskBehaviorsMenu;
    engine::Ref<Menu> objImpactMenu;
    engine::Ref<Menu> objReportingsMenu;
    engine::Ref<Menu> objVideoMenu;
    engine::Ref<Menu> objAppreciationMenu;
    engine::Ref<Menu> objAnalyticsMenu;
    engine::Ref<Menu> objLoginMenu;
    engine::Ref<Menu> objNewsMenu;
    engine::Ref<Menu> objNewsDetailsMenu;
    float resolutionScale = 1;
    int origScreenWidth = 0;
    int origScreenHeight = 0;

    MainMenuManager();

    // The scene's manager; the miss text names MenuManager.
    static MainMenuManager* instance();

    // The in-game screen types stay the base's (no panel here).
    using MenuManager::GetActiveObject;
    Menu* GetActiveObject(MenuType type) override;
    void Started() override;
    void OnScriptEnable() override {}
    void onScriptDisable() override {}
    void ActivateBox() override;

    // The first-screen rule; opens the screen and makes it the return target.
    void CreateMenu();
    MenuType ChooseFirstScreen();
    // Only a 200 clears "NeedSync"; any other outcome keeps it for the next start.
    void callBackRegister(const Orvanta::Request& request);

    void Awake() override;

  private:
    void SendRegistrationAgain();
};

}  // namespace shell
