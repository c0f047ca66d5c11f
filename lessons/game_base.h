#pragma once
// Base of the narrated exam games that play videos: full-screen response videos behind
// the black fader, looping scene videos on a surface the game gives, the show and hide
// of the movie surfaces, and the games' back action. A game is a panel inside the screen
// that starts it, not a screen; it never navigates on a video's stop.
//
// The scene has one video player, which every screen and game listens to. A game reacts
// only to the videos it started itself (by their play id), so another screen's video
// neither hides nor shows a game's surfaces. Closing a game (its end, its back action, or
// its screen switching it off) stops its routines and cancels its pending delayed calls,
// and puts away the cover and surfaces that one of its routines left half-way.

#include <cstdint>
#include <string>

#include "engine/core/routine.h"
#include "engine/media/audio.h"
#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "shell/widgets/item_animator.h"

namespace lessons {

class GameBase : public engine::Component, public engine::IMediaListener {
  public:
    static constexpr double kCoverSeconds = 0.3;
    static constexpr double kHideStepSeconds = 0.5;
    static constexpr double kSurfaceFadeSeconds = 1.0;
    static constexpr int64_t kLastSecondMs = 1000;
    static constexpr double kPanelFadeSeconds = 0.5;

    engine::Ref<engine::VideoPlayer> mediaPlayer;
    engine::Ref<engine::RawImage> rawMovieImage;
    engine::Ref<engine::RawImage> customRawMovieImage;
    std::string sampleVideoPath = "file:///Test01.3gp";
    std::string matMovie;        // the texture of rawMovieImage at start
    std::string customMatMovie;  // the texture of the custom surface
    std::string videoLength;
    bool bDragging = false;
    bool bVideoEnding = false;
    bool bActive = false;
    bool bHidingMovieTexture = false;
    engine::Ref<engine::CanvasGroup> rawMovieCanvas;
    engine::Ref<engine::CanvasGroup> customRawMovieCanvas;

    GameBase();

    virtual void Started();
    virtual void onBack();
    // The routine of a full-screen response video; start it on this game.
    virtual engine::Routine GoToVideo(std::string videoPath);

    bool PlayVideo(const std::string& videoPath);
    bool PlayCustomVideo(const std::string& videoPath, engine::RawImage* rawImage, bool bLoop);
    void StopVideo();
    void ShowMovieTexture();
    void onAlphaUpdate(float val);
    // The hide routine; start it on this game.
    engine::Routine HideMovieTexture();
    // "m:s / length" of a time in milliseconds.
    std::string GetFormattedTime(int64_t time) const;
    void onPlayPause() {}
    void HidePlayPause() {}

    // Ends this game's play: its routines stop, its pending delayed calls are dropped,
    // bActive clears, its own video stops, and a cover or surface one of its routines
    // left is put away.
    virtual void CloseGame();
    // The last video this game started is the one the player has open (or is reporting
    // on right now).
    bool IsOwnVideo() const;
    // The game is being played: its lesson menu leaves the back key to it.
    virtual bool IsPlaying() const { return bActive; }
    // Whether answers (and back) are taken now.
    bool CanClick() const { return bCanClick; }
    void MakeClickable() { bCanClick = true; }

    void OnPlayerOpening() override {}
    void OnPlayerBuffering(float percentage) override;
    void OnPlayerPrepared(int, int) override {}
    void OnPlayerPlaying() override {}
    void OnPlayerPaused() override {}
    void OnPlayerStopped() override;
    void OnPlayerEndReached() override {}
    void OnPlayerEncounteredError() override {}
    void OnPlayerTimeChanged(int64_t time) override;
    void OnPlayerPositionChanged(float) override {}

    // The game's animators are its own: the screen it lies in neither shows nor hides
    // them when it opens or leaves.
    void Awake() override;
    void Start() override { Started(); }
    void OnDisable() override;
    // The back key, while the game is being played.
    void Update() override;

    // The clip's length in seconds (0 without a clip): waits follow the clip whether or
    // not its sound plays.
    static double ClipLength(const engine::AudioClipRef& clip);
    // Plays a clip at the origin with volume 1 (nothing while effects are muted).
    static void PlayClip(const engine::AudioClipRef& clip);

  protected:
    // Starts the hide routine when this game's object is on.
    void StartHide();
    // Closes the answer lock; the delayed "MakeClickable" opens it `seconds` later.
    void LockAnswers(double seconds);
    // Takes a tap on an answer while the lock is open: closes it and drops the pending
    // "MakeClickable" calls of earlier steps, so none reopens it in the middle of the
    // answer. False (the tap is ignored) while it is closed.
    bool TakeAnswer();
    // Fades the game's panel in (interactable, blocking input) or out over 0.5 s.
    static void FadePanel(engine::CanvasGroup* panel, bool shown);
    // The panel hidden at once, without input.
    static void HidePanelAtOnce(engine::CanvasGroup* panel);
    // The talking guide shown, or hidden when it shows.
    static void ShowTalking(bool shown);
    // An overlay or button of the game shown or hidden by its animator (none: nothing),
    // and hidden at once with its running animation dropped.
    static void ShowItem(const engine::Ref<shell::ItemAnimator>& item);
    static void HideItem(const engine::Ref<shell::ItemAnimator>& item);
    static void HideItemAtOnce(const engine::Ref<shell::ItemAnimator>& item);
    // The black screen its lesson menu faded in is now this game's to clear: a game
    // closed before it clears it puts it away.
    void TakeOverBlackScreen() { bBlackScreenShown_ = true; }
    void ShowBlackScreen();
    void HideBlackScreen();

    bool bCanClick = false;

  private:
    // Fades each surface present; a newer fade of a surface (by anyone) replaces it.
    void FadeSurfaces(float from, float to);
    void SetSurfacesInput(bool on);
    // The player draws onto the shared surface again (after a video on the game's own).
    void DrawOnSharedSurface();
    // The cover and the surfaces at once as the hide routine leaves them.
    void PutAwayNow();

    uint64_t ownPlayId_ = 0;
    bool bBlackScreenShown_ = false;  // one of this game's routines faded the cover in
};

}  // namespace lessons
