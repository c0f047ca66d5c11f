#pragma once
// Builders of the boxes and managers that the scene "Menu" holds beside its screens:
// the message, busy and toast boxes, the font manager, the sound manager with its pooled
// effect player, and the video player's controls. Each puts its objects under `parent`
// (the scene's canvas); build the video controls before the boxes so the boxes draw over
// the video. The title, text and buttons of a box are ordinary labels and buttons.

#include <string>

#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "engine/util/math.h"
#include "shell/boxes/busy_indicator_box.h"
#include "shell/boxes/fade_manager.h"
#include "shell/boxes/toast_box.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/media/media_player_manager.h"
#include "shell/media/sound_manager.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/ui_button.h"
#include "shell/widgets/ui_font_manager.h"
#include "shell/widgets/ui_toggle_button.h"

namespace shell {

namespace box_builders {

// The prefab of the pooled sound-effect player: an audio source and a PoolObject.
inline constexpr const char* kSoundClipPrefab = "SoundClip";

// An object at a rect of its parent (x, y of the lower-left corner) and one that fills
// its parent.
engine::GameObject* Placed(const std::string& name, engine::GameObject* parent, engine::Rect rect);
engine::GameObject* FillParent(const std::string& name, engine::GameObject* parent);
// One that fills its parent with a group opacity that starts hidden and takes no taps.
engine::GameObject* HiddenFillParent(const std::string& name, engine::GameObject* parent);
// A label (a text id unless `localise` is false) and a button showing a text id.
FontSelector* Text(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                   const std::string& textId, float fontSize = 48);
UI_Button* Button(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                  const std::string& textId);
// A toggle showing a text id, with a check mark, in `group` when one is given.
UI_ToggleButton* Toggle(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                        const std::string& textId, engine::ToggleGroup* group = nullptr);

// A box object filling its parent with a group opacity, and the window its contents go
// into. BoxPanel puts an opaque backdrop behind the window, so the box alone shows while
// it is up; BoxWindow has none and its window lets taps through, so the screen behind it
// stays in view and in use (narration lines, a talking character).
struct BoxObjects {
    engine::GameObject* box;
    engine::GameObject* window;
};
BoxObjects BoxPanel(const std::string& name, engine::GameObject* parent);
BoxObjects BoxWindow(const std::string& name, engine::GameObject* parent, engine::Rect window);

UI_MessageBox* BuildMessageBox(engine::GameObject* parent);
BusyIndicatorBox* BuildBusyIndicatorBox(engine::GameObject* parent);
ToastBox* BuildToastBox(engine::GameObject* parent);
UI_FontManager* BuildFontManager(engine::GameObject* parent);
// The manager with the menu music on its own audio source; registers the prefab.
SoundManager* BuildSoundManager(engine::GameObject* parent);
// The movie canvas with the one video player, the pause image, the skip, next and
// play-pause buttons and the seek bar; the controls listen to the player.
MediaPlayerManager* BuildVideoControls(engine::GameObject* parent);

// The full-screen black fader; it covers everything at start and clears 0.3 s later.
// Build it last, over everything else.
FadeManager* BuildFadeManager(engine::GameObject* parent);

// The message, busy and toast boxes, the font and sound managers, in drawing order.
void BuildPopupBoxes(engine::GameObject* parent);

}  // namespace box_builders

}  // namespace shell
