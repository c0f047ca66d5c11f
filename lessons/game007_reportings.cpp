/*
 * Runs the reporting exam as a chain of routines: StartGame resets and starts StartGameBehaviour,
 * which leads to the spoken question and then to the two answers. An accepted answer stops that
 * chain and hands over to Respond, which plays a video and closes the panel after a fixed wait.
 * bCanClick, inherited from GameBase, gates both the answers and back. Every way out goes through
 * CloseGame, so no routine goes on behind a closed panel.
 */
#include "lessons/game007_reportings.h"

#include "engine/core/tween.h"
#include "engine/scene/scene_singleton.h"
#include "lessons/feedback_boxes.h"

namespace lessons {

using engine::Wait;

Game007_Reportings::Game007_Reportings() {
    RegisterHandler("onResponse01", [this] { onResponse01(); });
    RegisterHandler("onResponse02", [this] { onResponse02(); });
}

Game007_Reportings* Game007_Reportings::instance() {
    return engine::SceneSingleton<Game007_Reportings>::Get("Game007_Reportings");
}

// The names given to the buttons must match the handlers registered in the constructors; "onBack"
// is registered by GameBase and reaches the override here.
void Game007_Reportings::Started() {
    GameBase::Started();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (btnBack)
        btnBack->AddEventListener(gameObject(), "onBack", "onSelectionChanged");
    if (btnResponse01)
        btnResponse01->AddEventListener(gameObject(), "onResponse01", "onSelectionChanged");
    if (btnResponse02)
        btnResponse02->AddEventListener(gameObject(), "onResponse02", "onSelectionChanged");
}

void Game007_Reportings::StartGame() {
    // A game started again starts fresh.
    CloseGame();
    PutAway();
    // Set after CloseGame, which clears it; while it is false, OnPlayerTimeChanged ignores the
    // video's progress.
    bActive = true;
    TakeOverBlackScreen();
    StartCoroutine(StartGameBehaviour());
}

engine::Routine Game007_Reportings::StartGameBehaviour() {
    co_await Wait(1.0);
    HideBlackScreen();
    FadePanel(canvasGroup, true);
    StartCoroutine(ShowReportingsScene());
}

engine::Routine Game007_Reportings::ShowReportingsScene() {
    bCanClick = false;
    ShowItem(sceneReportings);
    ShowTalking(true);
    PlayClip(clipIntro);
    // With an 8 s question the answers start to come in 9.5 s after it begins; without a clip the
    // length counts as 0, which leaves 1.5 s.
    co_await Wait(ClipLength(clipIntro) + 0.5);
    co_await Wait(1.0);
    StartCoroutine(ShowButtons());
    ShowTalking(false);
}

engine::Routine Game007_Reportings::ShowButtons() {
    // The answers are taken 10 s after they start to show, whether or not their
    // labels have been spoken by then.
    LockAnswers(kButtonsLockSeconds);
    ShowItem(animatorResponse01);
    co_await Wait(0.5);
    PlayClip(clipAnswer01);
    co_await Wait(ClipLength(clipAnswer01) + 0.5);
    // With labels of 6 s each, this answer comes in at 7 s and its label runs from 7.5 s to 13.5
    // s, so a press at 10 s can cut the routine short.
    ShowItem(animatorResponse02);
    co_await Wait(0.5);
    PlayClip(clipAnswer02);
    co_await Wait(ClipLength(clipAnswer02) + 0.5);
}

engine::Routine Game007_Reportings::ShowButtonsWithoutnarration() {
    LockAnswers(kRepeatLockSeconds);
    ShowItem(animatorResponse01);
    co_await Wait(0.5);
    ShowItem(animatorResponse02);
    co_await Wait(0.5);
}

void Game007_Reportings::onResponse01() {
    if (!TakeAnswer())
        return;
    // The answers' routine may still be showing the second answer: the answer hides
    // them, so nothing of the asking goes on.
    StopAllCoroutines();
    StartCoroutine(Response01Behaviour());
}

void Game007_Reportings::onResponse02() {
    if (!TakeAnswer())
        return;
    StopAllCoroutines();
    StartCoroutine(Response02Behaviour());
}

engine::Routine Game007_Reportings::Response01Behaviour() {
    return Respond(pathResponseCorrect, kCorrectResponseSeconds);
}

engine::Routine Game007_Reportings::Response02Behaviour() {
    return Respond(pathResponseWrong, kWrongResponseSeconds);
}

// The path is taken by value so that the routine keeps its own copy across the waits.
engine::Routine Game007_Reportings::Respond(std::string videoPath, double seconds) {
    bCanClick = false;
    HideButtons();
    co_await Wait(1.0);
    // The wait is fixed, whatever the video's length.
    StartCoroutine(GoToVideo(videoPath));
    // GoToVideo runs alongside, so its time under the black cover counts in these seconds. If the
    // video can't start, the wait still runs in full before the panel closes.
    co_await Wait(seconds);
    // Must stay the last step: CloseGame stops all routines of this object, this one included.
    EndGame();
}

void Game007_Reportings::HideButtons() {
    bCanClick = false;
    HideItem(animatorResponse01);
    HideItem(animatorResponse02);
}

void Game007_Reportings::onBack() {
    if (!bCanClick)
        return;
    // The base closes the game and leaves the lesson menu first; ClosePanel then puts away what
    // belongs to this exam alone.
    GameBase::onBack();
    ClosePanel();
}

void Game007_Reportings::EndGame() {
    CloseGame();
    ClosePanel();
}

void Game007_Reportings::ClosePanel() {
    FadePanel(canvasGroup, false);
    bActive = false;
    HideItem(sceneReportings);
    HideButtons();
    ShowTalking(false);
}

void Game007_Reportings::OnDisable() {
    GameBase::OnDisable();
    // Its screen left: the game is put away at once.
    PutAway();
}

// Can run before Started has filled canvasGroup, hence the lookup here.
void Game007_Reportings::PutAway() {
    if (!canvasGroup)
        canvasGroup = GetComponent<engine::CanvasGroup>();
    for (auto* item : {&sceneReportings, &animatorResponse01, &animatorResponse02})
        HideItemAtOnce(*item);
    HidePanelAtOnce(canvasGroup);
}

}  // namespace lessons
