/*
 * Turns taps and drags on an exam item into one broadcast, "AnswerSelected": it carries null when
 * a dangerous item is tapped and the chosen box when a safe one is tapped or dropped over it. The
 * box handlers keep boxesOver in order of entry, and curAnswerBox follows its last element.
 * Dragging works only while Game003_Threats is asking about this item. ResetButton clears all of
 * this state and leaves the item unseen until Show.
 */
#include "lessons/mine_button_threat.h"

#include "engine/core/event_bus.h"
#include "engine/core/tween.h"
#include "engine/scene/scene_singleton.h"
#include "engine/ui/ui_canvas.h"
#include "lessons/answer_box.h"
#include "lessons/feedback_boxes.h"
#include "lessons/game003_threats.h"
#include "shell/media/sound_manager.h"

namespace lessons {

using engine::Ease;
using engine::Vector2;
using engine::Vector3;
namespace Tweens = engine::Tweens;

MineButton_Threat::MineButton_Threat() {
    RegisterHandler("onMineClicked", [this] { onMineClicked(); });
    RegisterHandler("ShowNarration", [this] { ShowNarration(); });
    // The cast gives null for a component that is not an AnswerBox, and both box methods ignore
    // null.
    RegisterHandler("AnswerBoxEnter", [this](const engine::Value& v) {
        AnswerBoxEnter(dynamic_cast<AnswerBox*>(v.AsComponent()));
    });
    RegisterHandler("AnswerBoxExit", [this](const engine::Value& v) {
        AnswerBoxExit(dynamic_cast<AnswerBox*>(v.AsComponent()));
    });
}

void MineButton_Threat::Awake() {
    btnMine = GetComponent<shell::UI_Button>();
    rectTransform = &gameObject()->rectTransform();
    // Taken before the item is moved; ResetButton and ReturnToPlace both bring it back here.
    origPos = {rectTransform->anchoredPosition.x, rectTransform->anchoredPosition.y, 0};
}

void MineButton_Threat::Start() {
    if (btnMine)
        btnMine->AddEventListener(gameObject(), "onMineClicked", "onSelectionChanged");
}

void MineButton_Threat::ResetButton() {
    // Running tweens, routines and the pending narration stop first, or they would go on moving
    // and scaling the item, or speak, after the reset.
    Tweens::Cancel(gameObject());
    StopAllCoroutines();
    CancelInvoke("ShowNarration");
    rectTransform->anchoredPosition = {origPos.x, origPos.y};
    gameObject()->transform().localScale = Vector3{};
    bCanClick = false;
    // With the flag cleared, the end of a drag cut short by the reset returns early from OnEndDrag
    // and sends no answer.
    bDragging = false;
    boxesOver.clear();
    curAnswerBox = nullptr;
}

void MineButton_Threat::Show() {
    // Taps are open from the first frame of the growth, not after it.
    bCanClick = true;
    Tweens::LocalScale(gameObject(), Vector3::One(), kShowSeconds).SetEase(Ease::OutElastic);
}

void MineButton_Threat::Hide() {
    bCanClick = false;
    Tweens::LocalScale(gameObject(), Vector3{}, kHideSeconds).SetEase(Ease::InFlash);
}

void MineButton_Threat::onMineClicked() {
    // The release of a drag lands on the item itself; it is not a tap.
    if (bDragging || !bCanClick)
        return;
    // Closed before the broadcast, so a second tap cannot send another answer; Show opens it
    // again.
    bCanClick = false;
    Tweens::ShakePosition(gameObject(), 0.5, Vector2{1, 1}, 10);
    // Quiet: the item also serves the earlier threats exam, in a scene of its own.
    Game003_Threats* game = engine::SceneSingleton<Game003_Threats>::Get("");
    // Mines, unexploded ordnance and improvised devices all take this branch.
    if (mineType != MineType::Safe) {
        if (game)
            game->ShowExplosion(0);
        engine::EventBus::Broadcast<AnswerBox*>("AnswerSelected", nullptr);
        Tweens::LocalScale(gameObject(), Vector3{}, 0.5);
        // Runs by name through the handler registered in the constructor; ResetButton cancels it
        // under the same name.
        Invoke("ShowNarration", kNarrationDelaySeconds);
    } else if (curAnswerBox) {
        engine::EventBus::Broadcast<AnswerBox*>("AnswerSelected", curAnswerBox.get());
    }
}

void MineButton_Threat::ShowNarration() {
    if (auto* sound = shell::SoundManager::instance())
        sound->PlayAudioClip(sfxDontTouch, Vector3{}, 1);
    // The text stays one second longer than the sound: a 2.5 s clip gives 3.5 s, no clip gives 1
    // s.
    double seconds = (sfxDontTouch ? sfxDontTouch->length : 0) + 1.0;
    if (auto* box = Box_Narrative::instance())
        box->Show("ID_DontTouchAnyMines", seconds);
}

void MineButton_Threat::GoToPosition(Vector3 newPos) {
    StartCoroutine(GoToPositionBehaviour(newPos));
}

// Enlarges and lifts the item by 50 for half a second, then flies it to newPos, arriving after
// about one second. Taps stay closed at the end, and newPos.z is not used.
engine::Routine MineButton_Threat::GoToPositionBehaviour(Vector3 newPos) {
    bCanClick = false;
    Tweens::LocalScale(gameObject(), Vector3::One() * 1.5f, 0.5);
    Vector2 here = rectTransform->anchoredPosition;
    Tweens::AnchoredPosition(gameObject(), {here.x, here.y + 50}, 0.5).SetEase(Ease::OutQuad);
    co_await engine::Wait(0.5f);
    Tweens::AnchoredPosition(gameObject(), {newPos.x, newPos.y}, 0.5).SetEase(Ease::InFlash);
}

void MineButton_Threat::AnswerBoxEnter(AnswerBox* box) {
    if (mineType != MineType::Safe || !box)
        return;
    // Removing the box first keeps it in the list once and moves it to the end when it is entered
    // again.
    AnswerBoxExit(box);
    boxesOver.emplace_back(box);
    curAnswerBox = box;
}

void MineButton_Threat::AnswerBoxExit(AnswerBox* box) {
    if (mineType != MineType::Safe || !box)
        return;
    // Also drops references whose box is gone, so the last element left is one that still exists.
    // After entering A then B the current box is B; leaving B makes it A, and leaving A makes it
    // none.
    std::erase_if(boxesOver,
                  [box](const engine::Ref<AnswerBox>& b) { return !b || b.get() == box; });
    curAnswerBox = boxesOver.empty() ? engine::Ref<AnswerBox>() : boxesOver.back();
}

void MineButton_Threat::OnDrag(const engine::PointerEventData& eventData) {
    // Quiet: the item also serves the earlier threats exam, in a scene of its own.
    Game003_Threats* game = engine::SceneSingleton<Game003_Threats>::Get("");
    if (!game || !game->IsAsking(this))
        return;
    // The item's pivot follows the finger on the canvas, whatever the screen's size.
    Vector2 canvas = engine::Canvas::ScreenToCanvas(eventData.position);
    rectTransform->anchoredPosition = engine::AnchoredPositionAt(gameObject(), canvas);
    // Marked at the first accepted movement and not in OnBeginDrag, so a drag the game refuses
    // never counts as one. The shrink to half size also starts just once per drag.
    if (!bDragging) {
        bDragging = true;
        Tweens::LocalScale(gameObject(), Vector3::One() * 0.5f, kDragScaleSeconds)
            .SetEase(Ease::OutQuart);
    }
}

void MineButton_Threat::OnEndDrag(const engine::PointerEventData&) {
    if (!bDragging)
        return;
    // The flag has to stay set until the drag ends, since onMineClicked uses it to ignore the
    // release.
    bDragging = false;
    // Quiet: the item also serves the earlier threats exam, in a scene of its own.
    Game003_Threats* game = engine::SceneSingleton<Game003_Threats>::Get("");
    if (mineType == MineType::Safe && curAnswerBox && game && game->IsAsking(this)) {
        engine::EventBus::Broadcast<AnswerBox*>("AnswerSelected", curAnswerBox.get());
        // A dropped item is not sent home from here; it stays where it was let go.
        return;
    }
    ReturnToPlace();
}

void MineButton_Threat::ReturnToPlace() {
    Tweens::LocalScale(gameObject(), Vector3::One(), kDragScaleSeconds).SetEase(Ease::OutQuart);
    Tweens::AnchoredPosition(gameObject(), {origPos.x, origPos.y}, kDragScaleSeconds)
        .SetEase(Ease::OutQuart);
}

}  // namespace lessons
