#pragma once
// The steps both threats exams take on their panel: fading it in or out with its input,
// putting the answer boxes back before a game, and putting them and the outcome boxes
// away at its end.

#include <vector>

#include "engine/ui/canvas_group.h"
#include "lessons/answer_box.h"

namespace lessons {

// Fades the panel to opacity 1 (with input) or 0 (without) over `seconds`.
void FadeThreatsPanel(engine::CanvasGroup* group, bool shown, double seconds);
// Every box at scale 0, without its marks, taking no tap.
void ResetAnswerBoxes(const std::vector<engine::Ref<AnswerBox>>& boxes);
// The panel fades away, the boxes hide and stop taking taps, the lost and victory
// boxes hide.
void PutThreatsPanelAway(engine::CanvasGroup* group,
                         const std::vector<engine::Ref<AnswerBox>>& boxes, double seconds);

}  // namespace lessons
