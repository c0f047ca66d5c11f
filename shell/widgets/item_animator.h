#pragma once
// The show and hide animation of one item of a screen or box: it moves, scales or fades
// the item between its hidden and its shown state with the delays, durations and eases
// set on it.

#include <cstdint>

#include "engine/core/ease.h"
#include "engine/core/routine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "engine/util/math.h"

namespace shell {

enum class UI_AnimationType { Movement = 0, Scale = 1, Alpha = 2, ScaleAndFade = 3 };

class ItemAnimator : public engine::Component {
  public:
    UI_AnimationType animationType = UI_AnimationType::Movement;
    engine::RectTransform* rectTransform = nullptr;  // the item's own, found at start
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> image;
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    bool bUseAnchoredPosition = true;
    engine::Vector3 startScale{0, 0, 0};
    engine::Vector3 endScale{1, 1, 1};
    float startAlpha = 0;
    float endAlpha = 1;
    float startDelay = 0;
    float endDelay = 0;
    float showTime = 0.5f;
    float hideTime = 0.3f;
    engine::Ease showTweenType = engine::Ease::Spring;
    engine::Ease hideTweenType = engine::Ease::InQuart;
    bool bPlayOnStart = false;
    bool animationStatus = false;
    engine::Color origColor = engine::Color::White();
    float curAlpha = 0;

    void Start() override;

    void ShowAnimations();
    void ShowAnimationsInstant();
    void HideAnimations(float delay);
    void HideAnimationsIntant();

  private:
    engine::Routine HideAfter(float delay);
    void StartHide();
    void ApplyAlpha(float alpha);
    void TweenAlpha(float to, float duration, engine::Ease ease, float delay);
};

// An empty subclass for scene use.
class MyItemAnimator : public ItemAnimator {};

}  // namespace shell
