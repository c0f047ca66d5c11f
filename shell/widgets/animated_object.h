#pragma once
// Small animations of scene objects beside the item animator: popping an object in and
// out by scale, and tilting a window towards the pointer.

#include "engine/core/routine.h"
#include "engine/scene/game_object.h"
#include "engine/util/math.h"

namespace shell {

// Pops its object in (scale 1) and out (scale 0) over 0.5 s.
class AnimatedObject : public engine::Component {
  public:
    static constexpr double kSeconds = 0.5;

    void Show();
    void Hide();
    // Pops in, waits `delay` seconds, pops out.
    void ScaleAndHide(float delay);

  private:
    engine::Routine ShowWaitHide(float delay);
};

// Tilts its window by up to `range` degrees (about y for the pointer's x, about x for
// its y), smoothly following the pointer: `rotation` is the window's tilt as x, y, z
// degrees, starting from the window's own turn about z.
class UI_TiltWindow : public engine::Component {
  public:
    engine::Vector2 range{5, 3};
    engine::Transform* mTrans = nullptr;
    // The local rotation at start: the lean is applied after it, so it returns there.
    engine::Quaternion mStart;
    engine::Vector2 mRot;

    void Start() override;
    void Update() override;
};

}  // namespace shell
