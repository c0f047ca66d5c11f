/*
 * Runs the in-game pause screen: opening it pauses the music and schedules "PauseGame", and
 * resuming, a confirmed disconnect and a restart each set the time scale back to 1 before moving
 * on. Disconnecting takes two steps, a message box and then its answer. Volume and language
 * changes are passed to other parts through the event bus and Localisation.
 */
#include "lessons/pause_menu.h"

#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "shell/boxes/fade_manager.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/media/sound_manager.h"
#include "shell/state/localisation.h"

namespace lessons {

using shell::IngameMenuType;

// Buttons, Invoke and the message box reach this menu by these names, so a name must be changed
// here and at its use together.
PauseMenu::PauseMenu() {
    RegisterHandler("onResume", [this] { onResume(); });
    RegisterHandler("onDisconnect", [this] { onDisconnect(); });
    RegisterHandler("onRestart", [this] { onRestart(); });
    RegisterHandler("RestartMenu", [this] { RestartMenu(); });
    RegisterHandler("PauseGame", [this] { PauseGame(); });
    RegisterHandler("onMyanmar", [this] { onMyanmar(); });
    RegisterHandler("onEnglish", [this] { onEnglish(); });
    RegisterHandler("onSliderMusic",
                    [this](const engine::Value& v) { onSliderMusic(v.AsFloat()); });
    RegisterHandler("onSliderSFX", [this](const engine::Value& v) { onSliderSFX(v.AsFloat()); });
    RegisterHandler("onMessageBoxOKClicked",
                    [this](const engine::Value& v) { onMessageBoxOKClicked(v.AsInt()); });
}

void PauseMenu::Started() {
    Menu::Started();
    if (btnResume)
        btnResume->AddEventListener(gameObject(), "onResume", "onSelectionChanged");
    if (btnDisconnect)
        btnDisconnect->AddEventListener(gameObject(), "onDisconnect", "onSelectionChanged");
}

void PauseMenu::SetupMenu() {
    Menu::SetupMenu();
    if (auto* sound = shell::SoundManager::instance())
        sound->PauseMusic();
    Invoke("PauseGame", kPauseGameSeconds);
}

void PauseMenu::onResume() {
    if (auto* sound = shell::SoundManager::instance())
        sound->ResumeMusic();
    // Back to normal speed before the HUD menu takes over.
    engine::Time::SetTimeScale(1);
    CreatePreviousMenu(IngameMenuType::HUDMenu);
}

void PauseMenu::onSliderMusic(float val) {
    // The value is not stored here; whoever listens for the event applies it.
    engine::EventBus::Broadcast<float>("OnMusicVolumeChanged", val);
}

void PauseMenu::onMyanmar() {
    if (auto* localisation = shell::Localisation::instance())
        localisation->ChangeLanguage(shell::ELanguage::Myanmar);
}

void PauseMenu::onEnglish() {
    if (auto* localisation = shell::Localisation::instance())
        localisation->ChangeLanguage(shell::ELanguage::English);
}

// Only asks. Nothing is left until onMessageBoxOKClicked receives the same code back.
void PauseMenu::onDisconnect() {
    if (auto* box = shell::UI_MessageBox::instance())
        box->Show(gameObject(), "ID_Warning", "ID_DisconnectConfirm",
                  shell::MessageBoxType::OK_CANCEL, kDisconnectCode, true);
}

void PauseMenu::onMessageBoxOKClicked(int returnedCode) {
    // The answer carries the code its box was shown with, so an OK to some other question is
    // ignored.
    if (returnedCode != kDisconnectCode)
        return;
    // Set before the coroutine starts, since waits counted in scaled time would not advance at
    // scale 0.
    engine::Time::SetTimeScale(1);
    StartCoroutine(LoadMenu());
}

void PauseMenu::onRestart() {
    if (auto* fader = shell::FadeManager::instance())
        fader->FadeOut();
    // The reload waits kRestartSeconds after the fade begins; without a fader it still happens,
    // after the same wait.
    Invoke("RestartMenu", kRestartSeconds);
}

void PauseMenu::RestartMenu() {
    engine::Time::SetTimeScale(1);
    auto& engine = engine::Engine::Current();
    // Loads the current scene again by its own build index, so the restart works in whichever
    // scene holds this menu.
    engine.LoadScene(engine.scene().buildIndex());
}

}  // namespace lessons
