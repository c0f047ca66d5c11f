/*
 * Checks the easing curves as plain functions, then the tweens that move values along them. A
 * tween belongs to a GameObject or a component and advances only as the engine's clock is stepped,
 * so the tests alternate between running time and reading the value. Completion, cancelling and
 * the death of the owner are told apart by callbacks and by what the value does afterwards.
 */
#include "engine/core/tween.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"

using namespace engine;

TEST(Eases, EveryCurveStartsAtZeroAndEndsAtOneAndOnlyTheSpringyOnesOvershoot) {
    const Ease overshooting[] = {Ease::InBack,    Ease::OutBack,    Ease::InOutBack,
                                 Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
                                 Ease::Spring};
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6);
        // Both start at the curve's end values, so they leave the range 0 to 1 only if the curve
        // does.
        float low = 0, high = 1;
        for (int i = 1; i < 1000; ++i) {
            float v = Evaluate(ease, i / 1000.0f);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // The margin of a thousandth keeps rounding from counting as an overshoot.
        bool overshoots = low < -1e-3 || high > 1 + 1e-3;
        bool expected = std::find(std::begin(overshooting), std::end(overshooting), ease) !=
                        std::end(overshooting);
        EXPECT_EQ(overshoots, expected) << "low " << low << " high " << high;
        Ease parsed;
        // The name must lead back to the same ease, so no two eases in the list can share one.
        ASSERT_TRUE(EaseFromName(EaseName(ease), parsed));
        EXPECT_EQ(parsed, ease);
    }
    // The flash curves flicker: they fall back on their way up.
    for (Ease flash : {Ease::InFlash, Ease::OutFlash}) {
        bool fell = false;
        // Compares each thousandth of the curve with the one before. A fall must exceed 1e-4, so
        // that rounding does not pass for a flicker.
        for (int i = 1; i < 1000; ++i)
            fell |= Evaluate(flash, i / 1000.0f) < Evaluate(flash, (i - 1) / 1000.0f) - 1e-4f;
        EXPECT_TRUE(fell) << EaseName(flash);
    }
}

TEST(Tweens, APropertyTweenReadsItsStartWhenItStartsNotWhenItIsMade) {
    Engine engine;
    GameObject* panel = GameObject::Create("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.2f;
    bool completed = false;
    Tweens::Alpha(group, 1.0f, 1.0).SetDelay(0.5).OnComplete([&] { completed = true; });
    group->alpha = 0.6f;  // changed during the delay: the tween starts from here
    // This uses up the delay and nothing more, so alpha still has the value set by hand.
    engine.RunFor(0.5, 0.05);
    EXPECT_NEAR(group->alpha, 0.6f, 1e-5);
    engine.RunFor(0.5, 0.05);
    // Halfway through the one-second run: 0.6 + (1.0 - 0.6) * 0.5 = 0.8. A start of 0.2, read when
    // the tween was made, would give 0.6.
    EXPECT_NEAR(group->alpha, 0.8f, 1e-4);
    EXPECT_FALSE(completed);
    engine.RunFor(0.5, 0.05);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(completed);
}

TEST(Tweens, CancellingAnObjectsTweensStopsThemWithoutCompletingAndLeavesOthers) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    int completions = 0;
    Tweens::LocalScale(a, {2, 2, 2}, 1.0).OnComplete([&] { ++completions; });
    Tweens::AnchoredPosition(a, {100, 0}, 1.0).OnComplete([&] { ++completions; });
    Tweens::AnchoredPosition(b, {0, 50}, 1.0).OnComplete([&] { ++completions; });
    engine.RunFor(0.5);
    Tweens::Cancel(a);
    EXPECT_FALSE(Tweens::IsTweening(a));
    // Taken after the cancel, in mid-tween, so any later change would mean the tween is still
    // running.
    Vector3 frozen = a->transform().localScale;
    engine.RunFor(1.0);
    EXPECT_EQ(a->transform().localScale, frozen);
    // Only b's tween reaches its end, with 1.5 seconds run for a length of one; both of a's were
    // cancelled halfway.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(b->rectTransform().anchoredPosition, Vector2(0, 50));
}

TEST(Tweens, ADestroyedOwnerDropsItsTweensAndAShakeEndsWhereItBegan) {
    Engine engine;
    GameObject* gone = GameObject::Create("Gone");
    float last = -1;
    Tweens::Value(gone, 0.f, 1.f, 1.0).OnUpdate([&](const float& v) { last = v; });
    GameObject* shaken = GameObject::Create("Shaken");
    shaken->rectTransform().anchoredPosition = {10, 20};
    bool moved = false;
    Tweens::ShakePosition(shaken, 0.5, {30, 30}, 20);
    engine.Tick(0.1);
    Destroy(gone);
    float atDestroy = last;
    // With the first tick this makes 0.1 + 10 * 0.05 = 0.6 seconds, past the shake's 0.5, so the
    // position read after the loop is the final one.
    for (int i = 0; i < 10; ++i) {
        engine.Tick(0.05);
        moved |= !(shaken->rectTransform().anchoredPosition == Vector2(10, 20));
    }
    EXPECT_FLOAT_EQ(last, atDestroy);
    EXPECT_TRUE(moved);
    EXPECT_EQ(shaken->rectTransform().anchoredPosition, Vector2(10, 20));
    // One tween went with its owner, the other by finishing.
    EXPECT_EQ(engine.tweens().Count(), 0u);
}

TEST(Tweens, EaseShapesTheValueAndOvershootIsKept) {
    Engine engine;
    GameObject* o = GameObject::Create("O");
    float peak = 0;
    Tweens::Value(o, 0.f, 10.f, 1.0).SetEase(Ease::OutBack).OnUpdate([&](const float& v) {
        peak = std::max(peak, v);
    });
    engine.RunFor(1.0);
    // The target is 10, so a peak above 10.5 shows that the eased value is not clamped to the end
    // value on its way to the callback.
    EXPECT_GT(peak, 10.5f);
}
