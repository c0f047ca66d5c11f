#include "app/scene_helpers.h"

#include "engine/ui_graphic.h"
#include "engine/ui_selectable.h"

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

UI_Button* BackButton(engine::GameObject* screen) {
    return Button("BackButton", screen, kBackRect, "ID_Back");
}

}  // namespace app
