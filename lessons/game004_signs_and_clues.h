#pragma once
// The warning-signs exam: three looping video scenes in turn (a cow, a village, a
// bridge), each with a spoken introduction, asking whether what it shows is safe or
// dangerous. At the cow and the village danger is right and moves on; safe is explained,
// "try again" shows and the same scene asks again without its spoken prompts. At the
// bridge either answer is explained and ends the game, which then reopens the
// warning-signs menu and tells it so through IsGameEnded. It is a panel over that menu.

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/media/audio.h"
#include "engine/ui/canvas_group.h"
#include "lessons/game_base.h"
#include "shell/widgets/item_animator.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

enum class Game004_SceneType { Cow = 0, Village = 1, Bridge = 2 };

class Game004_SignsAndClues : public GameBase {
  public:
    static constexpr double kCowLockSeconds = 6.0;
    static constexpr double kVillageLockSeconds = 7.0;
    static constexpr double kBridgeLockSeconds = 13.0;
    static constexpr double kButtonsLockSeconds = 4.0;
    static constexpr double kBridgeButtonsLockSeconds = 8.0;
    static constexpr double kRepeatLockSeconds = 1.0;

    engine::AudioClipRef clipIntro;
    engine::AudioClipRef clipCowIntro;
    engine::AudioClipRef clipSafe, clipDangerous;
    engine::AudioClipRef clipSafeBridge, clipDangerousBridge;
    engine::AudioClipRef clipCorrect, clipWrong;
    engine::AudioClipRef clipCowResponse02;
    engine::AudioClipRef clipVillageResponse01;
    engine::AudioClipRef clipVillageIntro;
    engine::AudioClipRef clipVillageResponse02;
    engine::AudioClipRef clipBridgeIntro;
    engine::AudioClipRef clipBridgeResponse01;
    engine::AudioClipRef clipBridgeResponse02;
    engine::Ref<shell::UI_Button> btnBack;
    engine::Ref<shell::UI_Button> btnDanger, btnSafe;
    engine::Ref<shell::UI_Button> btnDangerBridge, btnSafeBridge;
    engine::Ref<shell::ItemAnimator> sceneCow, sceneVillage, sceneBridge;
    engine::Ref<shell::ItemAnimator> animatorBtnDanger, animatorBtnSafe, animatorBtnDangerBridge,
        animatorBtnSafeBridge;
    std::string pathCow, pathVillage, pathBridge;
    // Raised with true when the game ends.
    engine::Signal<bool> IsGameEnded;

    Game004_SignsAndClues();
    // The scene's one; logs and yields null when there is none.
    static Game004_SignsAndClues* instance();

    // Starts a game afresh, under the black cover its lesson menu has faded in.
    void StartGame();
    // Closes the game: everything it runs or has pending stops, the panel and the scene
    // video fade away, and the warning-signs menu opens again.
    void EndGame();
    void onBack() override;
    void onSafe();
    void onDanger();
    // Nothing in the game calls them; they close the lock and hide a pair of buttons.
    void HideButtons();
    void HideButtonsBridge();

    Game004_SceneType sceneType() const { return game004_SceneType; }
    // Being played, or closing: the back key stays with the game until it has ended.
    bool IsPlaying() const override { return bActive || bEnding; }

    // Its own start step in place of the base's: the panel and the buttons. The game
    // does not listen to the video player; it only plays scene videos and stops them.
    void Started() override;
    void CloseGame() override;
    void OnDisable() override;

  private:
    engine::Routine StartGameBehaviour();
    engine::Routine ShowCowScene();
    engine::Routine ShowVillageScene();
    engine::Routine ShowBridgeScene();
    engine::Routine ShowButtons();
    engine::Routine ShowButtonsWithoutNarration();
    engine::Routine ShowButtonsBridge();
    engine::Routine ShowButtonsBridgeWithoutNarration();
    engine::Routine SafeButtonBehaviour();
    engine::Routine DangerButtonBehaviour();
    engine::Routine Ending();

    // One scene: the lock, its looping video and type, its overlay in place of the one
    // before, its spoken introduction, then its buttons.
    engine::Routine SceneBehaviour(double lockSeconds, std::string path, Game004_SceneType type,
                                   engine::Ref<shell::ItemAnimator> previous,
                                   engine::Ref<shell::ItemAnimator> overlay,
                                   engine::AudioClipRef intro);
    // An answer's explanation: an optional judgement sound, then the explanation with
    // the talking guide; a wrong answer then shows "try again" and asks again.
    engine::Routine Explain(engine::AudioClipRef judgement, engine::AudioClipRef explanation);
    engine::Routine AnswerBehaviour(bool danger);
    void HidePair(bool bridge);
    // Scenes, buttons, the scene video and the panel hidden at once.
    void HideEverything();
    void RaiseEnded();

    engine::CanvasGroup* canvasGroup = nullptr;
    Game004_SceneType game004_SceneType = Game004_SceneType::Cow;
    bool bEnding = false;
    // A game has started and IsGameEnded has not yet told its end.
    bool bEndPending = false;
};

}  // namespace lessons
