#pragma once
// Tween shortcuts for screens and scenes: move, scale or fade an object, or run a
// number from one value to another whose steps are delivered to an object by name
// ("onValueUpdate" or "onValue2Update", receiver required). Each value tween delivers
// to the object it was started for.

#include "engine/core/ease.h"
#include "engine/core/per_engine.h"
#include "engine/scene/scene.h"
#include "engine/util/math.h"

namespace shell {

class TweenUtility {
  public:
    // The object the latest value tween was started for.
    static inline engine::PerEngine<engine::Ref<engine::GameObject>> objTarget;

    // The world position to `newPos` after `delay` s over `time` s; with
    // `bUseScreenPos` x and y are screen fractions (Utility::ScreenToWorldPoint).
    static void MoveObjectTo(engine::GameObject* obj, engine::Vector3 newPos, engine::Ease ease,
                             float time, float delay, bool bUseScreenPos);
    static void ScaleObjectTo(engine::GameObject* obj, engine::Vector3 newScale, engine::Ease ease,
                              float time, float delay);
    // The opacity of the object's group (else of its graphic) to `alpha`.
    static void FadeObjectTo(engine::GameObject* obj, float alpha, engine::Ease ease, float time,
                             float delay);
    static void ValueTo(engine::GameObject* obj, float from, float to, engine::Ease ease,
                        float time, float delay);
    static void Value2To(engine::GameObject* obj, float from, float to, engine::Ease ease,
                         float time, float delay);
};

}  // namespace shell
