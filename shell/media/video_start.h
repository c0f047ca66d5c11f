#pragma once
// Starting a video on the scene's one video player, the same way for every screen and game
// that plays one: the player's path and loop flag, the play call, the surface the video
// draws onto made to take input, and the skip and next buttons set for that video.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/media/video_player.h"
#include "engine/ui/canvas_group.h"

namespace shell {

class MediaPlayerManager;

struct VideoStart {
    // Whether the scene's skip and next buttons show while the video plays.
    struct SkipAndNext {
        bool skip = false;
        bool next = false;
    };

    engine::VideoPlayer* player = nullptr;   // none: nothing plays
    engine::CanvasGroup* surface = nullptr;  // made interactable and blocking input
    std::optional<bool> loop;                // unset: the player's flag stays as it is
    std::optional<SkipAndNext> buttons;      // unset: the buttons stay as they are
    // Whose skip and next buttons; null: the scene's video controls.
    MediaPlayerManager* controls = nullptr;
};

// Sets the player's path and loop flag, then plays, so the flag is the new video's from
// its opening on; turns the surface's input on (its opacity is left alone); then shows
// or hides the skip and next buttons. Returns the play id of the opening (0 without a
// player): how the caller later knows its own video's events.
uint64_t StartVideo(const std::string& videoPath, const VideoStart& start);

}  // namespace shell
