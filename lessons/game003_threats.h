#pragma once
// The threats exam: one item at a time (the safe objects first, in scene order, then
// the mines shuffled) is sorted into one of four answer boxes captioned mine,
// unexploded ordnance, improvised device and safe. A right answer moves on, a wrong
// one asks the same item again, a touched mine explodes; after the last item a victory
// box shows and the game closes 4 s later. It is a panel over the threats lesson menu.

#include <cstdint>
#include <vector>

#include "engine/core/event_bus.h"
#include "engine/core/routine.h"
#include "engine/media/audio.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "lessons/answer_box.h"
#include "lessons/mine_button_threat.h"
#include "server_core/ov_extensions.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

class Game003_Threats : public engine::Component {
  public:
    static constexpr double kEndAfterVictorySeconds = 4.0;
    static constexpr double kPanelFadeSeconds = 0.5;

    engine::Ref<shell::UI_Button> btnBack;
    std::vector<engine::Ref<MineButton_Threat>> safeItems;
    std::vector<engine::Ref<MineButton_Threat>> mines;
    std::vector<engine::Ref<AnswerBox>> answerBoxes;
    engine::Ref<engine::GameObject> backMine;
    engine::Ref<engine::GameObject> backScores;
    engine::Ref<engine::Label> txtScoresCorrect;
    engine::Ref<engine::Label> txtScoresWrong;
    engine::Ref<engine::GameObject> objParticle;
    std::vector<engine::Ref<engine::GameObject>> answerBoxPositions;
    engine::AudioClipRef sfxChooseMine;
    engine::AudioClipRef sfxExplosion;
    engine::AudioClipRef sfxCorrect;
    engine::AudioClipRef sfxWrong;
    int curMineIndex = 0;
    int maxMineIndex = 0;
    int scoresCorrect = 0;
    int scoresWrong = 0;
    // The shuffles of the mines and of the captions; tests give a seeded one.
    Orvanta::OV_Extensions::RandomSource randomSource;

    Game003_Threats();
    static Game003_Threats* instance();

    void StartGame();
    void EndGame();
    void GoToNextMine();
    void onBack();
    void OnAnswerSelected(AnswerBox* answerBox);
    void IncreaseWrong();
    void EndRound();
    void ShowExplosion(float delay);
    // True while `item` is the one being asked and its ask has no answer yet: taps and
    // drops of other items, or after an answer, are not judged.
    bool IsAsking(const MineButton_Threat* item) const;
    bool IsPlaying() const { return bPlaying; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The back key closes the game while it runs (its lesson menu leaves the key to it).
    void Update() override;

  private:
    bool bCanSelectAnswer = true;
    std::vector<MineButton_Threat*> minesList;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Ref<MineButton_Threat> curButton;
    bool bAskOpen = false;
    bool bPlaying = false;
    // A wrong box or a touched mine in this game: its praise must not say "all correct".
    bool bMistakeMade = false;
    // The black cover the exam button brought in is still up (the start clears it).
    bool bCoverUp = false;
    uint64_t askRoutine = 0;
    engine::Subscription answerSelected;

    engine::Routine StartGameBehaviour();
    engine::Routine ShowMine();
    engine::Routine AnswerSelectBehaviors(engine::Ref<AnswerBox> answerBox);
    engine::Routine GoToNextMineBehaviour();
    engine::Routine RepeatMineBehavior();
    engine::Routine HideAndAsk(double itemHideWait);
    engine::Routine ShowExplosionWithDelay(float delay);

    void StartAsking(engine::Routine routine);
    // Stops what the game runs and has pending, and puts its counters back.
    void CloseGame();
    void ClearCover();
    void CloseAsk();
    void ShowProgress();
    void ResetItemsAndBoxes();
    void SetPanel(bool shown);
};

}  // namespace lessons
