/*
 * Each CreateBox overload records its type in a field of its own, calls ActivateBox and returns
 * what activeObject then holds; DestroyBox goes through the same pointer and tolerates an empty
 * one.
 */
#include "shell/menu_manager.h"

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
    curMenuType = type;
    ActivateBox();
    return activeObject.get();
}

Menu* MenuManager::CreateBox(IngameMenuType type) {
    curIngameMenuType = type;
    ActivateBox();
    return activeObject.get();
}

void MenuManager::Start() {
    Initialise();
    Started();
}

}  // namespace shell
