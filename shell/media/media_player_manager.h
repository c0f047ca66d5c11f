#pragma once
// The on-screen controls of the scene's one video player: the skip, next and
// play-pause buttons with the pause image, and the fades of the movie canvas the video
// draws onto. VideoPositionManager ties the player's position to the seek bar.

#include <cstdint>
#include <string>

#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "engine/util/math.h"
#include "shell/widgets/ui_button.h"
#include "shell/widgets/ui_wrappers.h"

namespace shell {

class MediaPlayerManager : public engine::Component, public engine::IMediaListener {
  public:
    static constexpr double kPauseFadeSeconds = 0.2;
    static constexpr double kMovieFadeSeconds = 1.0;

    engine::Ref<engine::VideoPlayer> mediaPlayer;
    engine::Ref<UI_Button> btnSkip;
    engine::Ref<UI_Button> btnNext;
    engine::Ref<UI_Button> btnPlayPause;
    engine::Ref<engine::Image> imgPause;
    engine::Ref<engine::RawImage> rawMovieImage;
    engine::Ref<engine::CanvasGroup> rawMovieCanvas;
    engine::Color imgOrigColor = engine::Color::White();
    std::string videoLength;
    bool bDragging = false;

    MediaPlayerManager();
    // The scene's controls; logs and yields null when there are none.
    static MediaPlayerManager* instance();

    // Plays a video with the chosen buttons; false for an empty path.
    bool PlayVideo(const std::string& videoPath, bool bShowSkip, bool bShowNext);
    // Shows or hides the skip and the next button (each when there is one).
    void ShowSkipAndNext(bool bShowSkip, bool bShowNext);
    void ShowMovieTexture();
    void HideMovieTexture();
    void Stop();
    void ResetPauseButton();
    void onPlayPause();
    void onSkip() { Stop(); }
    void onNext() { Stop(); }
    void onVolumeChanged(float val);
    void HidePlayPause() {}
    void SetPlayerTime() {}
    void onSliderTimeChanged(float) {}
    // "m:s / length" of a time in milliseconds.
    std::string GetFormattedTime(int64_t time) const;
    // Whole minutes and remaining whole seconds of a time in milliseconds, "m:s".
    static std::string MinutesAndSeconds(int64_t milliseconds);
    // "m:s / length": a time in milliseconds against a video's length text.
    static std::string FormattedTime(int64_t time, const std::string& videoLength);

    void OnPlayerBuffering(float percentage) override;
    void OnPlayerStopped() override;

    void Start() override;

  private:
    void FadeMovieCanvas(float from, float to);
};

class VideoPositionManager : public engine::Component {
  public:
    engine::Ref<engine::VideoPlayer> mediaPlayer;
    engine::Ref<UI_VideoPositionSlider> positionSlider;

    VideoPositionManager();
    // Seeks the player to a fraction of the video (the seek bar's release).
    void OnValueChanged(float val);
    void onPlayerPositionChanged(float pos);

    void Start() override;
};

}  // namespace shell
