/*
 * Runs a sorting game as a chain of routines. StartGame shuffles the mines and starts
 * StartGameBehaviour, which leads to ShowMine; that opens an ask, and the AnswerSelected event
 * closes it and starts AnswerSelectBehaviors. From there the chain returns to ShowMine through
 * GoToNextMine, or a delayed EndGame finishes it. bPlaying and bAskOpen decide whether an answer
 * counts, and curMineIndex carries the position between rounds. CloseGame clears the flags and
 * counters for a restart, an end or a disable.
 */
#include "lessons/game_threats.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/scene/scene_singleton.h"
#include "lessons/feedback_boxes.h"
#include "lessons/threats_panel.h"
#include "shell/boxes/fade_manager.h"
#include "shell/screens/back_key_router.h"
#include "shell/state/localisation.h"

namespace lessons {

using engine::Ease;
using engine::Vector2;
using engine::Vector3;
namespace Tweens = engine::Tweens;

// The back button and Invoke reach these methods by name, so the strings must match theirs.
Game_Threats::Game_Threats() {
    RegisterHandler("onBack", [this] { onBack(); });
    RegisterHandler("EndGame", [this] { EndGame(); });
}

Game_Threats* Game_Threats::instance() {
    return engine::SceneSingleton<Game_Threats>::Get("Game_Threats");
}

void Game_Threats::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

void Game_Threats::Start() {
    if (btnBack)
        btnBack->AddEventListener(gameObject(), "onBack", "onSelectionChanged");
    maxMineIndex = static_cast<int>(mines.size());
}

void Game_Threats::OnEnable() {
    answerSelected = engine::Subscription(engine::EventBus::AddListener<AnswerBox*>(
        "AnswerSelected", [this](AnswerBox* box) { OnAnswerSelected(box); }, this));
}

void Game_Threats::OnDisable() {
    answerSelected.Reset();
    if (bPlaying)
        CloseGame();
}

void Game_Threats::Update() {
    if (bPlaying && shell::BackKeyRouter::PressLeftToRunningGame())
        onBack();
}

void Game_Threats::StartGame() {
    // Runs before minesList is cleared: it walks the old list to stop the routines those mines
    // still have.
    CloseGame();
    minesList.clear();
    for (auto& item : mines) {
        if (item) {
            item->ResetButton();
            minesList.push_back(item.get());
        }
    }
    Orvanta::OV_Extensions::Shuffle(minesList, randomSource);
    // Replaces the count from Start, which includes empty slots: 10 slots with 2 empty give 8
    // here, the number the win check needs.
    maxMineIndex = static_cast<int>(minesList.size());
    ResetAnswerBoxes(answerBoxes);
    if (backMine)
        backMine->transform().localScale = Vector3{};
    SetHealthBar(static_cast<float>(kFullHealth));
    bPlaying = true;
    StartCoroutine(StartGameBehaviour());
}

engine::Routine Game_Threats::StartGameBehaviour() {
    co_await engine::Wait(1.0f);
    if (auto* fader = shell::FadeManager::instance())
        fader->FadeOut();
    FadeThreatsPanel(canvasGroup, true, kPanelFadeSeconds);
    if (backMine)
        Tweens::LocalScale(backMine.get(), Vector3::One(), 0.5).SetEase(Ease::OutElastic);
    StartCoroutine(ShowMine());
}

engine::Routine Game_Threats::ShowMine() {
    if (curMineIndex < 0 || curMineIndex >= static_cast<int>(minesList.size()))
        co_return;
    curButton = minesList[static_cast<size_t>(curMineIndex)];
    curButton->Show();
    // Opened before the captions are dealt, so a box can be answered while later ones are still
    // appearing.
    bAskOpen = true;
    co_await engine::Wait(1.0f);

    const std::vector<MineType> types = ShuffledMineTypes(randomSource);
    for (size_t i = 0; i < answerBoxes.size(); ++i) {
        if (AnswerBox* box = answerBoxes[i].get()) {
            // The modulo reuses captions when boxes outnumber types: with four types, a fifth box
            // gets types[0] again.
            box->SetMineType(types[i % types.size()]);
            box->Show();
            // A box shown after this ask was answered takes no tap.
            box->SetSelectable(bAskOpen);
        }
        co_await engine::Wait(0.3f);
    }
}

void Game_Threats::OnAnswerSelected(AnswerBox* answerBox) {
    if (!answerBox || !bPlaying || !bAskOpen || !curButton)
        return;
    // Closed first, so a second event for this mine stops at the check above.
    bAskOpen = false;
    for (auto& box : answerBoxes) {
        if (box)
            box->SetSelectable(false);
    }
    curButton->bCanClick = false;
    StartCoroutine(AnswerSelectBehaviors(engine::Ref<AnswerBox>(answerBox)));
}

engine::Routine Game_Threats::AnswerSelectBehaviors(engine::Ref<AnswerBox> answerBox) {
    if (const auto point = LandingPoint(*answerBox, answerBoxPositions))
        curButton->GoToPosition(*point);
    co_await engine::Wait(1.0f);
    // Either object may have gone during the wait.
    if (!answerBox || !curButton)
        co_return;

    Tweens::LocalScale(curButton->gameObject(), Vector3::One() * 0.5f, 0.5).SetEase(Ease::OutBack);
    const bool right = curButton->mineType == answerBox->mineType;
    if (right)
        answerBox->ShowCorrect();
    else
        answerBox->ShowWrong();
    co_await engine::Wait(1.0f);

    if (backScores)
        Tweens::ShakeScale(backScores.get(), 0.5, Vector3::One() * 0.5f, 5);
    if (right) {
        ++scoresCorrect;
        if (txtScoresCorrect)
            txtScoresCorrect->text = shell::ShownDigits("x" + std::to_string(scoresCorrect));
    } else {
        IncreaseWrong();
        const float from = static_cast<float>(health);
        // The bar slides from the old value while health drops at once, so the check below sees
        // the new one. Three wrong answers lose: 100, 60, 20, -20.
        Tweens::Value(gameObject(), from, from - kWrongCost, 0.5).OnUpdate([this](const float& v) {
            SetHealthBar(v);
        });
        health -= kWrongCost;
    }

    ++curMineIndex;
    // Loss is tested first, so a third wrong answer on the last mine loses instead of winning.
    if (health <= 0) {
        if (auto* lost = Box_Lost::instance())
            lost->Show();
        Invoke("EndGame", kEndSeconds);
    } else if (curMineIndex < maxMineIndex) {
        StartCoroutine(GoToNextMine());
    } else {
        // Up to two wrong answers still win; the praise flag is true only for none.
        if (auto* victory = Box_Victory::instance())
            victory->ShowPraise(scoresWrong == 0);
        Invoke("EndGame", kEndSeconds);
    }
}

// With four boxes the last one hides after 0.3 + 4 x 0.2 = 1.1 s; an empty slot still costs its
// 0.2 s.
engine::Routine Game_Threats::GoToNextMine() {
    EndRound();
    co_await engine::Wait(0.3f);
    for (auto& box : answerBoxes) {
        co_await engine::Wait(0.2f);
        if (box)
            box->Hide();
    }
    StartCoroutine(ShowMine());
}

void Game_Threats::IncreaseWrong() {
    ++scoresWrong;
    if (txtScoresWrong)
        txtScoresWrong->text = shell::ShownDigits("x" + std::to_string(scoresWrong));
}

void Game_Threats::EndRound() {
    if (!curButton)
        return;
    curButton->bCanClick = false;
    Tweens::LocalScale(curButton->gameObject(), Vector3{}, 0.3).SetEase(Ease::InFlash);
}

void Game_Threats::ShowExplosion() {
    if (objParticle)
        objParticle->SetActive(true);
}

void Game_Threats::EndGame() {
    // Comes before the panel is put away, because it cancels this object's tweens.
    CloseGame();
    PutThreatsPanelAway(canvasGroup, answerBoxes, kPanelFadeSeconds);
}

void Game_Threats::CloseGame() {
    bPlaying = false;
    bAskOpen = false;
    StopAllCoroutines();
    CancelInvoke("EndGame");
    // Stops a health bar slide still under way, which would otherwise write over the bar StartGame
    // refills.
    Tweens::Cancel(gameObject());
    // These routines were started on the mines, so the StopAllCoroutines above does not cover
    // them.
    for (MineButton_Threat* item : minesList) {
        item->StopAllCoroutines();
        item->bCanClick = false;
    }
    health = kFullHealth;
    scoresCorrect = 0;
    scoresWrong = 0;
    curMineIndex = 0;
}

void Game_Threats::SetHealthBar(float value) {
    if (progressBar)
        progressBar->SetAmount(value / static_cast<float>(kFullHealth));
}

}  // namespace lessons
