/*
 * Runs the opacity fade of a graphic and registers the graphic with the event system while it is
 * enabled. Each graphic has one fade tween, and both ways of changing renderedAlpha_ cancel it
 * first, so the latest call wins.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"

namespace engine {

void Graphic::SetRenderedAlpha(float alpha) {
    fade_.Cancel();
    renderedAlpha_ = alpha;
}

void Graphic::CrossFadeAlpha(float alpha, double duration, bool ignoreTimeScale) {
    fade_.Cancel();
    if (duration <= 0) {
        renderedAlpha_ = alpha;
        return;
    }
    // Starts from the opacity shown now, so a fade from 1 to 0 replaced at 0.5 goes on from 0.5
    // without a jump.
    fade_ = Tweens::Value(gameObject(), renderedAlpha_, alpha, duration)
                .SetRealtime(ignoreTimeScale)
                .OnUpdate([self = Ref<Graphic>(this)](const float& value) {
                    if (self)
                        self->renderedAlpha_ = value;
                });
}

void Graphic::Awake() {
    if (Engine::HasCurrent())
        EventSystem::current();
}

void Graphic::OnEnable() {
    if (Engine::HasCurrent())
        EventSystem::current().Register(this);
}

void Graphic::OnDisable() {
    if (!Engine::HasCurrent())
        return;
    // Unregisters only from an event system that is already there.
    if (auto* events = Engine::Current().FindService<EventSystem>())
        events->Unregister(this);
}

Color Graphic::RenderedColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b,
            color.a * tint.a * renderedAlpha_};
}

}  // namespace engine
