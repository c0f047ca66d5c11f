#pragma once
// The builders the scene files use, by their short names: a full-screen panel, a label
// and a button with a text id at a rect, a toggle, a screen, and the exam games' panel,
// overlays and growing buttons. They live in the shell, so that the tests' scenes are
// built by the same code as the application's.

#include "shell/boxes/box_builders.h"
#include "shell/screens/screen_builders.h"

namespace app {

// An object that fills its parent (hidden, or not), one at a rect (x, y of its lower-left
// corner), a label showing a text id, a button showing one (its handler is set with
// AddEventListener) and a toggle: the builders the boxes use too.
using shell::box_builders::Button;
using shell::box_builders::FillParent;
using shell::box_builders::HiddenFillParent;
using shell::box_builders::Placed;
using shell::box_builders::Text;
using shell::box_builders::Toggle;

using shell::screen_builders::BackButton;
using shell::screen_builders::FadingOverlay;
using shell::screen_builders::GamePanel;
using shell::screen_builders::GrowingButton;
using shell::screen_builders::kBackRect;
using shell::screen_builders::kTitleRect;
using shell::screen_builders::Screen;

}  // namespace app
