/*
 * Runs buttons, animated items and the screen fader in small headless scenes and checks their
 * timing. A fixture or test registers a scene builder, LoadScene runs it and fills the pointers,
 * and the test then moves the driver's time on with RunFor and Tick. Expectations therefore rest
 * on the sum of the runs before them: adding a run or a tick early in a test shifts the checks
 * after it.
 */
#include <gtest/gtest.h>

#include "engine/core/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"
#include "shell/boxes/fade_manager.h"
#include "shell/state/global_variables.h"
#include "shell/widgets/item_animator.h"
#include "shell/widgets/ui_button.h"
#include "tests/support/log_capture.h"

using namespace shell;

namespace {

// Records the handler calls it receives by name.
struct Receiver : engine::Component {
    // Values in order of arrival. A button sends its btnIndex, so 3 stands for the first button
    // and 4 for the second.
    std::vector<int> clicks;
    Receiver() {
        RegisterHandler("onPlay", [this](const engine::Value& v) { clicks.push_back(v.AsInt()); });
    }
};

struct Buttons : ::testing::Test {
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    UI_Button* first = nullptr;
    UI_Button* second = nullptr;
    Receiver* receiver = nullptr;

    static UI_Button* MakeButton(const char* name, int index) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::Image>();
        object->AddComponent<engine::Button>();
        auto* button = object->AddComponent<UI_Button>();
        button->btnIndex = index;
        return button;
    }
    void SetUp() override {
        driver.RegisterScene("Menu", [this](engine::Scene&) {
            receiver = engine::GameObject::Create("Screen")->AddComponent<Receiver>();
            first = MakeButton("First", 3);
            second = MakeButton("Second", 4);
        });
        driver.LoadScene("Menu");
        // A screen wires its buttons at start.
        first->AddEventListener(receiver->gameObject(), "onPlay", "onSelectionChanged");
        second->AddEventListener(receiver->gameObject(), "onPlay", "onSelectionChanged");
    }
    void Click(UI_Button* button) {
        // The tick after the press is part of the click: it lets a frame pass before the test
        // looks at the result.
        button->btnMain->Press();
        driver.Tick();
    }
};

TEST_F(Buttons, AJustEnabledButtonIgnoresClicksFor0point7Seconds) {
    // The scene has no localisation: the texts say so and the buttons work all the same.
    EXPECT_TRUE(log.Contains("found no Localisation in the scene"));
    // 0.6 s falls inside the wait of 0.7 s; the further 0.15 s brings the total to 0.75 s, just
    // outside it.
    driver.RunFor(0.6);
    Click(first);
    EXPECT_TRUE(receiver->clicks.empty());
    driver.RunFor(0.15);
    Click(first);
    EXPECT_EQ(receiver->clicks, std::vector<int>{3});
}

TEST_F(Buttons, AClickLocksEveryButtonFor0point6Seconds) {
    driver.RunFor(0.8);
    Click(first);
    driver.RunFor(0.3);
    Click(second);
    EXPECT_EQ(receiver->clicks, std::vector<int>{3});
    // 0.3 s and 0.35 s make 0.65 s since the first click. The refused click in between must not
    // start the lock anew, or this one would be refused as well.
    driver.RunFor(0.35);
    Click(second);
    EXPECT_EQ(receiver->clicks, (std::vector<int>{3, 4}));
}

TEST_F(Buttons, AClickOnAMissingHandlerIsNoError) {
    driver.RunFor(0.8);
    // Wiring the button again replaces the onPlay wiring from SetUp; if both were kept, the click
    // would still record a 3.
    first->AddEventListener(receiver->gameObject(), "onMissing", "onSelectionChanged");
    Click(first);
    EXPECT_TRUE(receiver->clicks.empty());
    EXPECT_FALSE(log.Contains("onMissing"));
}

TEST_F(Buttons, APressScalesTheButtonUpAndLeavingItScalesItBack) {
    driver.RunFor(0.8);
    first->OnPointerDown({});
    driver.RunFor(0.2);
    EXPECT_NEAR(first->transform().localScale.x, 1.05f, 1e-4);
    first->OnPointerExit({});
    driver.RunFor(0.2);
    EXPECT_NEAR(first->transform().localScale.x, 1.0f, 1e-4);
}

struct Animators : ::testing::Test {
    engine::HeadlessDriver driver;
    ItemAnimator* item = nullptr;
    engine::CanvasGroup* group = nullptr;

    void Build(UI_AnimationType type) {
        driver.RegisterScene("Menu", [this, type](engine::Scene&) {
            engine::GameObject* parent = engine::GameObject::Create("Panel");
            engine::GameObject* object = engine::GameObject::Create("Item", parent);
            group = object->AddComponent<engine::CanvasGroup>();
            item = object->AddComponent<ItemAnimator>();
            item->animationType = type;
            item->showTweenType = engine::Ease::Linear;
        });
        driver.LoadScene("Menu");
        // One frame lets the item start before a test calls it.
        driver.Tick();
    }
};

TEST_F(Animators, AScaleAndFadeItemShowsByScalingAndHidesByFading) {
    Build(UI_AnimationType::ScaleAndFade);
    item->startScale = {0, 0, 0};
    item->ShowAnimations();
    EXPECT_TRUE(item->animationStatus);
    driver.RunFor(0.6);
    EXPECT_NEAR(item->transform().localScale.x, 1.0f, 1e-4);
    // Both alphas are set to full by hand, so the 0 at the end has to come from the hide. The
    // scale staying at 1 shows that hiding did not shrink the item.
    group->alpha = 1;
    item->curAlpha = 1;
    item->HideAnimations(0);
    driver.RunFor(0.7);
    EXPECT_FALSE(item->animationStatus);
    EXPECT_NEAR(item->transform().localScale.x, 1.0f, 1e-4);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-4);
}

TEST_F(Animators, AnInactiveItemOrOneUnderAnInactiveParentDoesNotAnimate) {
    Build(UI_AnimationType::Alpha);
    // The item itself stays switched on here; it is the parent's state that must stop the
    // animation.
    item->gameObject()->parent()->SetActive(false);
    item->ShowAnimations();
    EXPECT_FALSE(item->animationStatus);
    item->gameObject()->parent()->SetActive(true);
    item->ShowAnimations();
    driver.RunFor(0.6);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-4);
}

TEST(Fader, CoversTheScreenAtStartAndClearsItFrom0point3Seconds) {
    // Declared before the driver, so it outlives it and is still there while the scene is torn
    // down.
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    FadeManager* fader = nullptr;
    driver.RegisterScene("Menu", [&](engine::Scene&) {
        engine::GameObject* object = engine::GameObject::Create("FadeManager");
        object->AddComponent<engine::CanvasGroup>();
        engine::GameObject::Create("Cover", object);
        fader = object->AddComponent<FadeManager>();
        fader->bHideOnStart = false;
    });
    driver.LoadScene("Menu");
    driver.Tick();
    EXPECT_EQ(fader->canvasGroup->alpha, 1.0f);
    driver.RunFor(0.25);
    EXPECT_EQ(fader->canvasGroup->alpha, 1.0f);
    driver.RunFor(0.35);
    EXPECT_NEAR(fader->canvasGroup->alpha, 0.0f, 1e-4);
    EXPECT_EQ(log.Count("Hiding Fademanager"), 1u);
    // The fader stays switched on after its fade-out and leaves the popup flag alone.
    driver.RunFor(1.0);
    EXPECT_TRUE(fader->gameObject()->Child(0)->activeSelf());
    // No time passes between these calls, so the first hide cuts into a show that has just begun.
    // It counts together with the hide at start to give 2.
    fader->FadeIn();
    EXPECT_TRUE(log.Contains("Showing Fademanager"));
    fader->FadeOut();
    fader->FadeOut();
    EXPECT_EQ(log.Count("Hiding Fademanager"), 2u);  // a second hide while hiding: nothing
}

}  // namespace
