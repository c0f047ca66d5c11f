#pragma once
// One item of the intro game's picture: a mine the player can find by tapping it, a mine
// hidden under the ground, or a safe item. A found mine flies to the score row; the
// answers raise every item from the ground and blink its glow.

#include "engine/core/routine.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_graphic.h"
#include "engine/util/math.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

class MineButton : public engine::Component {
  public:
    static constexpr double kStepSeconds = 0.5;
    static constexpr float kRaise = 50;
    static constexpr float kEnlarge = 1.5f;
    static constexpr int kBlinks = 5;
    // Where a found mine flies to: an anchored position on the score row.
    static constexpr engine::Vector2 kScoreRowPosition{162, -82};

    bool bCanClick = true;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Image> imgGlow;
    bool isClickable = true;
    bool isHidden = false;
    bool isSafe = false;

    MineButton();

    void onMineClicked();
    // The flags and the anchored position as they were at start.
    void ResetMine();
    // The scale and the glow colour as they were at start, for a new game.
    void RestoreLook();
    // Raises the item from the ground; with `bHideAfter` it sinks back after a moment,
    // otherwise its glow blinks five times and it stays raised.
    engine::Routine ShowMineFromGround(bool bMoveUpwards, bool bHideAfter);
    // A found mine's flight to the score row.
    engine::Routine ShowMineAnimations();
    void GoToPosition(engine::Vector3 newPos);
    engine::Routine GoToPositionBehaviour(engine::Vector3 newPos);
    void Hide();
    // The pivot of `from` in the anchored space of `to`.
    engine::Vector2 switchToRectTransform(engine::GameObject* from, engine::GameObject* to) const;

    void Awake() override;
    void Start() override;

  private:
    void RaiseAndEnlarge(bool bMoveUpwards);

    engine::Ref<shell::UI_Button> btnMine;
    engine::RectTransform* rectTransform = nullptr;
    engine::Vector3 origPosition;
    // Counted in this game: it is not counted again while it shrinks away at the score
    // row, where its tap is open again for the reveal.
    bool bFound = false;
    bool bCanClickOrig = true;
    bool isClickableOrig = true;
    bool isHiddenOrig = false;
    bool isSafeOrig = false;
    engine::Vector3 origScale_ = engine::Vector3::One();
    engine::Color origGlow_ = engine::Color::White();
};

}  // namespace lessons
