#pragma once
// A pooled row of a scroll list that shows its content only while it is near the
// middle of its view (within 70 units of the centre line) and fades it out beyond.

#include "engine/core/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "shell/util/pool_object.h"

namespace shell {

class ScrollableItem : public PoolObject {
  public:
    static constexpr float kVisibleBand = 70;
    static constexpr float kFadeSeconds = 0.2f;

    engine::Ref<engine::GameObject> mainObject;
    engine::Ref<engine::GameObject> layoutElement;
    float posY = 0;
    float contentPosY = 0;
    float localPosY = 0;
    engine::RectTransform* rectTransform = nullptr;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::CanvasGroup> panel;
    engine::Vector2 itemSize;
    bool bActive = false;
    bool bShowing = false;

    void SetContent(engine::GameObject* newContent) { content = newContent; }
    void MakeActive();
    void MakeInactive();
    // Shows or hides the row by its height on the canvas (centre line at 0).
    void CheckPosition();

    void Started() override;

  private:
    void Fade(float to, bool input);
    engine::Tween fade_;
};

}  // namespace shell
