/*
 * Picks a cut-scene from the list of its kind and plays it, with an optional single one at scene
 * start. PlayCutscene relies on ListOf to turn the kind into one of the member lists, then checks
 * the index before it plays.
 */
#include "lessons/cutscene_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"

namespace lessons {

CutsceneManager* CutsceneManager::instance() {
    return engine::SceneSingleton<CutsceneManager>::Get("CutsceneManager");
}

void CutsceneManager::Start() {
    if (bPlayOnStart && cutSceneToPlay)
        cutSceneToPlay->Play();
}

// Returns a pointer into this component, so the list is not copied. A value outside the enum gives
// null, and PlayCutscene then returns without logging.
std::vector<engine::Ref<engine::CutScene>>* CutsceneManager::ListOf(CutseneType type) {
    switch (type) {
        case CutseneType::Prologue:
            return &Prologue;
        case CutseneType::MainMenu:
            return &MainMenu;
        case CutseneType::Threats:
            return &Threats;
        case CutseneType::WarningSigns:
            return &WarningSigns;
        case CutseneType::RiskBehaviors:
            return &RiskBehaviours;
        case CutseneType::Impacts:
            return &Impacts;
        case CutseneType::Reportings:
            return &Reportings;
    }
    return nullptr;
}

void CutsceneManager::PlayCutscene(CutseneType type, int index) {
    auto* list = ListOf(type);
    if (!list)
        return;
    // The negative test must come before the cast to size_t; an unset element counts as missing
    // too.
    if (index < 0 || static_cast<size_t>(index) >= list->size() ||
        !(*list)[static_cast<size_t>(index)]) {
        engine::Log::Error("No cut-scene " + std::to_string(index) + " of kind " +
                           std::to_string(static_cast<int>(type)));
        return;
    }
    (*list)[static_cast<size_t>(index)]->Play([] { engine::Log::Info("Cutscene done!"); });
}

}  // namespace lessons
