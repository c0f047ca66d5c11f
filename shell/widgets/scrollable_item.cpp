#include "shell/widgets/scrollable_item.h"

#include "engine/ui/ui_canvas.h"

namespace shell {

void ScrollableItem::Started() {
    rectTransform = &gameObject()->rectTransform();
    if (!panel)
        panel = GetComponent<engine::CanvasGroup>();
}

void ScrollableItem::MakeActive() {
    if (mainObject)
        mainObject->SetActive(true);
}

void ScrollableItem::MakeInactive() {
    if (mainObject)
        mainObject->SetActive(false);
}

void ScrollableItem::Fade(float to, bool input) {
    fade_.Cancel();
    if (!panel)
        return;
    panel->interactable = input;
    panel->blocksRaycasts = input;
    fade_ = engine::Tweens::Alpha(panel.get(), to, kFadeSeconds).SetEase(engine::Ease::Linear);
}

void ScrollableItem::CheckPosition() {
    const float y = engine::CanvasWorldPosition(gameObject()).y;
    localPosY = y;
    if (y > kVisibleBand || y < -kVisibleBand) {
        if (bActive || bShowing) {
            bActive = false;
            bShowing = false;
            MakeInactive();
            Fade(0, false);
        }
    } else if (!(bActive && bShowing)) {
        bActive = true;
        bShowing = true;
        MakeActive();
        Fade(1, true);
    }
}

}  // namespace shell
