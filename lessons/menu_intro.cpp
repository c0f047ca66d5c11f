/*
 * Runs the introduction as a chain driven by the player's stops: first video, second video, next
 * button, third video, then the intro game. OnPlayerStopped counts the stops and starts the
 * coroutine for each step. Two guards keep the chain apart from other playback: bSequenceRunning_
 * says the chain is live, and the play id says the video was started here. SetupMenu can skip the
 * videos and go straight to the game, and DestroyMenu ends the chain.
 */
#include "lessons/menu_intro.h"

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_singleton.h"
#include "lessons/game002_intro.h"
#include "shell/boxes/fade_manager.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/state/global_variables.h"

namespace lessons {

using shell::FadeManager;
using shell::GlobalVariables;

Menu_Intro::Menu_Intro() {
    RegisterHandler("onNext", [this] { onNext(); });
    RegisterHandler("onMessageBoxOKClicked",
                    [this](const engine::Value& code) { onMessageBoxOKClicked(code.AsInt()); });
    RegisterHandler("onMessageBoxCancelledClicked", [this](const engine::Value& code) {
        onMessageBoxCancelledClicked(code.AsInt());
    });
}

Menu_Intro* Menu_Intro::instance() {
    return engine::SceneSingleton<Menu_Intro>::Get("Menu_Intro");
}

void Menu_Intro::Started() {
    Menu_Video::Started();
    if (btnNext)
        btnNext->AddEventListener(gameObject(), "onNext", "onSelectionChanged");
}

// Remembers the id of the play just started, which IsOwnVideo compares later. When the video does
// not start, the earlier id is kept and the caller leaves the picture alone.
bool Menu_Intro::PlayIntroVideo(const std::string& path) {
    if (!PlayVideo(path, false, false, true))
        return false;
    if (mediaPlayer)
        ownPlayId_ = mediaPlayer->PlayId();
    return true;
}

bool Menu_Intro::IsOwnVideo() const {
    return mediaPlayer && mediaPlayer->IsFromPlay(ownPlayId_);
}

void Menu_Intro::SetupMenu() {
    Menu_Video::SetupMenu();
    // A sequence of an earlier showing must not run into this one.
    StopAllCoroutines();
    if (btnNext) {
        // A growing animation left from an earlier showing would otherwise bring the button back
        // after it is shrunk to zero.
        engine::Tweens::Cancel(btnNext->gameObject());
        btnNext->transform().localScale = {0, 0, 0};
    }
    bNextShown_ = false;
    GlobalVariables::lastMenu = shell::MenuType::IntroMenu;
    if (bTestIntroGame || GlobalVariables::bIntroGameOnly) {
        // A one-time request: it is cleared on use, so the next opening plays the videos again
        // unless bTestIntroGame is set.
        GlobalVariables::bIntroGameOnly = false;
        bSequenceRunning_ = false;
        if (cutSceneIntroGame)
            cutSceneIntroGame->Play();
        if (Game002_Intro* game = Game002_Intro::instance())
            game->InitialiseButton();
    } else {
        bSequenceRunning_ = true;
        if (PlayIntroVideo(videoPath01))
            ShowMovieTexture();
    }
    curMovieIndex = 0;
}

// The marks are cleared before the base closes the menu, so a stop reported during closing starts
// no further step.
void Menu_Intro::DestroyMenu() {
    bSequenceRunning_ = false;
    bNextShown_ = false;
    Menu_Video::DestroyMenu();
}

void Menu_Intro::OnPlayerStopped() {
    if (GlobalVariables::lastMenu != shell::MenuType::IntroMenu)
        return;
    ++curMovieIndex;
    engine::Log::Info("Player Stopped and movie index now is " + std::to_string(curMovieIndex));
    if (!bSequenceRunning_ || !IsOwnVideo())
        return;
    // The count is already raised here: the first video's end gives 1 and plays the second, that
    // one's end gives 2 and brings the button, and the third's gives 3 and starts the game.
    switch (curMovieIndex) {
        case 1:
            StartCoroutine(NextMovie());
            break;
        case 2:
            StartCoroutine(ShowNextButton());
            break;
        case 3:
            StartCoroutine(StartIntroGame());
            break;
        default:
            break;
    }
}

// Time reports from other playback, or after the chain has ended, never reach Menu_Video.
void Menu_Intro::OnPlayerTimeChanged(int64_t time) {
    if (bSequenceRunning_ && IsOwnVideo())
        Menu_Video::OnPlayerTimeChanged(time);
}

// The cover gets kStepSeconds to come in before the video changes, and stays kUncoverSeconds
// longer to hide the start of the new one.
engine::Routine Menu_Intro::NextMovie() {
    if (FadeManager* fader = FadeManager::instance())
        fader->Show();
    co_await engine::Wait(kStepSeconds);
    engine::Log::Info("Playing a new movie from : " + videoPath02);
    if (PlayIntroVideo(videoPath02))
        ShowMovieTexture();
    co_await engine::Wait(kUncoverSeconds);
    if (FadeManager* fader = FadeManager::instance())
        fader->Hide();
}

// Drops a fade still under way so that two do not pull at the same alpha. Input switches at once,
// not at the end of the fade: with 0 the background stops catching taps immediately.
void Menu_Intro::FadeBackground(float to) {
    if (!background)
        return;
    engine::Tweens::Cancel(background->gameObject());
    engine::Tweens::Alpha(background.get(), to, kFadeSeconds);
    background->interactable = to > 0;
    background->blocksRaycasts = to > 0;
}

engine::Routine Menu_Intro::ShowNextButton() {
    FadeBackground(1);
    engine::Log::Info("Showing next button");
    co_await engine::Wait(kStepSeconds);
    StartHide();
    if (btnNext) {
        engine::Tweens::LocalScale(btnNext->gameObject(), engine::Vector3::One(), kFadeSeconds)
            .SetEase(engine::Ease::OutElastic);
    }
    // Set only after the wait, so onNext ignores taps until the button starts to appear.
    bNextShown_ = true;
}

void Menu_Intro::onNext() {
    // Once per showing of the button, and only while the intro's videos run.
    if (!bNextShown_ || !bSequenceRunning_)
        return;
    bNextShown_ = false;
    FadeBackground(0);
    ShowMovieTexture();
    PlayIntroVideo(videoPath03);
}

// Clearing the mark makes both player callbacks return early, so videos played by the game cannot
// move the intro on.
engine::Routine Menu_Intro::StartIntroGame() {
    // From here on the intro no longer follows the player.
    bSequenceRunning_ = false;
    co_await engine::Wait(kStepSeconds);
    StartHide();
    if (FadeManager* fader = FadeManager::instance())
        fader->Show();
    // Leaves the cover time to close before the game starts behind it.
    co_await engine::Wait(kStepSeconds);
    if (Game002_Intro* game = Game002_Intro::instance())
        game->StartGame();
    if (FadeManager* fader = FadeManager::instance())
        fader->Hide();
}

// Asks before quitting; a second press while the question or another popup is open does nothing.
void Menu_Intro::onBack() {
    if (!bActive || bMessageBoxShowing || GlobalVariables::bShowingPopupBox)
        return;
    bMessageBoxShowing = true;
    if (shell::UI_MessageBox* box = shell::UI_MessageBox::instance()) {
        box->Show(gameObject(), "ID_Warning", "ID_QuitMessage", shell::MessageBoxType::OK_CANCEL,
                  kQuitCode, true);
    } else {
        // Without a message box no answer would come to clear the flag, and back would stay
        // blocked.
        bMessageBoxShowing = false;
    }
}

// Quits only for the code that onBack sent, but any OK frees the back key again.
void Menu_Intro::onMessageBoxOKClicked(int returnedCode) {
    if (returnedCode == kQuitCode)
        engine::Device::Quit();
    bMessageBoxShowing = false;
}

void Menu_Intro::onMessageBoxCancelledClicked(int) {
    bMessageBoxShowing = false;
}

}  // namespace lessons
