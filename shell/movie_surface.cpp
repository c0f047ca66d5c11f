/*
 * Controls a canvas group's opacity with one tween per object: Of finds or adds the component that
 * holds it, Fade and Set cancel it before writing, and IsFading reads it.
 */
#include "shell/movie_surface.h"

#include <algorithm>

namespace shell {

MovieSurface* MovieSurface::Of(engine::CanvasGroup* group) {
    engine::GameObject* object = group->gameObject();
    if (auto* surface = object->GetComponent<MovieSurface>())
        return surface;
    return object->AddComponent<MovieSurface>();
}

void MovieSurface::Fade(engine::CanvasGroup* group, float from, float to, double seconds,
                        std::function<void(float)> onStep) {
    if (!group)
        return;
    MovieSurface* surface = Of(group);
    surface->fade_.Cancel();
    const float now = group->alpha;
    // With the group at 0.4, a fade from 1 to 0 starts at min(1, 0.4) = 0.4 and one from 0 to 1 at
    // max(0, 0.4) = 0.4; the duration stays the full seconds either way.
    const float start = to < from ? std::min(from, now) : std::max(from, now);
    // The callback outlives this call, so it holds a Ref it can test rather than the raw pointer.
    engine::Ref<engine::CanvasGroup> target(group);
    group->alpha = start;
    surface->fade_ = engine::Tweens::Value(group->gameObject(), start, to, seconds)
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
    Of(group)->fade_.Cancel();
    group->alpha = alpha;
}

void MovieSurface::SetInput(engine::CanvasGroup* group, bool on) {
    if (!group)
        return;
    group->interactable = on;
    group->blocksRaycasts = on;
}

bool MovieSurface::IsFading(const engine::CanvasGroup* group) {
    if (!group)
        return false;
    // Looks the component up without adding one, so asking changes nothing.
    const auto* surface = group->gameObject()->GetComponent<MovieSurface>();
    return surface && surface->fade_.IsRunning();
}

}  // namespace shell
