/*
 * Runs a sorting quiz as a chain of coroutines over one ordered list of items. StartGame builds
 * that list and starts the opening, which hands over to ShowMine; an AnswerSelected event then
 * leads through AnswerSelectBehaviors to HideAndAsk, which starts ShowMine again. curMineIndex
 * moves on only after a right answer, so a wrong one comes back to the same item. askRoutine holds
 * the id of the running ask so that an answer can stop it, while bAskOpen and bCanSelectAnswer
 * keep a second answer out. Leaving by the back key, the victory delay or a disabled screen goes
 * through CloseGame.
 */
#include "lessons/game003_threats.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_singleton.h"
#include "lessons/feedback_boxes.h"
#include "lessons/threats_panel.h"
#include "shell/boxes/fade_manager.h"
#include "shell/media/sound_manager.h"
#include "shell/screens/back_key_router.h"
#include "shell/state/localisation.h"

namespace lessons {

using engine::Ease;
using engine::Vector2;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {

void PlayClip(const engine::AudioClipRef& clip) {
    if (auto* sound = shell::SoundManager::instance())
        sound->PlayAudioClip(clip, Vector3{}, 1);
}

}  // namespace

Game003_Threats::Game003_Threats() {
    // These strings are the link to the methods: the back button is wired to "onBack", and Invoke
    // and CancelInvoke find "EndGame" by name, so a renamed handler must change in both places.
    RegisterHandler("onBack", [this] { onBack(); });
    RegisterHandler("EndGame", [this] { EndGame(); });
}

Game003_Threats* Game003_Threats::instance() {
    return engine::SceneSingleton<Game003_Threats>::Get("Game003_Threats");
}

void Game003_Threats::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

void Game003_Threats::Start() {
    if (btnBack)
        btnBack->AddEventListener(gameObject(), "onBack", "onSelectionChanged");
    maxMineIndex = static_cast<int>(mines.size() + safeItems.size());
}

void Game003_Threats::OnEnable() {
    // The subscription lives in a member so that OnDisable can drop it with Reset; answers are
    // heard only while the component is enabled.
    answerSelected = engine::Subscription(engine::EventBus::AddListener<AnswerBox*>(
        "AnswerSelected", [this](AnswerBox* box) { OnAnswerSelected(box); }, this));
}

void Game003_Threats::OnDisable() {
    answerSelected.Reset();
    // The screen beneath left: the game closes with it, nothing of it runs on.
    if (bPlaying) {
        // CloseGame clears bPlaying, so it runs inside the check and not before it. The panel is
        // then set without a fade.
        CloseGame();
        SetPanel(false);
    }
}

void Game003_Threats::Update() {
    // bPlaying is tested first, so outside a game the router is not asked about the key at all.
    if (bPlaying && shell::BackKeyRouter::PressLeftToRunningGame())
        onBack();
}

void Game003_Threats::StartGame() {
    // A restart must first end what the last game left: an old ask would show items into the new
    // one, and an "EndGame" still pending after a victory would close it within seconds.
    StopAllCoroutines();
    askRoutine = 0;
    CancelInvoke("EndGame");
    ResetItemsAndBoxes();
    maxMineIndex = static_cast<int>(mines.size() + safeItems.size());

    minesList.clear();
    for (auto& item : safeItems) {
        if (item)
            minesList.push_back(item.get());
    }
    // Only this separate list is shuffled, which leaves the safe items already in minesList in
    // their places.
    std::vector<MineButton_Threat*> shuffled;
    for (auto& item : mines) {
        if (item)
            shuffled.push_back(item.get());
    }
    Orvanta::OV_Extensions::Shuffle(shuffled, randomSource);
    minesList.insert(minesList.end(), shuffled.begin(), shuffled.end());

    curMineIndex = 0;
    scoresWrong = 0;
    scoresCorrect = 0;
    bMistakeMade = false;
    if (txtScoresWrong)
        txtScoresWrong->text = shell::ShownDigits("0");
    // Needs curMineIndex and maxMineIndex set above: with 3 safe items and 5 mines it shows 0/8.
    ShowProgress();
    bCanSelectAnswer = true;
    bAskOpen = false;
    bPlaying = true;
    bCoverUp = true;
    StartCoroutine(StartGameBehaviour());
}

engine::Routine Game003_Threats::StartGameBehaviour() {
    co_await engine::Wait(1.0f);
    ClearCover();
    PlayClip(sfxChooseMine);
    // The box is given the clip's length as its time, or 0 when no clip is set.
    if (auto* box = Box_Narrative::instance())
        box->Show("ID_ChooseMineType", sfxChooseMine ? sfxChooseMine->length : 0);
    FadeThreatsPanel(canvasGroup, true, kPanelFadeSeconds);
    if (backMine)
        Tweens::LocalScale(backMine.get(), Vector3::One(), 0.5).SetEase(Ease::OutElastic);
    // From here the ask runs as a routine of its own under askRoutine, so stopping it later does
    // not depend on this opening.
    StartAsking(ShowMine());
}

// Brings out the item at curMineIndex, then the answer boxes with freshly shuffled types. With
// four boxes the first shows 1.0 s after the item and the last 0.9 s later.
engine::Routine Game003_Threats::ShowMine() {
    // An index outside the list, as with an empty one, ends the ask before curButton or bAskOpen
    // change.
    if (curMineIndex < 0 || curMineIndex >= static_cast<int>(minesList.size()))
        co_return;
    curButton = minesList[static_cast<size_t>(curMineIndex)];
    curButton->ResetButton();
    curButton->Show();
    // The ask opens before the boxes come out, so an answer can arrive while this routine still
    // waits; CloseAsk stops it for that reason.
    bAskOpen = true;
    co_await engine::Wait(1.0f);

    const std::vector<MineType> types = ShuffledMineTypes(randomSource);
    for (size_t i = 0; i < answerBoxes.size(); ++i) {
        AnswerBox* box = answerBoxes[i].get();
        if (box) {
            // The remainder keeps the index inside types: with four types, a fifth box would get
            // types[0] again.
            box->SetMineType(types[i % types.size()]);
            box->Show();
        }
        co_await engine::Wait(0.3f);
    }
}

// curButton still points at the answered item until the next ShowMine, so the pointer alone cannot
// tell an open ask; bAskOpen does.
bool Game003_Threats::IsAsking(const MineButton_Threat* item) const {
    return bPlaying && bAskOpen && item && curButton.get() == item;
}

void Game003_Threats::OnAnswerSelected(AnswerBox* answerBox) {
    // The plain pointer goes into a Ref because the routine tests it again after a wait.
    StartCoroutine(AnswerSelectBehaviors(engine::Ref<AnswerBox>(answerBox)));
}

void Game003_Threats::CloseAsk() {
    bAskOpen = false;
    // Stopping the ask comes first: otherwise it could still show a box after the loop below has
    // made them all unselectable.
    if (askRoutine)
        StopCoroutine(askRoutine);
    askRoutine = 0;
    for (auto& box : answerBoxes) {
        if (box)
            box->SetSelectable(false);
    }
    if (curButton)
        curButton->bCanClick = false;
}

engine::Routine Game003_Threats::AnswerSelectBehaviors(engine::Ref<AnswerBox> answerBox) {
    // Two gates: bCanSelectAnswer drops a second answer while one is being judged, and bAskOpen
    // drops one that comes after the judging but before the next item is out.
    if (!bCanSelectAnswer || !bAskOpen)
        co_return;
    bCanSelectAnswer = false;
    CloseAsk();

    // A touched mine (no box) goes straight to asking the same item again.
    if (answerBox && curButton) {
        // Without a landing point the item stays where it is and is judged all the same.
        if (const auto point = LandingPoint(*answerBox, answerBoxPositions))
            curButton->GoToPosition(*point);
        co_await engine::Wait(1.0f);
        if (!answerBox || !curButton) {
            bCanSelectAnswer = true;
            co_return;
        }

        Tweens::LocalScale(curButton->gameObject(), Vector3::One() * 0.5f, 0.5)
            .SetEase(Ease::OutBack);
        // Judged once and kept, so the scoring after the next wait agrees with the sign and sound
        // already given.
        bool right = curButton->mineType == answerBox->mineType;
        if (right) {
            answerBox->ShowCorrect();
            PlayClip(sfxCorrect);
        } else {
            answerBox->ShowWrong();
            PlayClip(sfxWrong);
        }
        co_await engine::Wait(1.0f);

        if (backScores)
            Tweens::ShakeScale(backScores.get(), 0.5, Vector3::One() * 0.5f, 5);
        if (right) {
            ++scoresCorrect;
            engine::Log::Info("Increasing correct!");
            ++curMineIndex;
            ShowProgress();
            // With 8 items, the last right answer takes curMineIndex from 7 to 8; 8 < 8 is false,
            // so the victory box comes instead of another item.
            if (curMineIndex < maxMineIndex) {
                GoToNextMine();
            } else {
                if (auto* victory = Box_Victory::instance())
                    victory->ShowPraise(!bMistakeMade);
                Invoke("EndGame", kEndAfterVictorySeconds);
            }
            bCanSelectAnswer = true;
            co_return;
        }
        engine::Log::Info("Decrease scores!");
        IncreaseWrong();
    }
    // Holds until the next StartGame. A touched mine sets it too, but leaves scoresWrong alone,
    // since IncreaseWrong is called only for a wrong box.
    bMistakeMade = true;
    StartAsking(RepeatMineBehavior());
    if (auto* tryAgain = Box_TryAgain::instance())
        tryAgain->Show();
    bCanSelectAnswer = true;
}

void Game003_Threats::GoToNextMine() {
    StartAsking(GoToNextMineBehaviour());
}

engine::Routine Game003_Threats::GoToNextMineBehaviour() {
    return HideAndAsk(0.3);
}

engine::Routine Game003_Threats::RepeatMineBehavior() {
    return HideAndAsk(1.5);
}

// Puts the item and then the boxes away before asking again. With four boxes the next ask starts
// after itemHideWait plus 0.8 s: 1.1 s after a right answer, 2.3 s after a wrong one.
engine::Routine Game003_Threats::HideAndAsk(double itemHideWait) {
    if (curButton)
        curButton->Hide();
    co_await engine::Wait(static_cast<float>(itemHideWait));
    for (auto& box : answerBoxes) {
        co_await engine::Wait(0.2f);
        if (box)
            box->Hide();
    }
    // This routine ends here: the ask it starts is the one running now.
    askRoutine = StartCoroutine(ShowMine());
}

// Keeps a single ask alive by stopping the recorded one first. HideAndAsk must not use it for its
// own follow-up, because the recorded routine there is itself.
void Game003_Threats::StartAsking(engine::Routine routine) {
    if (askRoutine)
        StopCoroutine(askRoutine);
    askRoutine = StartCoroutine(std::move(routine));
}

void Game003_Threats::IncreaseWrong() {
    ++scoresWrong;
    if (txtScoresWrong)
        txtScoresWrong->text = shell::ShownDigits(std::to_string(scoresWrong));
}

// Shrinks the current item away and blocks its clicks; index, scores and bAskOpen stay as they
// are.
void Game003_Threats::EndRound() {
    if (!curButton)
        return;
    curButton->bCanClick = false;
    Tweens::LocalScale(curButton->gameObject(), Vector3{}, 0.3).SetEase(Ease::InFlash);
}

// The delay runs as a coroutine of this component, so CloseGame also cancels an explosion that has
// not gone off yet.
void Game003_Threats::ShowExplosion(float delay) {
    StartCoroutine(ShowExplosionWithDelay(delay));
}

engine::Routine Game003_Threats::ShowExplosionWithDelay(float delay) {
    co_await engine::Wait(delay);
    engine::Device::Vibrate();
    if (objParticle) {
        // Switched off first, so a second explosion plays the effect again.
        objParticle->SetActive(false);
        objParticle->SetActive(true);
    }
    PlayClip(sfxExplosion);
}

void Game003_Threats::onBack() {
    EndGame();
}

void Game003_Threats::EndGame() {
    // Clears bPlaying, so an OnDisable that follows finds no game left to close.
    CloseGame();
    PutThreatsPanelAway(canvasGroup, answerBoxes, kPanelFadeSeconds);
}

void Game003_Threats::ClearCover() {
    // The flag lets both the opening and CloseGame call this, with one fade for each StartGame.
    if (!bCoverUp)
        return;
    bCoverUp = false;
    if (auto* fader = shell::FadeManager::instance())
        fader->FadeOut();
}

void Game003_Threats::CloseGame() {
    // Closed before its start cleared the cover: the cover must not stay over the menu.
    ClearCover();
    bPlaying = false;
    bAskOpen = false;
    StopAllCoroutines();
    askRoutine = 0;
    CancelInvoke("EndGame");
    // The items have routines and a delayed "ShowNarration" of their own, which stopping this
    // component's routines does not reach. Null items were left out when the list was built.
    for (MineButton_Threat* item : minesList) {
        item->StopAllCoroutines();
        item->CancelInvoke("ShowNarration");
        item->bCanClick = false;
    }
    // The labels are not rewritten here; they keep their last text until the next StartGame.
    scoresCorrect = 0;
    scoresWrong = 0;
    curMineIndex = 0;
}

void Game003_Threats::ShowProgress() {
    if (txtScoresCorrect)
        txtScoresCorrect->text =
            shell::ShownDigits(std::to_string(curMineIndex) + "/" + std::to_string(maxMineIndex));
}

void Game003_Threats::ResetItemsAndBoxes() {
    for (auto* list : {&safeItems, &mines}) {
        for (auto& item : *list) {
            if (item)
                item->ResetButton();
        }
    }
    ResetAnswerBoxes(answerBoxes);
    if (objParticle)
        objParticle->SetActive(false);
    // Scaled to nothing so that the opening's tween has something to grow from.
    if (backMine)
        backMine->transform().localScale = Vector3{};
}

void Game003_Threats::SetPanel(bool shown) {
    if (!canvasGroup)
        return;
    // Cancelled first, or a tween still running on this object could write over the alpha set
    // below.
    Tweens::Cancel(gameObject());
    canvasGroup->alpha = shown ? 1 : 0;
    canvasGroup->interactable = shown;
    canvasGroup->blocksRaycasts = shown;
}

}  // namespace lessons
