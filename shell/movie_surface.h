#pragma once
// The movie surface the scene's one video player draws onto is shared by every screen
// and game that plays a video, so its opacity changes only through here: a new fade, show
// or hide of a surface cancels the fade running on it, and a fade never first moves the
// opacity away from where it is heading (a hide of a surface already half gone goes on
// from there), so two writers never fight over it.

#include <functional>

#include "engine/canvas_group.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace shell {

class MovieSurface : public engine::Component {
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

  private:
    static MovieSurface* Of(engine::CanvasGroup* group);
    engine::Tween fade_;
};

}  // namespace shell
