#include "app/scene_helpers.h"

#include "engine/ui_graphic.h"
#include "engine/ui_selectable.h"

namespace app {

engine::GameObject* FullPanel(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto& rect = object->rectTransform();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0};
    return object;
}

engine::GameObject* PlacedObject(const std::string& name, engine::GameObject* parent,
                                 engine::Rect r) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto& rect = object->rectTransform();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {r.x, r.y};
    rect.sizeDelta = {r.width, r.height};
    return object;
}

FontSelector* TextLabel(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                        const std::string& textId, float fontSize) {
    engine::GameObject* object = PlacedObject(name, parent, rect);
    auto* label = object->AddComponent<engine::Label>();
    label->fontSize = fontSize;
    label->raycastTarget = false;
    auto* text = object->AddComponent<FontSelector>();
    text->strID = textId;
    text->bChangeAtStart = true;
    return text;
}

UI_Button* TextButton(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                      const std::string& textId) {
    engine::GameObject* object = PlacedObject(name, parent, rect);
    auto* background = object->AddComponent<engine::Image>();
    background->sprite = "button";
    auto* control = object->AddComponent<engine::Button>();
    control->targetGraphic = background;
    auto* label = object->AddComponent<engine::Label>();
    label->fontSize = 40;
    label->raycastTarget = false;
    auto* button = object->AddComponent<UI_Button>();
    button->txtFont = label;
    button->strID = textId;
    button->bChangeAtStart = true;
    return button;
}

engine::GameObject* ScreenPanel(const std::string& name, engine::GameObject* parent,
                                const std::string& titleId) {
    engine::GameObject* panel = FullPanel(name, parent);
    panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* background = FullPanel("Background", panel);
    auto* image = background->AddComponent<engine::Image>();
    image->sprite = "screen_background";
    TextLabel("Title", panel, kTitleRect, titleId, 64);
    return panel;
}

UI_Button* BackButton(engine::GameObject* screen) {
    return TextButton("BackButton", screen, kBackRect, "ID_Back");
}

}  // namespace app
