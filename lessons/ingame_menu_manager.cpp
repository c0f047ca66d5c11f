/*
 * Turns an in-game screen type into its menu object and shows it. Started switches the boxes off,
 * then ActivateBox looks up curIngameMenuType, activates that object and sets it up.
 */
#include "lessons/ingame_menu_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"
#include "server_core/ov_config.h"

namespace lessons {

using shell::IngameMenuType;

IngameMenuManager* IngameMenuManager::instance() {
    return engine::SceneSingleton<IngameMenuManager>::Get("IngameMenuManager");
}

void IngameMenuManager::Awake() {
    myRectTransform = &gameObject()->rectTransform();
    // The screens reach the in-game manager through the framework's accessor.
    RegisterIngame(this);
}

// Gives null for a type outside these cases and for a menu the scene has not assigned; ActivateBox
// relies on that to detect a missing screen.
shell::Menu* IngameMenuManager::GetActiveObject(IngameMenuType type) {
    switch (type) {
        case IngameMenuType::HUDMenu:
            return objHUDMenu.get();
        case IngameMenuType::PauseMenu:
            return objPauseMenu.get();
        case IngameMenuType::SummaryMenu:
            return objSummaryMenu.get();
    }
    return nullptr;
}

void IngameMenuManager::Started() {
    DeactivateBoxes();
    ActivateBox();
}

void IngameMenuManager::ActivateBox() {
    activeObject = GetActiveObject(curIngameMenuType);
    if (!activeObject) {
        if (!Orvanta::OV_Config::bReleaseVersion)
            engine::Log::Error(shell::ToString(curIngameMenuType) + " doesn't exist");
        return;
    }
    // Activated first, so SetupMenu runs on an object that is already on.
    activeObject->gameObject()->SetActive(true);
    activeObject->SetupMenu();
}

}  // namespace lessons
