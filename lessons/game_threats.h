#pragma once
// The earlier threats exam: only mines, shuffled, each sorted once into one of four
// answer boxes captioned mine, improvised device, unexploded ordnance and safe. A wrong
// answer costs 40 of the health bar's 100; at 0 or below the game is lost, after the last
// mine it is won, and 4 s after either box the game ends. No narration, no sounds.

#include <vector>

#include "engine/core/event_bus.h"
#include "engine/core/routine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "lessons/answer_box.h"
#include "lessons/mine_button_threat.h"
#include "server_core/ov_extensions.h"
#include "shell/widgets/ui_button.h"
#include "shell/widgets/ui_wrappers.h"

namespace lessons {

class Game_Threats : public engine::Component {
  public:
    static constexpr int kFullHealth = 100;
    static constexpr int kWrongCost = 40;
    static constexpr double kEndSeconds = 4.0;
    static constexpr double kPanelFadeSeconds = 0.5;

    engine::Ref<shell::UI_Button> btnBack;
    std::vector<engine::Ref<MineButton_Threat>> mines;
    std::vector<engine::Ref<AnswerBox>> answerBoxes;
    engine::Ref<engine::GameObject> backMine;
    engine::Ref<engine::GameObject> backScores;
    engine::Ref<engine::Label> txtScoresCorrect;
    engine::Ref<engine::Label> txtScoresWrong;
    engine::Ref<engine::GameObject> objParticle;
    std::vector<engine::Ref<engine::GameObject>> answerBoxPositions;
    engine::Ref<shell::UI_ProgressBar> progressBar;
    int curMineIndex = 0;
    int maxMineIndex = 0;
    int scoresCorrect = 0;
    int scoresWrong = 0;
    int health = kFullHealth;
    // The shuffles of the mines and of the captions; tests give a seeded one.
    Orvanta::OV_Extensions::RandomSource randomSource;

    Game_Threats();

    static Game_Threats* instance();

    void StartGame();
    // Ends the game: counters back, panel faded away, boxes hidden, nothing pending.
    void EndGame();
    void onBack() { EndGame(); }
    // One answer per ask; an answer without a box (a touched mine) is not judged.
    void OnAnswerSelected(AnswerBox* answerBox);
    void IncreaseWrong();
    void EndRound();
    void ShowExplosion();
    bool IsPlaying() const { return bPlaying; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The back key closes the game while it runs (the screen in front leaves it to it).
    void Update() override;

  private:
    std::vector<MineButton_Threat*> minesList;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Ref<MineButton_Threat> curButton;
    bool bPlaying = false;
    bool bAskOpen = false;
    engine::Subscription answerSelected;

    engine::Routine StartGameBehaviour();
    engine::Routine ShowMine();
    engine::Routine AnswerSelectBehaviors(engine::Ref<AnswerBox> answerBox);
    engine::Routine GoToNextMine();
    void SetHealthBar(float value);
    // Stops the game's routines and its pending end, and puts its counters back.
    void CloseGame();
};

}  // namespace lessons
