/*
 * Switches a scene's music and its bCanInteract flag through methods that are also registered as
 * named handlers, so they can be called by string. The prologue manager adds a button that retires
 * itself once used.
 */
#include "lessons/interactive_game_manager.h"

#include "engine/core/tween.h"
#include "engine/scene/scene_singleton.h"

namespace lessons {

Interactive_GameManager::Interactive_GameManager() {
    // StartGame is virtual, so the handler runs a subclass's override.
    RegisterHandler("StartGame", [this] { StartGame(); });
    RegisterHandler("PlayBackgroundMusic", [this] { PlayBackgroundMusic(); });
    RegisterHandler("StopBackgroundMusic", [this] { StopBackgroundMusic(); });
    RegisterHandler("MakeScreenActive", [this] { MakeScreenActive(); });
    RegisterHandler("MakeScreenInActive", [this] { MakeScreenInActive(); });
}

void Interactive_GameManager::StartGame() {
    // Without a music source this returns quietly, and taps are still taken.
    PlayBackgroundMusic();
    bCanInteract = true;
}

void Interactive_GameManager::PlayBackgroundMusic() {
    if (!audioBackgroundMusic)
        return;
    audioBackgroundMusic->loop = true;
    audioBackgroundMusic->Play();
}

void Interactive_GameManager::StopBackgroundMusic() {
    if (audioBackgroundMusic)
        audioBackgroundMusic->Stop();
}

Prologue_GameManager::Prologue_GameManager() {
    RegisterHandler("onGoToGame", [this] { onGoToGame(); });
}

Prologue_GameManager* Prologue_GameManager::instance() {
    return engine::SceneSingleton<Prologue_GameManager>::Get("Prologue_GameManager");
}

void Prologue_GameManager::onGoToGame() {
    if (!btnGoToGame)
        return;
    // Disabled before the shrink starts, so a second tap during its 0.3 s does nothing.
    btnGoToGame->SetInteractable(false);
    engine::Tweens::LocalScale(btnGoToGame->gameObject(), engine::Vector3{}, 0.3)
        .SetEase(engine::Ease::OutElastic);
}

}  // namespace lessons
