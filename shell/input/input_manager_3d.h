#pragma once
// Follows the first touch into a 3D scene seen through a camera: casts a ray from it
// every frame and tells the object of the collider it hits, by method name, that it is
// held ("HoldOnObject3D"), clicked ("ClickedOnObject3D") or left ("ExitOnObject3D"), and
// broadcasts the touch's begin, move and end ("ClickedOnScreen3D", "MovedOnArea3D",
// "CancelledOnScreen3D") on the event bus. None of the calls needs a receiver.
//
// Moving from one collider straight onto another sends the exit to the first before the
// second is held. While the scene gives no camera nothing is hit and the events carry the
// screen point.

#include "shell/input/input_manager_base.h"
#include "shell/input/touch_info.h"

namespace shell {

class InputManager3D : public InputManagerBase {
  public:
    static constexpr const char* kClickedOnScreen3D = "ClickedOnScreen3D";
    static constexpr const char* kMovedOnArea3D = "MovedOnArea3D";
    static constexpr const char* kCancelledOnScreen3D = "CancelledOnScreen3D";
    static constexpr const char* kRightClickedOnScreen3D = "RightClickedOnScreen3D";
    static constexpr const char* kHoldOnScreen3D = "HoldOnScreen3D";
    static constexpr const char* kHoldOnObject3D = "HoldOnObject3D";
    static constexpr const char* kClickedOnObject3D = "ClickedOnObject3D";
    static constexpr const char* kExitOnObject3D = "ExitOnObject3D";
    static constexpr float kMouseRayLength = 200;

    // The scene's 3D input manager; logs and yields null when there is none.
    static InputManager3D* instance();

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Camera> cam2D;

    // The mouse handling that the per-frame step does not run (rays of 200 units).
    void CheckMouseInput();

    void Awake() override;
    void Update() override;

  private:
    engine::Vector3 WorldPoint(engine::Vector2 screenPoint) const;
    // The object of the collider under a screen point, or null.
    engine::GameObject* HitObject(engine::Vector2 screenPoint, float maxDistance) const;
    // Holds `hit` (leaving the object held before when it is another one), or leaves
    // the held object when nothing is hit.
    void Follow(engine::GameObject* hit, const TouchInfo3D& info);
    void ExitHeld();
};

}  // namespace shell
