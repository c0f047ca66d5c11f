#pragma once
// The movie surface the scene's one video player draws onto is shared by every screen
// and game that plays a video, so a fade of it is a tween owned by the surface's own
// object: a new fade, show or hide of the surface (by anyone) cancels the one running,
// and a fade never first moves the opacity away from where it is heading (a hide of a
// surface already half gone goes on from there), so two writers never fight over it.

#include <functional>

#include "engine/ui/canvas_group.h"

namespace shell {

class MovieSurface {
  public:
    // Fades the group's opacity from `from` to `to` over `seconds` on the game clock,
    // linear, calling `onStep` with each value after it is set. Starts from where the
    // group is instead when that is already nearer `to`.
    static void Fade(engine::CanvasGroup* group, float from, float to, double seconds,
                     std::function<void(float)> onStep = nullptr);
    // Sets the opacity at once (1 shown, 0 hidden), ending a running fade.
    static void Set(engine::CanvasGroup* group, float alpha);
    // Interactable and blocks-input together.
    static void SetInput(engine::CanvasGroup* group, bool on);
    static bool IsFading(const engine::CanvasGroup* group);
};

}  // namespace shell
