/*
 * Switches a threats panel and its answer boxes between play and rest. Each function accepts unset
 * boxes, and the fade accepts an unset group.
 */
#include "lessons/threats_panel.h"

#include "engine/core/tween.h"
#include "lessons/feedback_boxes.h"

namespace lessons {

void FadeThreatsPanel(engine::CanvasGroup* group, bool shown, double seconds) {
    if (!group)
        return;
    engine::Tweens::Alpha(group, shown ? 1.0f : 0.0f, seconds);
    // Input changes at once while the opacity takes the given seconds, so a panel fading out
    // already takes no taps.
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

void ResetAnswerBoxes(const std::vector<engine::Ref<AnswerBox>>& boxes) {
    for (const auto& box : boxes) {
        if (!box)
            continue;
        // A tween still running would write the scale again after it is set to 0, and a pending
        // ResetCorrectAndWrong could wipe marks of the next game, so both are cancelled first.
        engine::Tweens::Cancel(box->gameObject());
        box->CancelInvoke("ResetCorrectAndWrong");
        box->gameObject()->transform().localScale = engine::Vector3{};
        box->SetSelectable(false);
        box->ResetCorrectAndWrong();
    }
}

void PutThreatsPanelAway(engine::CanvasGroup* group,
                         const std::vector<engine::Ref<AnswerBox>>& boxes, double seconds) {
    FadeThreatsPanel(group, false, seconds);
    for (const auto& box : boxes) {
        if (box) {
            box->SetSelectable(false);
            box->Hide();
        }
    }
    if (auto* lost = Box_Lost::instance())
        lost->Hide();
    if (auto* victory = Box_Victory::instance())
        victory->Hide();
}

}  // namespace lessons
