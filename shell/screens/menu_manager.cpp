/*
 * Switches screens in two separate steps: DestroyBox leaves the active one, and CreateBox stores
 * the wanted type and lets the derived ActivateBox turn it into activeObject.
 */
#include "shell/screens/menu_manager.h"

#include "engine/core/log.h"

namespace shell {

engine::Routine MenuManager::Destroy(float delay) {
    co_await engine::Wait(delay);
    gameObject()->SetActive(false);
}

void MenuManager::DestroyBox() {
    if (activeObject)
        activeObject->DestroyMenu();
}

Menu* MenuManager::CreateBox(MenuType type) {
    // The type must be stored before the call: ActivateBox takes no argument, and an override such
    // as MainMenuManager's reads this field.
    curMenuType = type;
    ActivateBox();
    return activeObject.get();
}

Menu* MenuManager::CreateBox(IngameMenuType type) {
    curIngameMenuType = type;
    ActivateBox();
    return activeObject.get();
}

MenuManager* MenuManager::IngameInstance() {
    if (!ingame_.get()) {
        engine::Log::Error(
            "Could not locate an IngameMenuManager object. \n You have to have exactly one "
            "IngameMenuManager in the scene.");
    }
    return ingame_.get().get();
}

void MenuManager::RegisterIngame(MenuManager* manager) {
    ingame_ = engine::Ref<MenuManager>(manager);
}

void MenuManager::Start() {
    Initialise();
    Started();
}

}  // namespace shell
