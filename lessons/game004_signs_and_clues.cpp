/*
 * Plays a three-scene safe-or-dangerous quiz in which each coroutine starts the next. StartGame
 * leads through the spoken introduction to SceneBehaviour, which shows a scene and then its
 * buttons; onSafe and onDanger stop the asking and run AnswerBehaviour, which repeats the
 * question, opens the next scene or ends the game. game004_SceneType is the shared state that
 * tells an answer which scene it belongs to. bEndPending is set at the start and cleared when the
 * end is reported, so that either Ending or OnDisable reports it, not both.
 */
#include "lessons/game004_signs_and_clues.h"

#include "engine/core/tween.h"
#include "engine/scene/scene_singleton.h"
#include "lessons/feedback_boxes.h"
#include "shell/media/movie_surface.h"
#include "shell/screens/main_menu_manager.h"

namespace lessons {

using engine::Wait;

Game004_SignsAndClues::Game004_SignsAndClues() {
    RegisterHandler("onSafe", [this] { onSafe(); });
    RegisterHandler("onDanger", [this] { onDanger(); });
}

Game004_SignsAndClues* Game004_SignsAndClues::instance() {
    return engine::SceneSingleton<Game004_SignsAndClues>::Get("Game004_SignsAndClues");
}

void Game004_SignsAndClues::Started() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (btnBack)
        btnBack->AddEventListener(gameObject(), "onBack", "onSelectionChanged");
    // Both pairs of buttons share the same two handlers; the current scene type, not the button,
    // tells the bridge's answers from the others.
    for (auto* button : {&btnDanger, &btnDangerBridge})
        if (*button)
            (*button)->AddEventListener(gameObject(), "onDanger", "onSelectionChanged");
    for (auto* button : {&btnSafe, &btnSafeBridge})
        if (*button)
            (*button)->AddEventListener(gameObject(), "onSafe", "onSelectionChanged");
}

void Game004_SignsAndClues::StartGame() {
    // A game started again starts fresh.
    CloseGame();
    // Comes after CloseGame: a routine still running could otherwise show a scene or button again
    // once it had been hidden.
    HideEverything();
    game004_SceneType = Game004_SceneType::Cow;
    bActive = true;
    // CloseGame leaves this flag alone, which lets Ending and OnDisable still report the end after
    // the game has been stopped.
    bEndPending = true;
    TakeOverBlackScreen();
    StartCoroutine(StartGameBehaviour());
}

engine::Routine Game004_SignsAndClues::StartGameBehaviour() {
    co_await Wait(0.5);
    ShowTalking(true);
    PlayClip(clipIntro);
    // The black cover stays for the whole clip: with a 10 s introduction it lifts 0.5 + 10 + 0.5 =
    // 11 s after the start. The guide stays up until the cow scene sends it away.
    co_await Wait(ClipLength(clipIntro) + 0.5);
    HideBlackScreen();
    FadePanel(canvasGroup, true);
    StartCoroutine(ShowCowScene());
}

// The null previous overlay marks the first scene: SceneBehaviour then has nothing to hide and
// puts the guide away instead.
engine::Routine Game004_SignsAndClues::ShowCowScene() {
    return SceneBehaviour(kCowLockSeconds, pathCow, Game004_SceneType::Cow, nullptr, sceneCow,
                          clipCowIntro);
}

engine::Routine Game004_SignsAndClues::ShowVillageScene() {
    return SceneBehaviour(kVillageLockSeconds, pathVillage, Game004_SceneType::Village, sceneCow,
                          sceneVillage, clipVillageIntro);
}

engine::Routine Game004_SignsAndClues::ShowBridgeScene() {
    return SceneBehaviour(kBridgeLockSeconds, pathBridge, Game004_SceneType::Bridge, sceneVillage,
                          sceneBridge, clipBridgeIntro);
}

// The path, overlays and clip are taken by value because the coroutine outlives the call. The null
// passed for the cow becomes a temporary Ref, which a reference would lose at the first wait.
engine::Routine Game004_SignsAndClues::SceneBehaviour(double lockSeconds, std::string path,
                                                      Game004_SceneType type,
                                                      engine::Ref<shell::ItemAnimator> previous,
                                                      engine::Ref<shell::ItemAnimator> overlay,
                                                      engine::AudioClipRef intro) {
    LockAnswers(lockSeconds);
    // The last scene's looping video is stopped before the next one is started.
    if (mediaPlayer)
        mediaPlayer->Stop();
    PlayCustomVideo(path, customRawMovieImage.get(), true);
    // Set before any button shows, since AnswerBehaviour picks the pair to hide and the clips to
    // play by it.
    game004_SceneType = type;
    if (previous) {
        HideItem(previous);
        co_await Wait(0.5);
        ShowItem(overlay);
    } else {
        // The first scene: the introduction's talking guide leaves.
        ShowItem(overlay);
        ShowTalking(false);
    }
    co_await Wait(1.0);
    PlayClip(intro);
    co_await Wait(ClipLength(intro) + 0.5);
    // The bridge has its own buttons and labels; the cow and the village share the other pair.
    if (type == Game004_SceneType::Bridge)
        StartCoroutine(ShowButtonsBridge());
    else
        StartCoroutine(ShowButtons());
}

engine::Routine Game004_SignsAndClues::ShowButtons() {
    // One lock covers the whole sequence: danger shows at 0 s and is spoken at 0.5 s, safe shows
    // at 1.5 s and is spoken at 2.0 s, which leaves 2 s of the 4 for that last label.
    LockAnswers(kButtonsLockSeconds);
    ShowItem(animatorBtnDanger);
    co_await Wait(0.5);
    PlayClip(clipDangerous);
    // A fixed second, whatever the label's length.
    co_await Wait(1.0);
    ShowItem(animatorBtnSafe);
    co_await Wait(0.5);
    PlayClip(clipSafe);
}

engine::Routine Game004_SignsAndClues::ShowButtonsBridge() {
    LockAnswers(kBridgeButtonsLockSeconds);
    ShowItem(animatorBtnDangerBridge);
    co_await Wait(0.5);
    PlayClip(clipDangerousBridge);
    // Unlike the other pair, this waits for the label's full length: after a 3 s label the second
    // button shows at 4.0 s and is spoken at 4.5 s.
    co_await Wait(ClipLength(clipDangerousBridge) + 0.5);
    ShowItem(animatorBtnSafeBridge);
    co_await Wait(0.5);
    PlayClip(clipSafeBridge);
}

// The repeat after a wrong answer at the cow or the village. Its 1 s lock is as long as its two
// waits.
engine::Routine Game004_SignsAndClues::ShowButtonsWithoutNarration() {
    LockAnswers(kRepeatLockSeconds);
    ShowItem(animatorBtnDanger);
    co_await Wait(0.5);
    ShowItem(animatorBtnSafe);
    co_await Wait(0.5);
}

engine::Routine Game004_SignsAndClues::ShowButtonsBridgeWithoutNarration() {
    LockAnswers(kRepeatLockSeconds);
    ShowItem(animatorBtnDangerBridge);
    co_await Wait(0.5);
    ShowItem(animatorBtnSafeBridge);
    co_await Wait(0.5);
}

void Game004_SignsAndClues::onSafe() {
    // A refused tap leaves here before anything is stopped, so the buttons' routine goes on
    // undisturbed.
    if (!TakeAnswer())
        return;
    // The buttons' routine may still be showing the second button: the answer has
    // hidden them, so nothing of the asking goes on.
    StopAllCoroutines();
    StartCoroutine(SafeButtonBehaviour());
}

void Game004_SignsAndClues::onDanger() {
    if (!TakeAnswer())
        return;
    // Must come before the start below; the other way round it would stop the answer it had just
    // begun.
    StopAllCoroutines();
    StartCoroutine(DangerButtonBehaviour());
}

engine::Routine Game004_SignsAndClues::SafeButtonBehaviour() {
    return AnswerBehaviour(false);
}

engine::Routine Game004_SignsAndClues::DangerButtonBehaviour() {
    return AnswerBehaviour(true);
}

// Hides the buttons, explains the answer and chooses what follows. Danger moves on from the cow
// and the village, safe repeats them, and the bridge ends the game either way.
engine::Routine Game004_SignsAndClues::AnswerBehaviour(bool danger) {
    // onBack tests the same flag, so the back key does nothing while an answer is being explained.
    bCanClick = false;
    HidePair(game004_SceneType == Game004_SceneType::Bridge);
    switch (game004_SceneType) {
        case Game004_SceneType::Cow:
            // Either answer hears the same explanation, after its judgement.
            co_await Explain(danger ? clipCorrect : clipWrong, clipCowResponse02);
            break;
        case Game004_SceneType::Village:
            // No separate judgement here: the explanation itself differs by answer.
            co_await Explain(nullptr, danger ? clipVillageResponse02 : clipVillageResponse01);
            break;
        case Game004_SceneType::Bridge:
            co_await Explain(nullptr, danger ? clipBridgeResponse02 : clipBridgeResponse01);
            EndGame();
            // Returning at once keeps the bridge out of the choices below, which would otherwise
            // start a scene or the buttons after the ending.
            co_return;
    }
    if (!danger) {
        if (Box_TryAgain* tryAgain = Box_TryAgain::instance())
            tryAgain->Show();
        StartCoroutine(ShowButtonsWithoutNarration());
    } else if (game004_SceneType == Game004_SceneType::Cow) {
        StartCoroutine(ShowVillageScene());
    } else {
        // Only the village can get here, as the cow was taken above and the bridge has returned.
        StartCoroutine(ShowBridgeScene());
    }
}

// The judgement gets a fixed second whatever its length. With a 5 s explanation the whole takes 1
// + 1 + 6 + 1 = 9 s, or 8 s without a judgement.
engine::Routine Game004_SignsAndClues::Explain(engine::AudioClipRef judgement,
                                               engine::AudioClipRef explanation) {
    co_await Wait(1.0);
    if (judgement) {
        PlayClip(judgement);
        co_await Wait(1.0);
    }
    PlayClip(explanation);
    ShowTalking(true);
    co_await Wait(ClipLength(explanation) + 1.0);
    ShowTalking(false);
    co_await Wait(1.0);
}

void Game004_SignsAndClues::HidePair(bool bridge) {
    HideItem(bridge ? animatorBtnDangerBridge : animatorBtnDanger);
    HideItem(bridge ? animatorBtnSafeBridge : animatorBtnSafe);
}

void Game004_SignsAndClues::HideButtons() {
    bCanClick = false;
    HidePair(false);
}

void Game004_SignsAndClues::HideButtonsBridge() {
    bCanClick = false;
    HidePair(true);
}

void Game004_SignsAndClues::onBack() {
    // Back works only while an answer could be given; during introductions and explanations the
    // press is dropped.
    if (!bCanClick)
        return;
    // Both pairs are hidden without asking which scene is on.
    HidePair(false);
    HidePair(true);
    if (mediaPlayer && IsOwnVideo())
        mediaPlayer->Stop();
    EndGame();
    bCanClick = false;
    bActive = false;
}

void Game004_SignsAndClues::EndGame() {
    // Whatever the game still runs or has pending ends here: no scene, button or clip
    // of it comes after.
    CloseGame();
    // Started after CloseGame, which would otherwise stop the ending along with the rest and clear
    // bEnding.
    StartCoroutine(Ending());
}

engine::Routine Game004_SignsAndClues::Ending() {
    // Keeps IsPlaying true through the fade, even when onBack has already cleared bActive.
    bEnding = true;
    // The scene video was stopped with the game; its surface fades with the panel.
    FadePanel(canvasGroup, false);
    // Input goes off before the fade, so the surface takes no taps while it is still partly
    // visible.
    shell::MovieSurface::SetInput(customRawMovieCanvas.get(), false);
    shell::MovieSurface::Fade(customRawMovieCanvas.get(), 1, 0, kPanelFadeSeconds);
    HideItem(sceneCow);
    HideItem(sceneVillage);
    HideItem(sceneBridge);
    ShowTalking(false);
    co_await Wait(0.5);
    // Listeners hear of the end before the menu is asked for. If the screen goes during the wait
    // above, bEndPending is still set and OnDisable reports the end instead.
    RaiseEnded();
    bActive = false;
    bEnding = false;
    if (shell::MainMenuManager* manager = shell::MainMenuManager::instance())
        manager->CreateBox(shell::MenuType::WarningSignsMenu);
}

void Game004_SignsAndClues::RaiseEnded() {
    // Cleared before the listeners run: one that disables this game would otherwise make OnDisable
    // report the end a second time.
    bEndPending = false;
    if (IsGameEnded.ListenerCount() > 0)
        IsGameEnded.Invoke(true);
}

void Game004_SignsAndClues::CloseGame() {
    GameBase::CloseGame();
    // An Ending stopped halfway never reaches its own reset, and IsPlaying would stay true without
    // this one.
    bEnding = false;
}

void Game004_SignsAndClues::OnDisable() {
    // Read before the base closes the game. The report itself goes out last, when everything is
    // already hidden.
    const bool running = bEndPending;
    GameBase::OnDisable();
    // Its screen left: the game is put away at once, and when it was running its menu
    // is told it ended, so nothing stays marked as in a game.
    HideEverything();
    if (running)
        RaiseEnded();
}

void Game004_SignsAndClues::HideEverything() {
    // Looked up here too, because a game may be started or disabled before Started has run.
    if (!canvasGroup)
        canvasGroup = GetComponent<engine::CanvasGroup>();
    for (auto* item : {&sceneCow, &sceneVillage, &sceneBridge, &animatorBtnDanger, &animatorBtnSafe,
                       &animatorBtnDangerBridge, &animatorBtnSafeBridge})
        HideItemAtOnce(*item);
    shell::MovieSurface::SetInput(customRawMovieCanvas.get(), false);
    shell::MovieSurface::Set(customRawMovieCanvas.get(), 0);
    HidePanelAtOnce(canvasGroup);
}

}  // namespace lessons
