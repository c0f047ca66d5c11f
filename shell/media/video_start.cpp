/*
 * Prepares the player, the surface and the buttons for one video, skipping whichever of them the
 * caller left out.
 */
#include "shell/media/video_start.h"

#include "shell/media/media_player_manager.h"
#include "shell/media/movie_surface.h"

namespace shell {

uint64_t StartVideo(const std::string& videoPath, const VideoStart& start) {
    uint64_t playId = 0;
    if (engine::VideoPlayer* player = start.player) {
        player->SetPath(videoPath);
        if (start.loop)
            player->SetLoop(*start.loop);
        player->Play();
        // Read after Play, so the id is that of this opening.
        playId = player->PlayId();
    }
    MovieSurface::SetInput(start.surface, true);
    if (start.buttons) {
        // Looked up only when buttons are to be set, as a failed lookup logs.
        MediaPlayerManager* controls =
            start.controls ? start.controls : MediaPlayerManager::instance();
        if (controls)
            controls->ShowSkipAndNext(start.buttons->skip, start.buttons->next);
    }
    return playId;
}

}  // namespace shell
