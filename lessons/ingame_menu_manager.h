#pragma once
// The screen manager of a game scene's in-game screens (head-up display, pause, summary):
// at start it shows the scene's chosen in-game screen, the head-up display unless the
// scene chooses another, and it switches between them on request.

#include "shell/screens/menu_manager.h"

namespace lessons {

class IngameMenuManager : public shell::MenuManager {
  public:
    engine::Ref<shell::Menu> objHUDMenu;
    engine::Ref<shell::Menu> objPauseMenu;
    engine::Ref<shell::Menu> objSummaryMenu;
    engine::Ref<shell::Menu> objPrizeMenu;
    engine::RectTransform* myRectTransform = nullptr;
    engine::Ref<engine::GameObject> inventoryAnimationPoint;
    engine::Ref<engine::GameObject> objInventoryButton;

    static IngameMenuManager* instance();

    shell::Menu* GetActiveObject(shell::IngameMenuType type) override;
    using shell::MenuManager::GetActiveObject;
    void Started() override;
    void OnScriptEnable() override {}
    void onScriptDisable() override {}
    // Shows the screen of curIngameMenuType; a type without a screen is logged.
    void ActivateBox() override;
    void Initialise() override {}

    void Awake() override;
};

}  // namespace lessons
