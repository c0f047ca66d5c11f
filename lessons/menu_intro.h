#pragma once
// The intro screen: three intro videos in a row through the one video player (the player's
// Next button ends each one), the intro's own Next button before the third, then the
// find-the-hidden-mines game, whose end leaves the intro for the main menu or the
// registration screen. In the intro-game-only mode it goes straight to the game. Back
// asks before quitting the application.
//
// It reacts to the player only while its own sequence runs and only to the videos it
// started: after the game has begun, or in the intro-game-only mode, no stop of a lesson
// or exam video replays an intro step. Its own Next acts once each time it is shown.

#include <cstdint>
#include <string>

#include "engine/core/routine.h"
#include "engine/media/cutscene.h"
#include "engine/ui/canvas_group.h"
#include "lessons/menu_video.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

class Menu_Intro : public Menu_Video {
  public:
    static constexpr double kStepSeconds = 0.6;
    static constexpr double kUncoverSeconds = 0.5;
    static constexpr double kFadeSeconds = 0.5;
    static constexpr int kQuitCode = 1;

    bool bMessageBoxShowing = false;
    bool bTestIntroGame = false;
    engine::Ref<engine::CutScene> cutSceneIntroGame;
    std::string videoPath01;
    std::string videoPath02;
    std::string videoPath03;
    int curMovieIndex = 0;
    engine::Ref<shell::UI_Button> btnNext;
    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::GameObject> objFadeoutBack;

    Menu_Intro();
    static Menu_Intro* instance();

    void Started() override;
    void SetupMenu() override;
    void DestroyMenu() override;
    void onBack() override;
    void onNext();
    void OnPlayerStopped() override;
    void OnPlayerEndReached() override {}
    void OnPlayerTimeChanged(int64_t time) override;
    void onMessageBoxOKClicked(int returnedCode);
    void onMessageBoxCancelledClicked(int returnedCode);

    // Whether the intro's own sequence of videos is running (it stops once the game
    // begins, and never runs in the intro-game-only mode).
    bool SequenceRunning() const { return bSequenceRunning_; }

  private:
    engine::Routine NextMovie();
    engine::Routine ShowNextButton();
    engine::Routine StartIntroGame();
    // Plays one of the intro's videos (loop off, skip hidden, the player's Next shown).
    bool PlayIntroVideo(const std::string& path);
    bool IsOwnVideo() const;
    void FadeBackground(float to);

    bool bSequenceRunning_ = false;
    bool bNextShown_ = false;
    uint64_t ownPlayId_ = 0;
};

}  // namespace lessons
