#pragma once
// Small builders shared by the scene files: a full-screen panel, a label with a text
// id, a button with a text id at a rect, and a screen (a panel with its Menu).

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/util/math.h"
#include "shell/boxes/box_builders.h"
#include "shell/screens/menu.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/item_animator.h"
#include "shell/widgets/ui_button.h"
#include "shell/widgets/ui_toggle_button.h"

namespace app {

// An object that fills its parent, one at a rect (x, y of its lower-left corner), a label
// showing a text id and a button showing one (its handler is set with AddEventListener):
// the builders the boxes use too.
using shell::box_builders::Button;
using shell::box_builders::FillParent;
using shell::box_builders::Placed;
using shell::box_builders::Text;

// A screen: a full-screen panel with a group opacity and a background, a title label
// and, unless `withBack` is false, a back button wired to the screen's back action.
template <typename MenuT = shell::Menu>
MenuT* Screen(const std::string& name, engine::GameObject* parent, const std::string& titleId,
              bool withBack = true);

// The exam games' pieces: a game's panel filling its parent, with an opaque background,
// hidden (opacity 0, no input) until its game starts; an overlay filling the panel that
// its animator fades in and out; and a button at a rect that its animator grows in from
// nothing about its middle and shrinks away (it starts at scale 0; `field` gets it).
// A filling object with a canvas group that starts hidden and takes no taps.
engine::GameObject* HiddenFillParent(const std::string& name, engine::GameObject* parent);
engine::GameObject* GamePanel(const std::string& name, engine::GameObject* parent);
shell::ItemAnimator* FadingOverlay(engine::GameObject* panel, const std::string& name,
                                   engine::Ease showEase = engine::Ease::OutQuad,
                                   engine::Ease hideEase = engine::Ease::InQuad);
shell::ItemAnimator* GrowingButton(engine::GameObject* panel, const std::string& name,
                                   engine::Rect rect, const std::string& textId,
                                   engine::Ref<shell::UI_Button>& field);

// A toggle showing a text id, with a check mark, in `group` when one is given.
shell::UI_ToggleButton* Toggle(const std::string& name, engine::GameObject* parent,
                               engine::Rect rect, const std::string& textId,
                               engine::ToggleGroup* group = nullptr);

// Rects of the reference canvas (1920 x 1080) the screens share.
inline constexpr engine::Rect kTitleRect{160, 880, 1600, 140};
inline constexpr engine::Rect kBackRect{40, 40, 320, 120};

// --- implementation of the template ---
engine::GameObject* ScreenPanel(const std::string& name, engine::GameObject* parent,
                                const std::string& titleId);
shell::UI_Button* BackButton(engine::GameObject* screen);

template <typename MenuT>
MenuT* Screen(const std::string& name, engine::GameObject* parent, const std::string& titleId,
              bool withBack) {
    engine::GameObject* panel = ScreenPanel(name, parent, titleId);
    auto* screen = panel->AddComponent<MenuT>();
    if (withBack)
        screen->btnBack = BackButton(panel);
    return screen;
}

}  // namespace app
