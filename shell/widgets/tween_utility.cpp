/*
 * Starts engine tweens on a game object's position, scale or opacity, and runs plain numbers whose
 * steps reach the object as messages. Each call checks its object, builds one tween with the given
 * ease, delay and duration, and leaves the rest to the engine; a null object starts nothing. The
 * two value tweens share one helper and differ only in the handler name they pass. That helper
 * also records the shared objTarget, but its steps use their own captured reference, so a later
 * call doesn't redirect an earlier tween.
 */
#include "shell/widgets/tween_utility.h"

#include <string>

#include "engine/core/tween.h"
#include "engine/scene/world_space.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "shell/util/utility.h"

namespace shell {

namespace {

void ValueSteps(engine::GameObject* obj, float from, float to, engine::Ease ease, float time,
                float delay, const char* handler) {
    // Written before the null check, so a call with a null object also replaces the recorded
    // target.
    TweenUtility::objTarget = obj;
    if (!obj)
        return;
    engine::Ref<engine::GameObject> target(obj);
    const std::string name = handler;
    engine::Tweens::Value(obj, from, to, time)
        .SetEase(ease)
        .SetDelay(delay)
        .OnUpdate([target, name](const float& value) {
            if (target)
                target->SendMessage(name, value, engine::SendMessageOptions::RequireReceiver);
        });
}

}  // namespace

void TweenUtility::MoveObjectTo(engine::GameObject* obj, engine::Vector3 newPos, engine::Ease ease,
                                float time, float delay, bool bUseScreenPos) {
    if (!obj)
        return;
    // Converted once, when the call is made: the tween runs to a fixed world position even if the
    // view changes during the delay.
    const engine::Vector3 target = bUseScreenPos ? Utility::ScreenToWorldPoint(newPos) : newPos;
    engine::Tweens::Property<engine::Vector3>(
        obj, [obj] { return obj->WorldPosition(); },
        [obj](const engine::Vector3& position) { engine::SetWorldPosition(*obj, position); },
        target, time)
        .SetEase(ease)
        .SetDelay(delay);
}

void TweenUtility::ScaleObjectTo(engine::GameObject* obj, engine::Vector3 newScale,
                                 engine::Ease ease, float time, float delay) {
    if (!obj)
        return;
    engine::Tweens::LocalScale(obj, newScale, time).SetEase(ease).SetDelay(delay);
}

void TweenUtility::FadeObjectTo(engine::GameObject* obj, float alpha, engine::Ease ease, float time,
                                float delay) {
    if (!obj)
        return;
    if (auto* group = obj->GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::Alpha(group, alpha, time).SetEase(ease).SetDelay(delay);
        return;
    }
    // Without a group the object's own graphic fades. Only color.a is written, so the red, green
    // and blue of the tint stay as they are; with neither component no tween starts.
    engine::Ref<engine::Graphic> graphic(obj->GetComponent<engine::Graphic>());
    if (!graphic)
        return;
    engine::Tweens::Property<float>(
        obj, [graphic] { return graphic ? graphic->color.a : 0.0f; },
        [graphic](const float& a) {
            if (graphic)
                graphic->color.a = a;
        },
        alpha, time)
        .SetEase(ease)
        .SetDelay(delay);
}

void TweenUtility::ValueTo(engine::GameObject* obj, float from, float to, engine::Ease ease,
                           float time, float delay) {
    ValueSteps(obj, from, to, ease, time, delay, "onValueUpdate");
}

void TweenUtility::Value2To(engine::GameObject* obj, float from, float to, engine::Ease ease,
                            float time, float delay) {
    ValueSteps(obj, from, to, ease, time, delay, "onValue2Update");
}

}  // namespace shell
