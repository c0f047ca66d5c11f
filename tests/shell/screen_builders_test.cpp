// The builders of the screens and of the games' pieces, which the application's scene
// files and the tests' scenes share: what a hidden game panel, an overlay and a growing
// button are before their game shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_canvas.h"
#include "shell/screens/screen_builders.h"
#include "tests/shell/box_scene.h"

using namespace shell;

namespace {

using box_test::Recorder;

constexpr engine::Rect kMiddle{760, 440, 400, 200};

struct Builders : box_test::BoxScene {
    Recorder* recorder = nullptr;
    engine::GameObject* panel = nullptr;
    ItemAnimator* overlay = nullptr;
    ItemAnimator* grower = nullptr;
    engine::Ref<UI_Button> grown;

    void SetUp() override {
        Load([this] {
            recorder = engine::GameObject::Create("Recorder", canvas)
                           ->AddComponent<Recorder>(
                               std::vector<std::string>{"onUnder", "onInside", "onGrown"});
            // A button of the screen beneath, at the same place as the panel's own.
            box_builders::Button("Under", canvas, kMiddle, "")
                ->AddEventListener(recorder->gameObject(), "onUnder", "");
            panel = screen_builders::GamePanel("Game", canvas);
            box_builders::Button("Inside", panel, kMiddle, "")
                ->AddEventListener(recorder->gameObject(), "onInside", "");
            overlay = screen_builders::FadingOverlay(panel, "Overlay");
            grower = screen_builders::GrowingButton(panel, "Grown", {100, 100, 200, 80}, "", grown);
            grown->AddEventListener(recorder->gameObject(), "onGrown", "");
        });
        driver.RunFor(1.0);  // past the buttons' lock after they are switched on
    }
    // A tap, then past the buttons' lock after a click.
    void TapAt(engine::Vector2 canvasPoint) {
        driver.TapAt(engine::Canvas::CanvasToScreen(canvasPoint));
        driver.RunFor(1.0);
    }
    void TapMiddle() { TapAt({kMiddle.x + kMiddle.width / 2, kMiddle.y + kMiddle.height / 2}); }
    engine::CanvasGroup& Group(engine::GameObject* object) {
        return *object->GetComponent<engine::CanvasGroup>();
    }
};

TEST_F(Builders, AHiddenGamePanelTakesNoTapAndLetsTheScreenBeneathHaveIt) {
    const engine::CanvasGroup& group = Group(panel);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    TapMiddle();
    EXPECT_EQ(recorder->Count("onInside"), 0u);
    EXPECT_EQ(recorder->Count("onUnder"), 1u);

    // Shown as a game shows it, the panel's own button has the tap.
    Group(panel).alpha = 1;
    Group(panel).interactable = true;
    Group(panel).blocksRaycasts = true;
    TapMiddle();
    EXPECT_EQ(recorder->Count("onInside"), 1u);
    EXPECT_EQ(recorder->Count("onUnder"), 1u);
}

TEST_F(Builders, AnOverlayStartsHiddenAndAGrowingButtonStartsAtNothingAboutItsMiddle) {
    const engine::CanvasGroup& group = Group(overlay->gameObject());
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_EQ(overlay->animationType, UI_AnimationType::Alpha);

    EXPECT_EQ(grower->animationType, UI_AnimationType::Scale);
    EXPECT_FALSE(grown->bScaleOnClicked);  // the animator alone drives the scale
    const auto& rect = grown->gameObject()->rectTransform();
    EXPECT_EQ(rect.pivot.x, 0.5f);
    EXPECT_EQ(rect.pivot.y, 0.5f);
    EXPECT_EQ(rect.anchoredPosition.x, 200.0f);
    EXPECT_EQ(rect.anchoredPosition.y, 140.0f);
    EXPECT_EQ(grown->gameObject()->transform().localScale.x, 0.0f);
    // At nothing it takes no tap, even inside a shown panel.
    Group(panel).alpha = 1;
    Group(panel).interactable = true;
    Group(panel).blocksRaycasts = true;
    TapAt({200, 140});
    EXPECT_EQ(recorder->Count("onGrown"), 0u);
}

}  // namespace
