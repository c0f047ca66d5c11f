/*
 * Assembles screens, game panels and animated controls from the simpler box builders, adding the
 * components and starting values that the animators expect. The objects hang under the parent
 * passed in, and callers get back the panel, button or animator they need to wire up further.
 */
#include "shell/screens/screen_builders.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"

namespace shell {

namespace screen_builders {

using box_builders::Button;
using box_builders::FillParent;
using box_builders::HiddenFillParent;
using box_builders::Text;

engine::GameObject* ScreenPanel(const std::string& name, engine::GameObject* parent,
                                const std::string& titleId) {
    engine::GameObject* panel = FillParent(name, parent);
    panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* background = FillParent("Background", panel);
    auto* image = background->AddComponent<engine::Image>();
    image->sprite = "screen_background";
    // kTitleRect runs from x 160 to 1760, which centres the title on the 1920-wide canvas.
    if (!titleId.empty())
        Text("Title", panel, kTitleRect, titleId, 64);
    return panel;
}

// Makes the button without any action; the Screen template stores it in btnBack of the menu.
UI_Button* BackButton(engine::GameObject* screen) {
    return Button("BackButton", screen, kBackRect, "ID_Back");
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
    // Scaling works about the pivot, so the pivot moves to the middle and the position must
    // follow, or the button would shift. A rect at (100, 200) sized 300 x 80 gets the position
    // (250, 240).
    transform.pivot = {0.5f, 0.5f};
    transform.anchoredPosition = {rect.x + rect.width / 2, rect.y + rect.height / 2};
    object->transform().localScale = {0, 0, 0};
    auto* animator = object->AddComponent<ItemAnimator>();
    animator->animationType = UI_AnimationType::Scale;
    field = button;
    return animator;
}

}  // namespace screen_builders

}  // namespace shell
