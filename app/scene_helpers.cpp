#include "app/scene_helpers.h"

#include "engine/ui_graphic.h"
#include "engine/ui_selectable.h"
#include "engine/ui_toggle.h"

namespace app {

engine::GameObject* ScreenPanel(const std::string& name, engine::GameObject* parent,
                                const std::string& titleId) {
    engine::GameObject* panel = Filling(name, parent);
    panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* background = Filling("Background", panel);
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
    auto* check = Placed("Check", object, {10, (rect.height - 60) / 2, 60, 60})
                      ->AddComponent<engine::Image>();
    check->sprite = "check";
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

}  // namespace app
