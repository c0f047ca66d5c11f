#pragma once
// Builders of the screens and of the exam games' pieces, shared by the scene files and
// by the tests' scenes so both build the same objects: a screen (a panel with its Menu,
// a background, a title and a back button), a game's panel, the overlays its animators
// fade in and out, and the answer buttons that grow in and shrink away.

#include <string>

#include "engine/core/ease.h"
#include "engine/scene/game_object.h"
#include "engine/util/math.h"
#include "shell/boxes/box_builders.h"
#include "shell/screens/menu.h"
#include "shell/widgets/item_animator.h"
#include "shell/widgets/ui_button.h"

namespace shell {

namespace screen_builders {

// Rects of the reference canvas (1920 x 1080) the screens share.
inline constexpr engine::Rect kTitleRect{160, 880, 1600, 140};
inline constexpr engine::Rect kBackRect{40, 40, 320, 120};

// A screen's panel: filling its parent, with a group opacity, a background and a title
// label showing `titleId` (none for an empty id).
engine::GameObject* ScreenPanel(const std::string& name, engine::GameObject* parent,
                                const std::string& titleId);
// The back button of a screen or game, at kBackRect.
UI_Button* BackButton(engine::GameObject* screen);

// A screen: its panel with a MenuT and, unless `withBack` is false, a back button wired
// to the screen's back action.
template <typename MenuT = Menu>
MenuT* Screen(const std::string& name, engine::GameObject* parent, const std::string& titleId,
              bool withBack = true) {
    engine::GameObject* panel = ScreenPanel(name, parent, titleId);
    auto* screen = panel->AddComponent<MenuT>();
    if (withBack)
        screen->btnBack = BackButton(panel);
    return screen;
}

// The exam games' pieces: a game's panel filling its parent, with an opaque background,
// hidden (opacity 0, no input) until its game starts; an overlay filling the panel that
// its animator fades in and out; and a button at a rect that its animator grows in from
// nothing about its middle and shrinks away (it starts at scale 0; `field` gets it).
engine::GameObject* GamePanel(const std::string& name, engine::GameObject* parent);
ItemAnimator* FadingOverlay(engine::GameObject* panel, const std::string& name,
                            engine::Ease showEase = engine::Ease::OutQuad,
                            engine::Ease hideEase = engine::Ease::InQuad);
ItemAnimator* GrowingButton(engine::GameObject* panel, const std::string& name, engine::Rect rect,
                            const std::string& textId, engine::Ref<UI_Button>& field);

}  // namespace screen_builders

}  // namespace shell
