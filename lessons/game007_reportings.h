#pragma once
// The reporting exam: one scene, a spoken question with the talking guide, and two
// answers with spoken labels. Each answer plays its own full-screen response video; a
// fixed time later (26 s after the right answer, 42 s after the wrong one) the panel
// fades away over the reporting menu. There is no "try again": either answer ends it.
// Its back leaves the reporting menu too, for the main menu.

#include <string>

#include "engine/core/routine.h"
#include "engine/media/audio.h"
#include "engine/ui/canvas_group.h"
#include "lessons/game_base.h"
#include "shell/widgets/item_animator.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

class Game007_Reportings : public GameBase {
  public:
    static constexpr double kButtonsLockSeconds = 10.0;
    static constexpr double kRepeatLockSeconds = 1.0;
    static constexpr double kCorrectResponseSeconds = 26.0;
    static constexpr double kWrongResponseSeconds = 42.0;

    engine::AudioClipRef clipIntro;
    engine::AudioClipRef clipAnswer01, clipAnswer02;
    engine::Ref<shell::UI_Button> btnBack;
    engine::Ref<shell::UI_Button> btnResponse01, btnResponse02;
    engine::Ref<shell::ItemAnimator> sceneReportings;
    engine::Ref<shell::ItemAnimator> animatorResponse01, animatorResponse02;
    std::string pathResponseCorrect, pathResponseWrong;

    Game007_Reportings();
    // The scene's one; logs and yields null when there is none.
    static Game007_Reportings* instance();

    // Starts a game afresh, under the black cover its lesson menu has faded in.
    void StartGame();
    // Closes the panel; everything the game runs or has pending stops.
    void EndGame();
    // The player's events, then the panel and the answers.
    void Started() override;
    // While answers are taken: the main menu opens (its lesson menu leaves) and the
    // panel closes.
    void onBack() override;
    // The right answer and the wrong one.
    void onResponse01();
    void onResponse02();
    // Nothing in the game calls it: closes the lock and hides both answers.
    void HideButtons();

    void OnDisable() override;

  private:
    engine::Routine StartGameBehaviour();
    engine::Routine ShowReportingsScene();
    engine::Routine ShowButtons();
    engine::Routine ShowButtonsWithoutnarration();
    engine::Routine Response01Behaviour();
    engine::Routine Response02Behaviour();
    // An answer: its response video, then the panel closes `seconds` after it began.
    engine::Routine Respond(std::string videoPath, double seconds);
    void ClosePanel();
    // The scene, the answers and the panel hidden at once.
    void PutAway();

    engine::CanvasGroup* canvasGroup = nullptr;
};

}  // namespace lessons
