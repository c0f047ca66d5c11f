/*
 * Connects buttons, sliders and player callbacks to one video player and to the canvas it draws
 * onto. PlayVideo starts a video through StartVideo without touching the canvas opacity; the
 * canvas fades in once OnPlayerBuffering reports enough data and fades out on OnPlayerStopped.
 * VideoPositionManager works beside it, passing the player's position to the seek bar and the seek
 * bar's value back to the player. Players, buttons and images may be unset, and the step that
 * needs one is then skipped.
 */
#include "shell/media/media_player_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"
#include "shell/media/movie_surface.h"
#include "shell/media/video_start.h"

namespace shell {

namespace {

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

MediaPlayerManager::MediaPlayerManager() {
    RegisterHandler("onSkip", [this] { onSkip(); });
    RegisterHandler("onNext", [this] { onNext(); });
    RegisterHandler("onPlayPause", [this] { onPlayPause(); });
    RegisterHandler("onVolumeChanged",
                    [this](const engine::Value& value) { onVolumeChanged(value.AsFloat()); });
    RegisterHandler("onTimerBeginDrag", [this] { bDragging = true; });
    RegisterHandler("onTimerEndDrag", [this] { bDragging = false; });
}

MediaPlayerManager* MediaPlayerManager::instance() {
    return engine::SceneSingleton<MediaPlayerManager>::Get("MediaPlayerManager");
}

void MediaPlayerManager::Start() {
    const struct {
        engine::Ref<UI_Button>& button;
        const char* handler;
    } buttons[] = {{btnSkip, "onSkip"}, {btnNext, "onNext"}, {btnPlayPause, "onPlayPause"}};
    for (const auto& [button, handler] : buttons) {
        if (button)
            button->AddEventListener(gameObject(), handler, "onSelectionChanged");
    }
    if (imgPause) {
        // The color is saved before its alpha is cleared, because onPlayPause and ResetPauseButton
        // rebuild the image's color from this copy.
        imgOrigColor = imgPause->color;
        imgPause->color = WithAlpha(imgOrigColor, 0);
    }
    if (rawMovieImage)
        rawMovieCanvas = rawMovieImage->GetComponent<engine::CanvasGroup>();
}

// Toggles on what the player reports, not on a flag kept here, so a video paused or started
// elsewhere still gets the right action.
void MediaPlayerManager::onPlayPause() {
    if (!mediaPlayer)
        return;
    engine::Log::Info("OnPlayPause");
    if (!mediaPlayer->IsPlaying()) {
        if (imgPause)
            imgPause->CrossFadeAlpha(0, kPauseFadeSeconds, true);
        mediaPlayer->Play();
        return;
    }
    if (imgPause) {
        // Start and ResetPauseButton leave the color's alpha at 0, while the cross-fade works on
        // the separate rendered alpha. The color has to be opaque first, or fading the rendered
        // alpha from 0 to 1 would show nothing.
        if (imgPause->color.a <= 0)
            imgPause->color = WithAlpha(imgOrigColor, 1);
        imgPause->SetRenderedAlpha(0);
        imgPause->CrossFadeAlpha(1, kPauseFadeSeconds, true);
    }
    mediaPlayer->Pause();
}

void MediaPlayerManager::ResetPauseButton() {
    if (imgPause)
        imgPause->color = WithAlpha(imgOrigColor, 0);
}

void MediaPlayerManager::Stop() {
    if (!mediaPlayer)
        return;
    ResetPauseButton();
    mediaPlayer->Stop();
}

// True means only that the path was not empty: without a player, StartVideo still turns the canvas
// input on and sets the buttons.
bool MediaPlayerManager::PlayVideo(const std::string& videoPath, bool bShowSkip, bool bShowNext) {
    if (videoPath.empty())
        return false;
    ResetPauseButton();
    // Naming this object as the controls spares StartVideo the scene lookup. The loop flag is left
    // out, so the player keeps the one it has.
    StartVideo(videoPath, {.player = mediaPlayer.get(),
                           .surface = rawMovieCanvas.get(),
                           .buttons = VideoStart::SkipAndNext{bShowSkip, bShowNext},
                           .controls = this});
    return true;
}

void MediaPlayerManager::ShowSkipAndNext(bool bShowSkip, bool bShowNext) {
    if (btnSkip)
        btnSkip->gameObject()->SetActive(bShowSkip);
    if (btnNext)
        btnNext->gameObject()->SetActive(bShowNext);
}

void MediaPlayerManager::FadeMovieCanvas(float from, float to) {
    MovieSurface::Fade(rawMovieCanvas.get(), from, to, kMovieFadeSeconds);
}

void MediaPlayerManager::ShowMovieTexture() {
    engine::Log::Info("Showing movie textures");
    FadeMovieCanvas(0, 1);
}

void MediaPlayerManager::HideMovieTexture() {
    engine::Log::Info("Hiding movie textures");
    // Input goes off before the fade, so the canvas takes no touches during the second it needs to
    // disappear.
    MovieSurface::SetInput(rawMovieCanvas.get(), false);
    FadeMovieCanvas(1, 0);
}

void MediaPlayerManager::onVolumeChanged(float val) {
    if (mediaPlayer)
        mediaPlayer->SetVolume(val);
}

std::string MediaPlayerManager::MinutesAndSeconds(int64_t milliseconds) {
    // Both divisions drop the remainder and the seconds are not padded: 125000 ms gives 125 s,
    // which reads "2:5".
    const int64_t seconds = milliseconds / 1000;
    return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

std::string MediaPlayerManager::FormattedTime(int64_t time, const std::string& videoLength) {
    return MinutesAndSeconds(time) + " / " + videoLength;
}

std::string MediaPlayerManager::GetFormattedTime(int64_t time) const {
    return FormattedTime(time, videoLength);
}

// Reports below 99 are ignored. A further report at 99 or more fades again, but MovieSurface::Fade
// then starts at max(0, 1) = 1, so a canvas already shown does not flicker.
void MediaPlayerManager::OnPlayerBuffering(float percentage) {
    if (percentage < 99)
        return;
    // Set before the surface check, so the length text is also right for a video drawn elsewhere.
    videoLength = MinutesAndSeconds(mediaPlayer ? mediaPlayer->Length() : 0);
    // A video a game plays on a surface of its own leaves this one hidden.
    if (mediaPlayer && mediaPlayer->renderTarget.get() != rawMovieImage.get())
        return;
    ShowMovieTexture();
}

// Runs for a video on another surface too: with the canvas already at 0, the fade starts at min(1,
// 0) = 0 and nothing appears.
void MediaPlayerManager::OnPlayerStopped() {
    HideMovieTexture();
}

VideoPositionManager::VideoPositionManager() {
    RegisterHandler("OnValueChanged",
                    [this](const engine::Value& value) { OnValueChanged(value.AsFloat()); });
}

void VideoPositionManager::Start() {
    if (mediaPlayer) {
        engine::Ref<VideoPositionManager> self(this);
        mediaPlayer->AddPositionChangedEvent(
            [self](float pos) {
                if (self)
                    self->onPlayerPositionChanged(pos);
            },
            this);
    }
    if (positionSlider)
        positionSlider->AddEventListener(gameObject());
}

void VideoPositionManager::OnValueChanged(float val) {
    if (mediaPlayer)
        mediaPlayer->SetPosition(val);
}

void VideoPositionManager::onPlayerPositionChanged(float pos) {
    // Updates are held back during a drag, otherwise playback would pull the handle away from the
    // finger.
    if (positionSlider && !positionSlider->bDragging)
        positionSlider->SetValue(pos);
}

}  // namespace shell
