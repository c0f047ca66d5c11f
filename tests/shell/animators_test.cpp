/*
 * Runs the item animator, flip book, popping object and tilt window on a real object under the
 * headless driver, and checks their state at chosen moments. Each test gets its component from
 * Build, which loads a one-item scene and runs a frame, so start-up work is over before fields are
 * set. The test then starts an animation, lets driver time pass and compares scale, position,
 * alpha, sprite or rotation with the value the easing gives at that moment. Tolerances are wide in
 * mid-animation, where the frame step matters, and tight at the ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_graphic.h"
#include "shell/widgets/animated_object.h"
#include "shell/widgets/item_animator.h"
#include "shell/widgets/sprite_animator.h"

using namespace shell;

namespace {

struct Animations : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::GameObject* object = nullptr;

    // The item with a T on it; `setup` runs on the item before the scene starts.
    template <typename T>
    T* Build(const std::function<void(engine::GameObject*)>& setup = nullptr) {
        T* component = nullptr;
        // The scene function captures locals of Build by reference, so it may run only while Build
        // is on the stack. A test that loaded "Menu" a second time would write through a dead
        // `component`.
        driver.RegisterScene("Menu", [&](engine::Scene&) {
            engine::GameObject* panel = engine::GameObject::Create("Panel");
            object = engine::GameObject::Create("Item", panel);
            object->AddComponent<engine::CanvasGroup>();
            object->AddComponent<engine::Image>()->color = {0.2f, 0.4f, 0.6f, 1};
            component = object->AddComponent<T>();
            if (setup)
                setup(object);
        });
        driver.LoadScene("Menu");
        driver.Tick();
        return component;
    }
    float ScaleX() const { return object->transform().localScale.x; }
};

// The show takes 0.5 s and the hide 0.3 s, so both mid-way checks fall at progress 0.5. OutQuad
// gives 0.75 there; InQuart gives 0.0625, so the hiding scale should be about 0.94.
TEST_F(Animations, AnItemScalesInAlongItsShowEaseAndOutAlongItsHideEase) {
    auto* item = Build<ItemAnimator>();
    item->animationType = UI_AnimationType::Scale;
    item->showTweenType = engine::Ease::OutQuad;
    item->hideTweenType = engine::Ease::InQuart;
    object->transform().localScale = {0, 0, 0};
    item->ShowAnimations();
    driver.RunFor(0.25);
    EXPECT_NEAR(ScaleX(), engine::Evaluate(engine::Ease::OutQuad, 0.5f), 0.04);
    driver.RunFor(0.3);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4);

    item->HideAnimations(0);
    driver.RunFor(0.15);
    EXPECT_NEAR(ScaleX(), 1.0f - engine::Evaluate(engine::Ease::InQuart, 0.5f), 0.05);
    driver.RunFor(0.2);
    EXPECT_NEAR(ScaleX(), 0.0f, 1e-4);
    EXPECT_FALSE(item->animationStatus);
}

// The two times differ so that the result tells which one is used. After the 0.5 s delay, another
// 0.5 s is half of showTime, hence -250; with hideTime (0.1 s) the item would already be at -500.
TEST_F(Animations, AMovingItemHidesOverItsShowTimeAfterTheHideDelay) {
    auto* item = Build<ItemAnimator>();
    item->startPos = {-500, 0, 0};
    item->endPos = {0, 0, 0};
    item->showTime = 1.0f;
    item->hideTime = 0.1f;
    item->hideTweenType = engine::Ease::Linear;
    item->HideAnimations(0.5f);
    driver.RunFor(0.5 + 0.5);
    EXPECT_NEAR(object->rectTransform().anchoredPosition.x, -250.0f, 20.0f);
    driver.RunFor(0.55);
    EXPECT_NEAR(object->rectTransform().anchoredPosition.x, -500.0f, 1e-3);
}

TEST_F(Animations, AnAlphaItemFadesFromZeroAndKeepsTheImagesColour) {
    auto* item = Build<ItemAnimator>();
    item->animationType = UI_AnimationType::Alpha;
    item->startAlpha = 0.5f;
    item->showTweenType = engine::Ease::Linear;
    item->ShowAnimations();
    driver.RunFor(0.25);
    // Linear from 0 gives 0.5 at half time; a fade from startAlpha would give 0.75, well outside
    // the tolerance.
    EXPECT_NEAR(item->canvasGroup->alpha, 0.5f, 0.05f);  // from 0, not from startAlpha
    driver.RunFor(0.3);
    const engine::Color color = item->image->color;
    EXPECT_NEAR(color.a, 1.0f, 1e-4);
    EXPECT_EQ(color.r, 0.2f);
    EXPECT_EQ(color.b, 0.6f);
    EXPECT_TRUE(item->canvasGroup->interactable);
}

TEST_F(Animations, AFlipBookShowsEachFrameForItsTimeAndStopsAtTheLastUnlessItLoops) {
    auto* sprites = Build<SpriteAnimator>();
    sprites->frames = {"a", "b", "c"};
    sprites->imageIcon = object->GetComponent<engine::Image>();
    sprites->framerate = 10;
    sprites->loop = false;
    sprites->SetEnabled(true);  // it switched itself off while it had no frames
    std::string shown;
    for (int i = 0; i < 4; ++i) {
        driver.Tick(0.1);
        shown += object->GetComponent<engine::Image>()->sprite;
    }
    // At 10 frames a second each 0.1 s tick moves on one frame. The book begins on "a", so the
    // first tick shows "b", then "c" stays.
    EXPECT_EQ(shown, "bccc");
    EXPECT_FALSE(sprites->enabled());

    sprites->SetEnabled(true);
    sprites->loop = true;
    sprites->framerate = -10;
    shown.clear();
    for (int i = 0; i < 4; ++i) {
        driver.Tick(0.1);
        shown += object->GetComponent<engine::Image>()->sprite;
    }
    // A negative rate plays backwards from the "c" it stopped on: b, a, then a wrap to c, then b.
    EXPECT_EQ(shown, "bacb");
}

TEST_F(Animations, AnAnimatedObjectPopsInWaitsAndPopsOut) {
    auto* popper = Build<AnimatedObject>();
    object->transform().localScale = {0, 0, 0};
    // The argument is the wait before the pop-out: full size at 0.6 s, shrinking at 1.1 s, gone by
    // 1.6 s.
    popper->ScaleAndHide(1.0f);
    driver.RunFor(0.6);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4);
    driver.RunFor(0.5);
    EXPECT_LT(ScaleX(), 1.0f);
    driver.RunFor(0.5);
    EXPECT_NEAR(ScaleX(), 0.0f, 1e-4);
}

// The window's own transform leans after the rotation it started with, towards the
// pointer (right: about y; up: about x, away), and comes back as the pointer centres.
TEST_F(Animations, ATiltWindowLeansItsTransformTowardsThePointerAndBack) {
    const engine::Quaternion start = engine::Quaternion::Euler(0, 0, 30);
    auto* tilt = Build<UI_TiltWindow>(
        [&](engine::GameObject* item) { item->transform().localRotation = start; });
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    const auto angles = [&] {
        // Multiplying by the inverse of the start rotation leaves only the lean, so the 30 degrees
        // about z don't mix into the angles compared.
        return (start.Inverse() * tilt->transform().localRotation).EulerAngles();
    };
    // Euler angles come back as 0 to 360; a lean of -5 degrees reads as 355 and is turned back
    // into -5.
    const auto signedAngle = [](float degrees) { return degrees > 180 ? degrees - 360 : degrees; };
    const struct {
        engine::Vector2 pointer;
        float aboutX, aboutY;
    } cases[] = {
        {{screen.x, screen.y * 0.5f}, 0, tilt->range.x},
        {{0, screen.y * 0.5f}, 0, -tilt->range.x},
        {{screen.x * 0.5f, screen.y}, -tilt->range.y, 0},
        {{screen.x * 0.5f, screen.y * 0.5f}, 0, 0},
    };
    for (const auto& c : cases) {
        engine::Input::MouseMove(c.pointer);
        // The lean approaches its target over time, so each pointer position gets 3 s to settle.
        driver.RunFor(3.0);
        EXPECT_NEAR(signedAngle(angles().x), c.aboutX, 0.05f);
        EXPECT_NEAR(signedAngle(angles().y), c.aboutY, 0.05f);
        EXPECT_NEAR(signedAngle(angles().z), 0, 0.05f);
    }
    EXPECT_NEAR(tilt->transform().localRotation.EulerAngles().z, 30, 0.05f);
}

}  // namespace
