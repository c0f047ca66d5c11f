/*
 * Plays a two-scene quiz on risky behaviour: choosing a road, then deciding about an unexploded
 * item. Each step is a coroutine that ends by starting the next through StartStep, and
 * stepRoutine_ holds the id of the latest so that TakeAnswer can stop it when a button is pressed.
 * Wrong answers show their result and return to the same buttons without spoken labels; the right
 * road opens the second scene, and the right choice there ends the game. CloseGame is the shared
 * way out, used by a restart, by EndGame and when the screen is disabled while the base closes the
 * game.
 */
#include "lessons/game005_risk_behaviors.h"

#include <algorithm>

#include "engine/core/tween.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_singleton.h"
#include "lessons/feedback_boxes.h"
#include "shell/boxes/fade_manager.h"
#include "shell/media/sound_manager.h"

namespace lessons {

namespace {

// These must match the animator's own names: all four are used as its bool parameters, and "Idle"
// is also the state that ResetScene plays directly.
constexpr const char* kIdle = "Idle";
constexpr const char* kGoRight = "GoRight";
constexpr const char* kGoAndLookAround = "GoAndLookAround";
constexpr const char* kGoLeft = "GoLeft";

// A clip's own length, whether or not it is heard.
float LengthOf(const engine::AudioClipRef& clip) {
    // A missing clip counts as 0 s, so a wait of its length plus 0.5 shrinks to half a second and
    // the step still goes on.
    return clip ? clip->length : 0.0f;
}

void Show(const engine::Ref<shell::ItemAnimator>& animator) {
    if (animator)
        animator->ShowAnimations();
}

void Hide(const engine::Ref<shell::ItemAnimator>& animator) {
    if (animator)
        animator->HideAnimations(0);
}

// A feedback box without the accessor's log when there is none (the game also closes
// while its scene is torn down, after its boxes).
template <typename BoxT>
BoxT* QuietBox() {
    return engine::SceneSingleton<BoxT>::Get("");
}

void SetOn(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object)
        object->SetActive(on);
}

}  // namespace

Game005_RiskBehaviors::Game005_RiskBehaviors() {
    // The strings are what Started wires the buttons to; a name changed on one side only would
    // leave that button without its handler.
    RegisterHandler("onRoadResponse01", [this] { onRoadResponse01(); });
    RegisterHandler("onRoadResponse02", [this] { onRoadResponse02(); });
    RegisterHandler("onRoadResponse03", [this] { onRoadResponse03(); });
    RegisterHandler("onUXOResponse01", [this] { onUXOResponse01(); });
    RegisterHandler("onUXOResponse02", [this] { onUXOResponse02(); });
}

Game005_RiskBehaviors* Game005_RiskBehaviors::instance() {
    return engine::SceneSingleton<Game005_RiskBehaviors>::Get("Game005_RiskBehaviors");
}

void Game005_RiskBehaviors::Started() {
    GameBase::Started();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    // Holds a reference to the member, so the table below lists the buttons themselves and a
    // missing one is simply skipped.
    struct Wiring {
        engine::Ref<shell::UI_Button>& button;
        const char* handler;
    };
    for (const Wiring& wiring :
         {Wiring{btnBack, "onBack"}, Wiring{btnRoadResponse01, "onRoadResponse01"},
          Wiring{btnRoadResponse02, "onRoadResponse02"},
          Wiring{btnRoadResponse03, "onRoadResponse03"},
          Wiring{btnUXOResponse01, "onUXOResponse01"},
          Wiring{btnUXOResponse02, "onUXOResponse02"}}) {
        if (wiring.button)
            wiring.button->AddEventListener(gameObject(), wiring.handler, "onSelectionChanged");
    }
}

// --- start and end ---

void Game005_RiskBehaviors::StartGame() {
    // A game started again starts fresh, whatever the last one left running.
    CloseGame();
    // Done once CloseGame has stopped the old steps, so none of them can show a button again after
    // this reset.
    ResetScene();
    bActive = true;
    // Set after CloseGame, whose ClearCover would otherwise fade the cover out before the
    // introduction has played under it.
    bCoverUp_ = true;
    // The man stays hidden until the first road clip has ended and the cover begins to fade.
    SetOn(objMan, false);
    StartStep(StartGameBehaviour());
}

engine::Routine Game005_RiskBehaviors::StartGameBehaviour() {
    co_await engine::Wait(1.0);
    if (canvasGroup) {
        // Only the alpha is faded; the panel takes input from the start of the fade, while
        // bCanClick still holds answers back.
        engine::Tweens::Alpha(canvasGroup, 1, kPanelFadeSeconds);
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
    }
    StartStep(ShowChooseRoadScene());
}

void Game005_RiskBehaviors::EndGame() {
    // Comes first, so no step is left running that could show a scene again while the panel fades.
    CloseGame();
    if (canvasGroup) {
        engine::Tweens::Alpha(canvasGroup, 0, kPanelFadeSeconds);
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    Hide(sceneChooseRoad);
    Hide(scenePickupUXO);
}

void Game005_RiskBehaviors::onBack() {
    // The back key follows the answer lock: it is dropped while a scene is introduced or an answer
    // plays out, and works while the buttons may be pressed.
    if (!bCanClick)
        return;
    EndGame();
}

void Game005_RiskBehaviors::CloseGame() {
    // Closed before its introduction cleared the cover: it must not stay over the menu.
    ClearCover();
    GameBase::CloseGame();
    bCanClick = false;
    // The id belongs to a routine that has ended; kept, it would make the next TakeAnswer stop
    // something that no longer runs.
    stepRoutine_ = 0;
    if (cutSceneIntro && cutSceneIntro->isPlaying())
        cutSceneIntro->Stop();
    // The pooled source may play someone else's clip by now: only our own is stopped.
    if (narration_ && narration_->isPlaying() && narration_->clip == narrationClip_)
        narration_->Stop();
    // Forgotten even when it was not stopped, since the source may already belong to another
    // sound.
    narration_ = nullptr;
    narrationClip_ = nullptr;
    // The casts give the two box types one common pointer type, so a single loop can close both.
    // Boxes that are missing or not active are passed over.
    for (FeedbackBox* box : {static_cast<FeedbackBox*>(QuietBox<Box_Talking>()),
                             static_cast<FeedbackBox*>(QuietBox<Box_TryAgain>())}) {
        if (box && box->bActive)
            box->Hide();
    }
}

void Game005_RiskBehaviors::OnDisable() {
    // The screen beneath left: the game closes with it, its panel at once.
    const bool wasPlaying = bActive;
    // wasPlaying is taken before this call, because the base closes the game here and bActive
    // could no longer tell whether one was running.
    GameBase::OnDisable();
    if (wasPlaying)
        SetPanel(0, false);
}

// --- the road ---

engine::Routine Game005_RiskBehaviors::ShowChooseRoadScene() {
    game005_SceneType = Game005_SceneType::ChooseRoad;
    // Nothing can be answered until ShowButtons sets its own lock.
    bCanClick = false;
    Show(sceneChooseRoad);
    ShowTalking(true);
    if (cutSceneIntro)
        cutSceneIntro->Play();
    PlayNarration(clipRoadIntro);
    // The first clip is heard in full under the cover. With clips of 6 s and 4 s, the cover lifts
    // at 6 s, the second clip starts at 6.5 s, the guide leaves at 11 s and the buttons begin at
    // 12 s.
    co_await engine::Wait(LengthOf(clipRoadIntro));

    ClearCover();
    SetOn(objMan, true);
    co_await engine::Wait(0.5);

    PlayNarration(clipRoadIntro02);
    co_await engine::Wait(LengthOf(clipRoadIntro02) + 0.5);

    ShowTalking(false);
    co_await engine::Wait(1.0);

    StartStep(ShowChooseRoadButtons());
}

// Not a coroutine itself: it passes on the routine that ShowButtons makes, with the labels that
// are spoken on the first asking.
engine::Routine Game005_RiskBehaviors::ShowChooseRoadButtons() {
    return ShowButtons(kRoadButtonsLockSeconds, {{animatorRoadResponse01, clipRoadAnswer01},
                                                 {animatorRoadResponse02, clipRoadAnswer02},
                                                 {animatorRoadResponse03, clipRoadAnswer03}});
}

// Null labels make ShowButtons skip the speech, so the three buttons are out within 1.5 s.
engine::Routine Game005_RiskBehaviors::ShowChooseRoadButtonsWithoutNarration() {
    return ShowButtons(kRoadButtonsAgainLockSeconds, {{animatorRoadResponse01, nullptr},
                                                      {animatorRoadResponse02, nullptr},
                                                      {animatorRoadResponse03, nullptr}});
}

// Shows the buttons one after another, each with its label if it has one. The list is taken by
// value because callers build it in place: a reference would point at a list that is gone by the
// first wait.
engine::Routine Game005_RiskBehaviors::ShowButtons(double lock, std::vector<SpokenButton> buttons) {
    // Locked once for the whole row, so the time given must suit all its buttons and labels
    // together. Three labels of 2 s take 3 × (0.5 + 2 + 0.5) = 9 s.
    LockAnswers(lock);
    for (const SpokenButton& button : buttons) {
        Show(button.animator);
        co_await engine::Wait(0.5);
        if (button.label) {
            PlayNarration(button.label);
            co_await engine::Wait(LengthOf(button.label) + 0.5);
        }
    }
}

void Game005_RiskBehaviors::HideChooseRoadButtons() {
    // Locked before the buttons go, so one still fading out cannot give a second answer.
    bCanClick = false;
    Hide(animatorRoadResponse01);
    Hide(animatorRoadResponse02);
    Hide(animatorRoadResponse03);
}

void Game005_RiskBehaviors::onRoadResponse01() {
    // Passes the method and not a started routine: TakeAnswer calls it only once the answer is
    // accepted, so a refused tap creates nothing.
    TakeAnswer(&Game005_RiskBehaviors::RoadResponse01Behaviour);
}
void Game005_RiskBehaviors::onRoadResponse02() {
    TakeAnswer(&Game005_RiskBehaviors::RoadResponse02Behaviour);
}
void Game005_RiskBehaviors::onRoadResponse03() {
    TakeAnswer(&Game005_RiskBehaviors::RoadResponse03Behaviour);
}

// With a 5 s clip the guide leaves 1 + 5 = 6 s after the explanation begins.
engine::Routine Game005_RiskBehaviors::RoadResponse01Behaviour() {
    // The explosion comes 1 s into the explanation; the box closes 1 s after its end.
    return WrongRoad(kGoRight, clipRoadResponse01, 1.0, LengthOf(clipRoadResponse01));
}

// With a 5 s clip the second wait is 3.5 s. A 1 s clip would give -0.5, which std::max turns into
// 0.
engine::Routine Game005_RiskBehaviors::RoadResponse02Behaviour() {
    // The explosion comes 1.5 s into the explanation; the box closes at its end (at
    // once for an explanation shorter than 1.5 s).
    return WrongRoad(kGoAndLookAround, clipRoadResponse02, 1.5,
                     std::max(0.0, LengthOf(clipRoadResponse02) - 1.5));
}

// The course both wrong roads share: walk, explain, explode, then put the scene back and ask
// again. explosionAfter counts from the start of the explanation and talkAfter from the explosion,
// so their sum is how long the guide stays.
engine::Routine Game005_RiskBehaviors::WrongRoad(const char* walk, engine::AudioClipRef clip,
                                                 double explosionAfter, double talkAfter) {
    HideChooseRoadButtons();
    SetWalk(walk, true);
    co_await engine::Wait(1.0);
    PlayNarration(clip);
    ShowTalking(true);
    co_await engine::Wait(explosionAfter);
    SetOn(objExplosion, true);
    PlayExplosion(kRoadExplosionVolume);
    co_await engine::Wait(talkAfter);
    ShowTalking(false);
    co_await engine::Wait(1.0);
    // The walk and the explosion are put back before the buttons return, so the next answer starts
    // from a standing man and can switch the effect on afresh.
    SetWalk(walk, false);
    SetOn(objExplosion, false);
    if (auto* tryAgain = Box_TryAgain::instance())
        tryAgain->Show();
    StartStep(ShowChooseRoadButtonsWithoutNarration());
}

// The right road: no explosion and no repeat. With a 5 s clip the guide leaves 7 s after the
// answer and the next scene starts at 8 s.
engine::Routine Game005_RiskBehaviors::RoadResponse03Behaviour() {
    HideChooseRoadButtons();
    SetWalk(kGoLeft, true);
    co_await engine::Wait(1.0);
    PlayNarration(clipRoadResponse03);
    ShowTalking(true);
    co_await engine::Wait(LengthOf(clipRoadResponse03) + 1.0);
    ShowTalking(false);
    co_await engine::Wait(1.0);
    SetWalk(kGoLeft, false);
    StartStep(ShowPickupUXOScene());
}

// --- the unexploded item ---

engine::Routine Game005_RiskBehaviors::ShowPickupUXOScene() {
    game005_SceneType = Game005_SceneType::PickupUXO;
    bCanClick = false;
    // The road gets half a second to leave before the second scene comes in.
    Hide(sceneChooseRoad);
    co_await engine::Wait(0.5);
    Show(scenePickupUXO);
    co_await engine::Wait(1.0);
    PlayNarration(clipChildIntro);
    co_await engine::Wait(LengthOf(clipChildIntro) + 0.5);
    StartStep(ShowUXOButtons());
}

engine::Routine Game005_RiskBehaviors::ShowUXOButtons() {
    return ShowButtons(kUXOButtonsLockSeconds, {{animatorUXOResponse01, clipChildAnswer01},
                                                {animatorUXOResponse02, clipChildAnswer02}});
}

// The repeat after the wrong choice; with no labels to wait for, both buttons are out within a
// second.
engine::Routine Game005_RiskBehaviors::ShowUXOButtonsWithoutNarration() {
    return ShowButtons(kUXOButtonsAgainLockSeconds,
                       {{animatorUXOResponse01, nullptr}, {animatorUXOResponse02, nullptr}});
}

void Game005_RiskBehaviors::HidePickupUXOButtons() {
    bCanClick = false;
    Hide(animatorUXOResponse01);
    Hide(animatorUXOResponse02);
}

void Game005_RiskBehaviors::onUXOResponse01() {
    TakeAnswer(&Game005_RiskBehaviors::PickupUXOResponse01Behaviour);
}
void Game005_RiskBehaviors::onUXOResponse02() {
    TakeAnswer(&Game005_RiskBehaviors::PickupUXOResponse02Behaviour);
}

// The right choice, and the way the game ends by being solved: a second's pause, the video, then
// EndGame.
engine::Routine Game005_RiskBehaviors::PickupUXOResponse01Behaviour() {
    HidePickupUXOButtons();
    co_await engine::Wait(1.0);
    // Started beside this step and not through StartStep, which would put the video's id in
    // stepRoutine_ while this step is still the one running. The wait below is therefore a fixed
    // time, not the video's own end.
    StartCoroutine(GoToVideo(pathUXOResponseCorrect));
    co_await engine::Wait(kCorrectVideoSeconds);
    EndGame();
}

// The wrong choice: the explosion shows for 1.5 s and is switched off before the video starts;
// after the video's fixed time the same two buttons come back.
engine::Routine Game005_RiskBehaviors::PickupUXOResponse02Behaviour() {
    HidePickupUXOButtons();
    co_await engine::Wait(1.0);
    PlayExplosion(1.0f);
    SetOn(objExplosionUXOPickup, true);
    co_await engine::Wait(1.5);
    SetOn(objExplosionUXOPickup, false);
    StartCoroutine(GoToVideo(pathUXOResponseWrong));
    co_await engine::Wait(kWrongVideoSeconds);
    if (auto* tryAgain = Box_TryAgain::instance())
        tryAgain->Show();
    StartStep(ShowUXOButtonsWithoutNarration());
}

// --- helpers ---

void Game005_RiskBehaviors::TakeAnswer(engine::Routine (Game005_RiskBehaviors::*behaviour)()) {
    // The shared lock also drops the reopenings still pending from earlier steps, which
    // would open it in the middle of this answer (and let one answer end the game twice).
    if (!bActive || !GameBase::TakeAnswer())
        return;
    // The asking step may still be bringing out buttons, and would go on doing so after the answer
    // has hidden them. It is stopped here, before StartStep overwrites its id.
    if (stepRoutine_)
        StopCoroutine(stepRoutine_);
    StartStep((this->*behaviour)());
}

// Records the new step without stopping the old one. Steps call this as their last act, when the
// recorded routine is the caller itself, so a stop here would hit the step that is handing over.
void Game005_RiskBehaviors::StartStep(engine::Routine routine) {
    stepRoutine_ = StartCoroutine(std::move(routine));
}

void Game005_RiskBehaviors::ClearCover() {
    // The introduction and CloseGame both call this; the flag keeps it to one fade for each
    // StartGame.
    if (!bCoverUp_)
        return;
    bCoverUp_ = false;
    if (auto* fader = shell::FadeManager::instance())
        fader->FadeOut();
}

void Game005_RiskBehaviors::PlayNarration(const engine::AudioClipRef& clip) {
    auto* sound = shell::SoundManager::instance();
    engine::AudioSource* source =
        sound ? sound->PlayAudioClip(clip, engine::Vector3{}, 1) : nullptr;
    // The source and its clip are kept as a pair so that CloseGame can tell whether the source
    // still plays this narration. Without a sound manager or a source both are null, and there is
    // nothing to stop later.
    narration_ = source;
    narrationClip_ = source ? clip : nullptr;
}

// The source is not remembered, so CloseGame leaves an explosion's sound to finish. The device
// vibrates even when there is no sound manager.
void Game005_RiskBehaviors::PlayExplosion(float volume) {
    engine::Device::Vibrate();
    if (auto* sound = shell::SoundManager::instance())
        sound->PlayAudioClip(sfxExplosion, engine::Vector3{}, volume);
}

void Game005_RiskBehaviors::SetWalk(const char* walk, bool walking) {
    if (!animMan)
        return;
    // In both directions the new flag goes on before the old one goes off, so the animator never
    // has the walk and idle flags both false in between.
    if (walking) {
        animMan->SetBool(walk, true);
        animMan->SetBool(kIdle, false);
    } else {
        animMan->SetBool(kIdle, true);
        animMan->SetBool(walk, false);
    }
}

void Game005_RiskBehaviors::ResetScene() {
    game005_SceneType = Game005_SceneType::ChooseRoad;
    for (const auto* animator :
         {&animatorRoadResponse01, &animatorRoadResponse02, &animatorRoadResponse03,
          &animatorUXOResponse01, &animatorUXOResponse02, &sceneChooseRoad, &scenePickupUXO}) {
        shell::ItemAnimator* item = animator->get();
        if (!item)
            continue;
        // Tweens and routines of the item are ended before it is hidden, or a show animation still
        // under way could bring it back.
        engine::Tweens::Cancel(item->gameObject());
        item->StopAllCoroutines();
        item->HideAnimationsIntant();
        item->animationStatus = false;
        // Input is switched off as well, so a hidden button does not catch taps meant for what
        // lies beneath it.
        if (item->canvasGroup) {
            item->canvasGroup->interactable = false;
            item->canvasGroup->blocksRaycasts = false;
        }
    }
    SetOn(objExplosion, false);
    SetOn(objExplosionUXOPickup, false);
    if (animMan) {
        for (const char* walk : {kGoRight, kGoAndLookAround, kGoLeft})
            animMan->SetBool(walk, false);
        animMan->SetBool(kIdle, true);
        // Setting the flags only lets the animator change over; playing the state puts the man in
        // idle directly, whatever walk the last game stopped in.
        animMan->Play(kIdle);
    }
}

void Game005_RiskBehaviors::SetPanel(float alpha, bool interactive) {
    if (!canvasGroup)
        return;
    // A fade begun by StartGameBehaviour or EndGame may still be running and would go on changing
    // the alpha written below.
    engine::Tweens::Cancel(gameObject());
    canvasGroup->alpha = alpha;
    canvasGroup->interactable = interactive;
    canvasGroup->blocksRaycasts = interactive;
}

}  // namespace lessons
