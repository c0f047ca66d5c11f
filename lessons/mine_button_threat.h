#pragma once
// One item of the threats exam: a picture the player sorts by tapping an answer box.
// Tapping a mine sets it off; a safe object may also be dragged onto a box. A drag is
// never a tap: releasing a dragged item does not click it.

#include <vector>

#include "engine/core/routine.h"
#include "engine/media/audio.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer_events.h"
#include "lessons/mine_type.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

class AnswerBox;

class MineButton_Threat : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
  public:
    static constexpr double kShowSeconds = 0.5;
    static constexpr double kHideSeconds = 0.3;
    static constexpr double kDragScaleSeconds = 0.5;
    static constexpr double kNarrationDelaySeconds = 1.5;

    bool bCanClick = true;
    MineType mineType = MineType::Safe;
    engine::AudioClipRef sfxDontTouch;
    bool bDragging = false;
    // The box a safe object would be dropped on: the latest one it entered of those it
    // is still over (dragged across a box on the way, it lands on the one beneath).
    engine::Ref<AnswerBox> curAnswerBox;

    MineButton_Threat();

    // Back at its place, at scale 0, taking no tap.
    void ResetButton();
    void onMineClicked();
    void ShowNarration();
    void Show();
    void Hide();
    void GoToPosition(engine::Vector3 newPos);
    void AnswerBoxEnter(AnswerBox* box);
    void AnswerBoxExit(AnswerBox* box);

    void OnBeginDrag(const engine::PointerEventData&) override {}
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;

    void Awake() override;
    void Start() override;

  private:
    engine::Ref<shell::UI_Button> btnMine;
    engine::Vector3 origPos;
    engine::RectTransform* rectTransform = nullptr;
    std::vector<engine::Ref<AnswerBox>> boxesOver;

    engine::Routine GoToPositionBehaviour(engine::Vector3 newPos);
    void ReturnToPlace();
};

}  // namespace lessons
