/*
 * Assembles the stock pieces of the screens from engine objects and components: a titled panel, a
 * toggle, a back button, and the panels, overlays and buttons of the games. HiddenFillParent is
 * the base of GamePanel and FadingOverlay, so both start at alpha 0 with input off until something
 * else changes their group. GrowingButton starts out of sight in another way, at scale zero.
 */
#include "app/scene_helpers.h"

#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"
#include "engine/ui/ui_toggle.h"

namespace app {

using namespace shell;

engine::GameObject* ScreenPanel(const std::string& name, engine::GameObject* parent,
                                const std::string& titleId) {
    engine::GameObject* panel = FillParent(name, parent);
    panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* background = FillParent("Background", panel);
    auto* image = background->AddComponent<engine::Image>();
    image->sprite = "screen_background";
    Text("Title", panel, kTitleRect, titleId, 64);
    return panel;
}

UI_ToggleButton* Toggle(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                        const std::string& textId, engine::ToggleGroup* group) {
    engine::GameObject* object = Placed(name, parent, rect);
    auto* background = object->AddComponent<engine::Image>();
    background->sprite = "toggle";
    auto* control = object->AddComponent<engine::Toggle>();
    control->targetGraphic = background;
    // The check is 60 square and centred in height: in a toggle 100 high it stands at y 20. It
    // ends at x 70 and the label starts at 90, so a toggle 460 wide leaves the label 360, with 10
    // free at the right.
    auto* check = Placed("Check", object, {10, (rect.height - 60) / 2, 60, 60})
                      ->AddComponent<engine::Image>();
    check->sprite = "check";
    // The check lies over the background, which is the control's target; it must not catch the
    // taps itself.
    check->raycastTarget = false;
    control->graphic = check;
    Text("Label", object, {90, 0, rect.width - 100, rect.height}, textId, 40);
    if (group)
        control->SetGroup(group);
    auto* toggle = object->AddComponent<UI_ToggleButton>();
    toggle->btnMain = control;
    return toggle;
}

UI_Button* BackButton(engine::GameObject* screen) {
    return Button("BackButton", screen, kBackRect, "ID_Back");
}

engine::GameObject* HiddenFillParent(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = FillParent(name, parent);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    return object;
}

engine::GameObject* GamePanel(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* panel = HiddenFillParent(name, parent);
    FillParent("Background", panel)->AddComponent<engine::Image>()->sprite = "game_background";
    return panel;
}

ItemAnimator* FadingOverlay(engine::GameObject* panel, const std::string& name,
                            engine::Ease showEase, engine::Ease hideEase) {
    auto* animator = HiddenFillParent(name, panel)->AddComponent<ItemAnimator>();
    animator->animationType = UI_AnimationType::Alpha;
    animator->showTweenType = showEase;
    animator->hideTweenType = hideEase;
    return animator;
}

ItemAnimator* GrowingButton(engine::GameObject* panel, const std::string& name, engine::Rect rect,
                            const std::string& textId, engine::Ref<UI_Button>& field) {
    UI_Button* button = Button(name, panel, rect, textId);
    // The animator drives the button's scale; a press must not change it.
    button->bScaleOnClicked = false;
    engine::GameObject* object = button->gameObject();
    auto& transform = object->rectTransform();
    // Scaling works around the pivot, so it moves to the centre to let the button grow from its
    // middle. The position moves by half the size to keep the button on its rect: {660, 200, 600,
    // 130} is placed at (960, 265).
    transform.pivot = {0.5f, 0.5f};
    transform.anchoredPosition = {rect.x + rect.width / 2, rect.y + rect.height / 2};
    object->transform().localScale = {0, 0, 0};
    auto* animator = object->AddComponent<ItemAnimator>();
    animator->animationType = UI_AnimationType::Scale;
    // The caller gets two things: the button through `field` and the animator as the result.
    field = button;
    return animator;
}

}  // namespace app
