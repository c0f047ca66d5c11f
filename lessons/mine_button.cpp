/*
 * Plays one item's life in the picture as half-second tweens run from coroutines. Start records
 * the flags, place, scale and glow colour set in the scene; ResetMine puts back the flags and
 * place, RestoreLook the scale and glow, also stopping coroutines and tweens. A tap goes through
 * onMineClicked into ShowMineAnimations, which reports the icon to the game when the flight ends.
 * The reveal and GoToPosition begin with the same RaiseAndEnlarge step.
 */
#include "lessons/mine_button.h"

#include "engine/core/tween.h"
#include "engine/ui/ui_canvas.h"
#include "lessons/game002_intro.h"

namespace lessons {

namespace {

// The distance from the rect's own corner to its pivot: a 200 by 100 rect with pivot (0.5, 0.5)
// gives (100, 50).
engine::Vector2 PivotOffset(engine::GameObject* object) {
    const engine::Rect rect = engine::CanvasRectOf(object);
    const engine::Vector2 pivot = object->rectTransform().pivot;
    return {rect.width * pivot.x, rect.height * pivot.y};
}

}  // namespace

MineButton::MineButton() {
    RegisterHandler("onMineClicked", [this] { onMineClicked(); });
    RegisterHandler("Hide", [this] { Hide(); });
}

void MineButton::Awake() {
    rectTransform = &gameObject()->rectTransform();
}

void MineButton::Start() {
    btnMine = GetComponent<shell::UI_Button>();
    if (btnMine) {
        btnMine->AddEventListener(gameObject(), "onMineClicked", "onSelectionChanged");
    }
    // These copies must be taken before play changes the flags, as ResetMine has no other source
    // for them.
    bCanClickOrig = bCanClick;
    isClickableOrig = isClickable;
    isHiddenOrig = isHidden;
    isSafeOrig = isSafe;
    const engine::Vector2 anchored = rectTransform->anchoredPosition;
    origPosition = {anchored.x, anchored.y, 0};
    origScale_ = transform().localScale;
    if (imgGlow)
        origGlow_ = imgGlow->color;
}

void MineButton::ResetMine() {
    bFound = false;
    bCanClick = bCanClickOrig;
    isClickable = isClickableOrig;
    isHidden = isHiddenOrig;
    isSafe = isSafeOrig;
    rectTransform->anchoredPosition = {origPosition.x, origPosition.y};
}

void MineButton::RestoreLook() {
    StopAllCoroutines();
    engine::Tweens::Cancel(gameObject());
    transform().localScale = origScale_;
    if (imgGlow) {
        engine::Tweens::Cancel(imgGlow->gameObject());
        imgGlow->color = origGlow_;
    }
}

void MineButton::onMineClicked() {
    // bFound is needed beside bCanClick, because ShowMineAnimations sets bCanClick again at its
    // end.
    if (!bCanClick || !isClickable || bFound)
        return;
    bFound = true;
    bCanClick = false;
    StartCoroutine(ShowMineAnimations());
}

void MineButton::RaiseAndEnlarge(bool bMoveUpwards) {
    // The target is a multiple of the present scale, so calls add up: 1 becomes 1.5, and a second
    // call without a restore makes it 2.25.
    engine::Tweens::LocalScale(gameObject(), transform().localScale * kEnlarge, kStepSeconds);
    if (bMoveUpwards) {
        engine::Tweens::AnchoredPosition(
            gameObject(), rectTransform->anchoredPosition + engine::Vector2{0, kRaise},
            kStepSeconds)
            .SetEase(engine::Ease::OutQuad);
    }
}

// Rises until 0.5 s and flies until 1.0 s; only then is the score animated and the item shrunk to
// nothing.
engine::Routine MineButton::ShowMineAnimations() {
    RaiseAndEnlarge(true);
    co_await engine::Wait(kStepSeconds);
    engine::Tweens::AnchoredPosition(gameObject(), kScoreRowPosition, kStepSeconds)
        .SetEase(engine::Ease::InFlash);
    co_await engine::Wait(kStepSeconds);
    if (Game002_Intro* game = Game002_Intro::instance())
        game->AnimateScores(imgIcon.get());
    engine::Tweens::LocalScale(gameObject(), {0, 0, 0}, kStepSeconds)
        .SetEase(engine::Ease::OutElastic);
    bCanClick = true;
}

engine::Routine MineButton::ShowMineFromGround(bool bMoveUpwards, bool bHideAfter) {
    // Started on the game's component: the item may go before the routine ends.
    engine::Ref<MineButton> self(this);
    // Read before the enlarging starts, so that the sink-back below has the true size to return
    // to.
    const engine::Vector3 scale = transform().localScale;
    RaiseAndEnlarge(bMoveUpwards);
    bCanClick = false;
    co_await engine::Wait(kStepSeconds);
    // Checked after each wait, before a member is touched again; a destroyed item ends the routine
    // here.
    if (!self)
        co_return;
    if (bHideAfter) {
        co_await engine::Wait(kStepSeconds);
        if (!self)
            co_return;
        engine::Tweens::LocalScale(gameObject(), scale, kStepSeconds)
            .SetEase(engine::Ease::OutQuart);
        co_return;
    }
    for (int blink = 0; blink < kBlinks; ++blink) {
        if (!self || !imgGlow)
            co_return;
        // The lambdas hold their own reference to the image and nothing of this item, so the tween
        // can outlive the item, and a lost image reads as clear.
        engine::Ref<engine::Image> glow = imgGlow;
        auto read = [glow] { return glow ? glow->color : engine::Color::Clear(); };
        auto write = [glow](const engine::Color& color) {
            if (glow)
                glow->color = color;
        };
        // Each blink fades to opaque white over 0.3 s, while the second tween starts at 0.2 s and
        // reaches transparent at 0.5 s, just as the step's wait ends. Five blinks take 2.5 s.
        engine::Tweens::ColorOf(glow->gameObject(), read, write, {1, 1, 1, 1}, 0.3);
        engine::Tweens::ColorOf(glow->gameObject(), read, write, {1, 1, 1, 0}, 0.3).SetDelay(0.2);
        co_await engine::Wait(kStepSeconds);
    }
}

void MineButton::GoToPosition(engine::Vector3 newPos) {
    StartCoroutine(GoToPositionBehaviour(newPos));
}

engine::Routine MineButton::GoToPositionBehaviour(engine::Vector3 newPos) {
    RaiseAndEnlarge(true);
    co_await engine::Wait(kStepSeconds);
    // Taps open as the second leg starts, not when the item lands; newPos.z is not used.
    bCanClick = true;
    engine::Tweens::AnchoredPosition(gameObject(), {newPos.x, newPos.y}, kStepSeconds)
        .SetEase(engine::Ease::InFlash);
}

void MineButton::Hide() {
    engine::Tweens::LocalScale(gameObject(), {0, 0, 0}, 0.3).SetEase(engine::Ease::InFlash);
}

// Gives the anchored position that lays the pivot of `to` on the pivot of `from`. With centred
// pivots, `from` at (100, 200) sized 40 by 20 has its pivot at (120, 210); `to` at (300, 50) sized
// 60 by 60 and anchored at (10, 0) gets (-200, 130). A null object gives (0, 0).
engine::Vector2 MineButton::switchToRectTransform(engine::GameObject* from,
                                                  engine::GameObject* to) const {
    if (!from || !to)
        return {};
    const engine::Rect fromRect = engine::CanvasRectOf(from);
    const engine::Vector2 point = engine::Vector2{fromRect.x, fromRect.y} + PivotOffset(from);
    const engine::Rect toRect = engine::CanvasRectOf(to);
    const engine::Vector2 local = point - engine::Vector2{toRect.x, toRect.y};
    return local + to->rectTransform().anchoredPosition - PivotOffset(to);
}

}  // namespace lessons
