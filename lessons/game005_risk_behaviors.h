#pragma once
// The risk-behaviours exam: a man comes to a road that splits three ways and the player
// chooses his way (two wrong ways end in an explosion and "try again"), then a child
// comes upon an unexploded item and the player chooses what the child does, answered by
// a full-screen response video. It is a panel over the risk-behaviours lesson menu;
// closing it fades the panel away over that menu. No result is stored.

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/media/audio.h"
#include "engine/media/cutscene.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "lessons/game_base.h"
#include "shell/widgets/item_animator.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

enum class Game005_SceneType { ChooseRoad = 0, PickupUXO = 1 };

class Game005_RiskBehaviors : public GameBase {
  public:
    static constexpr double kPanelFadeSeconds = 0.5;
    // How long after their buttons start to come in the answers are taken.
    static constexpr double kRoadButtonsLockSeconds = 13.0;
    static constexpr double kRoadButtonsAgainLockSeconds = 3.0;
    static constexpr double kUXOButtonsLockSeconds = 6.0;
    static constexpr double kUXOButtonsAgainLockSeconds = 1.0;
    // The fixed waits after the pickup answers' videos start, whatever their length.
    static constexpr double kCorrectVideoSeconds = 24.0;
    static constexpr double kWrongVideoSeconds = 29.0;
    static constexpr float kRoadExplosionVolume = 0.1f;

    engine::Ref<engine::CutScene> cutSceneIntro;
    engine::AudioClipRef sfxExplosion;
    engine::AudioClipRef clipRoadIntro, clipRoadIntro02;
    engine::AudioClipRef clipRoadAnswer01, clipRoadAnswer02, clipRoadAnswer03;
    engine::AudioClipRef clipRoadResponse01, clipRoadResponse02, clipRoadResponse03;
    engine::AudioClipRef clipChildIntro;
    engine::AudioClipRef clipChildAnswer01, clipChildAnswer02;
    engine::Ref<shell::UI_Button> btnBack;
    engine::Ref<shell::UI_Button> btnRoadResponse01, btnRoadResponse02, btnRoadResponse03;
    engine::Ref<shell::UI_Button> btnUXOResponse01, btnUXOResponse02;
    engine::Ref<shell::ItemAnimator> sceneChooseRoad, scenePickupUXO;
    engine::Ref<shell::ItemAnimator> animatorRoadResponse01, animatorRoadResponse02,
        animatorRoadResponse03;
    engine::Ref<shell::ItemAnimator> animatorUXOResponse01, animatorUXOResponse02;
    engine::Ref<engine::GameObject> objMan;
    engine::Ref<engine::GameObject> objExplosion;
    engine::Ref<engine::GameObject> objExplosionUXOPickup;
    std::string pathUXOResponseCorrect, pathUXOResponseWrong;
    engine::Ref<engine::Animator> animMan;

    Game005_RiskBehaviors();
    static Game005_RiskBehaviors* instance();

    void StartGame();
    void EndGame();
    void Started() override;
    // Closes the game, only while answers are taken.
    void onBack() override;

    void onRoadResponse01();
    void onRoadResponse02();
    void onRoadResponse03();
    void onUXOResponse01();
    void onUXOResponse02();

    void HideChooseRoadButtons();
    void HidePickupUXOButtons();

    Game005_SceneType SceneType() const { return game005_SceneType; }

    // Also stops the narration still speaking and the intro cut-scene, and puts the
    // feedback boxes of the game away.
    void CloseGame() override;
    void OnDisable() override;

  private:
    engine::Routine StartGameBehaviour();
    engine::Routine ShowChooseRoadScene();
    engine::Routine ShowChooseRoadButtons();
    engine::Routine ShowChooseRoadButtonsWithoutNarration();
    engine::Routine RoadResponse01Behaviour();
    engine::Routine RoadResponse02Behaviour();
    engine::Routine RoadResponse03Behaviour();
    engine::Routine ShowPickupUXOScene();
    engine::Routine ShowUXOButtons();
    engine::Routine ShowUXOButtonsWithoutNarration();
    engine::Routine PickupUXOResponse01Behaviour();
    engine::Routine PickupUXOResponse02Behaviour();

    // Buttons coming in 0.5 s apart, each followed by its spoken label (and that label's
    // length + 0.5 s) when it has one; the answers are taken `lock` seconds after the
    // first starts to come in.
    struct SpokenButton {
        engine::Ref<shell::ItemAnimator> animator;
        engine::AudioClipRef label;
    };
    engine::Routine ShowButtons(double lock, std::vector<SpokenButton> buttons);
    // One wrong road: the man walks, the explanation with the explosion `explosionAfter`
    // seconds into it and the talking box closing `talkAfter` seconds after the
    // explosion, then "try again" and the buttons without their spoken labels.
    engine::Routine WrongRoad(const char* walk, engine::AudioClipRef clip, double explosionAfter,
                              double talkAfter);

    // Takes an answer while the lock is open: the lock closes, the pending reopenings of
    // earlier steps are dropped and the step still bringing its buttons in stops.
    void TakeAnswer(engine::Routine (Game005_RiskBehaviors::*behaviour)());
    void StartStep(engine::Routine routine);
    // Clears the black cover the exam button brought in, once.
    void ClearCover();
    void PlayNarration(const engine::AudioClipRef& clip);
    void PlayExplosion(float volume);
    void SetWalk(const char* walk, bool walking);
    // Buttons, overlays, explosions and the man as at the start of a game.
    void ResetScene();
    void SetPanel(float alpha, bool interactive);

    engine::CanvasGroup* canvasGroup = nullptr;
    Game005_SceneType game005_SceneType = Game005_SceneType::ChooseRoad;
    // The black cover the exam button brought in is still up (the introduction clears it).
    bool bCoverUp_ = false;
    uint64_t stepRoutine_ = 0;
    engine::Ref<engine::AudioSource> narration_;
    engine::AudioClipRef narrationClip_;
};

}  // namespace lessons
