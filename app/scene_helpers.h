#pragma once
// The builders the scene files use, by their short names: a full-screen panel, a label
// and a button with a text id at a rect, a toggle, a screen, and the exam games' panel,
// overlays and growing buttons. They live in the shell, so that the tests' scenes are
// built by the same code as the application's.

#include "shell/boxes/box_builders.h"
#include "shell/screens/screen_builders.h"

namespace app {

using namespace shell;

// An object that fills its parent (hidden, or not), one at a rect (x, y of its lower-left
// corner), a label showing a text id, a button showing one (its handler is set with
// AddEventListener) and a toggle: the builders the boxes use too.
using box_builders::Button;
using box_builders::FillParent;
using box_builders::HiddenFillParent;
using box_builders::Placed;
using box_builders::Text;
using box_builders::Toggle;

using screen_builders::BackButton;
using screen_builders::FadingOverlay;
using screen_builders::GamePanel;
using screen_builders::GrowingButton;
using screen_builders::kBackRect;
using screen_builders::kTitleRect;
using screen_builders::Screen;

}  // namespace app
