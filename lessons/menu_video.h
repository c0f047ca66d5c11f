#pragma once
// Base of every screen that plays full-screen videos through the scene's one video
// player: it starts a lesson video behind the black fader, shows and hides the movie
// surface, hides it in the video's last second and, at the video's stop, opens the screen
// remembered in GlobalVariables::lastMenu. Menu_VideoMain is the one that stays active and
// brings the user back from lesson videos; Videoplayer is a placeholder component.

#include <cstdint>
#include <string>

#include "engine/core/routine.h"
#include "engine/media/video_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "shell/screens/menu.h"

namespace lessons {

class Menu_Video : public shell::Menu, public engine::IMediaListener {
  public:
    static constexpr double kLeaveSeconds = 0.5;
    static constexpr double kUncoverSeconds = 0.3;
    static constexpr double kResetEndingSeconds = 2.0;
    static constexpr double kHideFadeSeconds = 1.0;
    static constexpr int64_t kLastSecondMs = 1000;

    engine::Ref<engine::VideoPlayer> mediaPlayer;
    std::string plainBlack;
    engine::Ref<engine::RawImage> rawMovieImage;
    engine::Ref<engine::RawImage> customRawMovieImage;
    std::string sampleVideoPath = "file:///Test01.3gp";
    std::string videoLength;
    bool bDragging = false;
    bool bVideoEnding = false;
    bool bHidingMovieTexture = false;
    // An exam game runs over this screen: its stop must not navigate.
    bool bInGame = false;
    engine::Ref<engine::CanvasGroup> rawMovieCanvas;
    engine::Ref<engine::CanvasGroup> customRawMovieCanvas;

    Menu_Video();

    void Started() override;
    void SetupMenu() override;
    void onBack() override;

    // Plays a video on the movie surface (made to take input, its opacity unchanged);
    // false, with nothing done, for an empty path.
    bool PlayVideo(const std::string& videoPath, bool bLoop, bool bShowSkip, bool bShowNext);
    void ShowMovieTexture();
    void ResetVideoEnding() { bVideoEnding = false; }
    // The 2 s hide routine: cover in, surface out over 1 s, cover out; a second one
    // started meanwhile ends at once.
    engine::Routine HideMovieTexture();
    void onAlphaUpdate(float val);
    // The way through a lesson video: cover in and leave this screen, play, uncover.
    virtual engine::Routine GoToVideo(std::string videoPath);
    bool PlayCustomVideo(const std::string& videoPath, engine::RawImage* rawImage, bool bLoop);
    void onVolumeChanged(float val);
    void onTimerBeginDrag(float) { bDragging = true; }
    void onTimerEndDrag(float) { bDragging = false; }
    void SetPlayerTime() {}
    void onPlayPause() {}
    void HidePlayPause() {}
    void onSliderTimeChanged(float) {}
    std::string GetFormattedTime(int64_t time) const;

    // The player's events (the listener operations).
    void OnPlayerOpening() final {}
    void OnPlayerBuffering(float percentage) final;
    void OnPlayerImageReady(const engine::VideoTexture&) final {}
    void OnPlayerPrepared(int, int) final {}
    void OnPlayerPlaying() override {}
    void OnPlayerPaused() override {}
    void OnPlayerStopped() override;
    void OnPlayerEndReached() override {}
    void OnPlayerEncounteredError() override {}
    void OnPlayerTimeChanged(int64_t time) override;
    void OnPlayerPositionChanged(float) override {}

  protected:
    // The stop handling of a video this screen answers for: hide, then open lastMenu
    // unless it is the intro or the main menu.
    void EndVideoRoad();
    void StartHide();
    // Opens lastMenu unless it is the intro or the main menu.
    static void OpenLastMenu();
};

// The video screen no screen type opens: active from the start and never switched off,
// it brings the user back from the lesson videos that the lesson menus start. It answers
// only for those: their last second, their stop (or failure to open) and the back key
// while one plays. Videos of the intro and the games are theirs to handle.
class Menu_VideoMain : public Menu_Video {
  public:
    Menu_VideoMain() { bHideAtStart = false; }
    // The scene's one; logs and yields null when there is none.
    static Menu_VideoMain* instance();

    // A lesson menu has just started a video on the player: this screen now answers for
    // that play (its last second, its stop or failure, the back key while it plays).
    void BeginLessonVideo(const std::string& videoPath);
    // The lesson video could not start: the road ends as a stop would.
    void LessonVideoFailed(const std::string& videoPath);
    // The player's open video (or the event being delivered) is that lesson video.
    bool PlaysLessonVideo() const;

    void Started() override;
    void onBack() override;
    void OnPlayerStopped() override;
    void OnPlayerEncounteredError() override;
    void OnPlayerTimeChanged(int64_t time) override;
    void DestroyMenu() override {}
    void Deactivate() override {}
    // The back key is its own only while a lesson video it will return from plays.
    bool StandsInFront() const override { return bActive && PlaysLessonVideo(); }

  private:
    void EndLessonVideo() { lessonPlay_ = 0; }
    std::string lessonVideo_;
    uint64_t lessonPlay_ = 0;  // the player's play id of that video; 0 for none
};

// A scene component with no behaviour.
class Videoplayer : public engine::Component {};

}  // namespace lessons
