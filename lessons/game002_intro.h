#pragma once
// The intro game: a picture in which seven mines can be found by tapping them. Each find
// flies to the score row; Done plays one of three answer cut-scenes, chosen by the score,
// while a timed reveal shows the missed mines, the mines hidden under the ground and the
// safe items. When the answer has run, the intro closes and the main menu opens, or the
// registration screen for a player who has not registered yet.
//
// Every game starts fresh: the score and the score icons, the found mines' scale and
// glow, the Done button and whatever reveal of an earlier game was still running.

#include <cstdint>
#include <vector>

#include "engine/core/routine.h"
#include "engine/media/cutscene.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "lessons/mine_button.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

class Game002_Intro : public engine::Component {
  public:
    static constexpr double kPanelFadeSeconds = 0.5;
    static constexpr int kAllMines = 7;

    engine::Ref<engine::CutScene> cutSceneIntroGame;
    engine::Ref<engine::CutScene> cutSceneAnswer01;
    engine::Ref<engine::CutScene> cutSceneAnswer02;
    engine::Ref<engine::CutScene> cutSceneAnswer03;
    engine::Ref<shell::UI_Button> btnDone;
    std::vector<engine::Ref<MineButton>> btnMines;
    std::vector<engine::Ref<engine::Image>> collectedMines;
    engine::Ref<engine::CanvasGroup> canvasGame;
    engine::Ref<engine::GameObject> objScores;
    int32_t curScores = 0;
    int32_t curFoundIndex = 0;
    engine::Ref<engine::Label> txtScores;

    Game002_Intro();
    static Game002_Intro* instance();

    // Starts a game: fresh state, the panel fades in, the game's cut-scene plays.
    void StartGame();
    // Wires the Done button of a game whose panel the intro brings in by itself (the
    // intro-game-only mode); the game starts fresh here too.
    void InitialiseButton();
    // Records one find.
    void AnimateScores(engine::Image* imgIcon);
    void onDone();

    engine::Routine Answer01Behavior();
    engine::Routine Answer02Behavior();
    engine::Routine Answer03Behavior();
    engine::Routine EndingSequence(float clipTime);

    void Start() override;

  private:
    // One answer's reveal: three walks over the items (the mines left to find, the
    // hidden mines, the safe items) on a clock of seconds since the answer began.
    struct RevealSchedule {
        double firstWait;
        bool phase1HideAfter;
        double phase1Step;
        bool phase1AdvancesClock;
        double phase2Start;
        double phase3Start;
    };
    engine::Routine Reveal(RevealSchedule schedule);
    void ResetGame();
    void ShowScores();
};

}  // namespace lessons
