#pragma once
// Base of the screen managers: maps a screen type to its panel and switches screens.
// There is no history; the shared return target is GlobalVariables::lastMenu.

#include "engine/core/per_engine.h"
#include "engine/core/routine.h"
#include "engine/scene/game_object.h"
#include "shell/screens/menu.h"
#include "shell/screens/menu_type.h"

namespace shell {

class MenuManager : public engine::Component {
  public:
    MenuType curMenuType = MenuType::MainMenu;
    IngameMenuType curIngameMenuType = IngameMenuType::HUDMenu;
    engine::Ref<Menu> activeObject;

    virtual void CreateBusyIndicatorBox() {}
    virtual Menu* GetActiveObject(MenuType) { return nullptr; }
    virtual Menu* GetActiveObject(IngameMenuType) { return nullptr; }
    virtual void Started() {}
    virtual void OnScriptEnable() {}
    virtual void onScriptDisable() {}
    virtual void ActivateBox() {}
    virtual void DeactivateBoxes() {}
    virtual void OnParentalControlMessage(bool) {}
    virtual void Initialise() {}
    virtual engine::Routine Destroy(float delay);
    // Leaves the active screen.
    virtual void DestroyBox();
    // Opens a screen (the caller has left the current one); null when the type has none.
    virtual Menu* CreateBox(MenuType type);
    virtual Menu* CreateBox(IngameMenuType type);

    // The in-game screen manager of the scene, which registers itself when it is
    // created; logs its miss and yields null when the scene holds none.
    static MenuManager* IngameInstance();
    static void RegisterIngame(MenuManager* manager);

    void Start() override;
    void OnEnable() override { OnScriptEnable(); }
    void OnDisable() override { onScriptDisable(); }

  private:
    static inline engine::PerEngine<engine::Ref<MenuManager>> ingame_;
};

}  // namespace shell
