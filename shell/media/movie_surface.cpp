/*
 * Writes the opacity and input flags of a canvas group; Fade and Set first cancel the tweens on
 * the group's object, and a null group is ignored.
 */
#include "shell/media/movie_surface.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/tween.h"

namespace shell {

void MovieSurface::Fade(engine::CanvasGroup* group, float from, float to, double seconds,
                        std::function<void(float)> onStep) {
    if (!group)
        return;
    engine::Tweens::Cancel(group->gameObject());
    const float now = group->alpha;
    // With the alpha at 0.4, a hide from 1 starts at min(1, 0.4) = 0.4 and a show from 0 at max(0,
    // 0.4) = 0.4. The shorter way still takes the full time.
    const float start = to < from ? std::min(from, now) : std::max(from, now);
    group->alpha = start;
    engine::Ref<engine::CanvasGroup> target(group);
    engine::Tweens::Value(group->gameObject(), start, to, seconds)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([target, onStep](const float& alpha) {
            if (target)
                target->alpha = alpha;
            if (onStep)
                onStep(alpha);
        });
}

void MovieSurface::Set(engine::CanvasGroup* group, float alpha) {
    if (!group)
        return;
    engine::Tweens::Cancel(group->gameObject());
    group->alpha = alpha;
}

void MovieSurface::SetInput(engine::CanvasGroup* group, bool on) {
    if (!group)
        return;
    group->interactable = on;
    group->blocksRaycasts = on;
}

// Counts the tweens on the object, whoever started them.
bool MovieSurface::IsFading(const engine::CanvasGroup* group) {
    return group && engine::Engine::HasCurrent() &&
           engine::Engine::Current().tweens().CountOf(group->gameObject()) > 0;
}

}  // namespace shell
