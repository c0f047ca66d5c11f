#pragma once
// Turns the touches of the user interface into events on the event bus, polled every
// frame: "ClickOnEmptyArea" for a touch that begins over no element tagged "UI", and
// "CancelledOnScreen" for every touch that ends or is cancelled, so that widgets can
// react to touches that miss them (a side menu closing, a pull being let go).
//
// Within one frame the touches are taken in the device's order. A touch that begins on
// a "UI" element ends the examination of the later touches that begin in that frame;
// the ends of all the frame's touches are still reported.

#include "shell/input/input_manager_base.h"
#include "shell/input/touch_info.h"

namespace shell {

class InputManager : public InputManagerBase {
  public:
    static constexpr const char* kClickOnEmptyArea = "ClickOnEmptyArea";
    static constexpr const char* kCancelledOnScreen = "CancelledOnScreen";
    static constexpr const char* kClickedOnScreen = "ClickedOnScreen";

    // The scene's input manager; logs and yields null when there is none.
    static InputManager* instance();

    engine::Ref<engine::Camera> cam2D;
    engine::Ref<engine::Camera> cam3D;
    int layerBitMask2D = 1;

    // The mouse handling that the per-frame step does not run: a right-button release
    // raises "ClickedOnScreen"; a left-button press raises "ClickedOnScreen" over more
    // than one element, "ClickOnEmptyArea" otherwise.
    void CheckMouseInput();

    void Awake() override;
    void Update() override;

    // The world point of a screen point through `cam3D` at depth 0; the screen point
    // itself (z 0) while the scene gives no camera.
    engine::Vector3 WorldPoint(engine::Vector2 screenPoint) const;

  private:
    static bool OverUI(engine::Vector2 screenPoint);
};

}  // namespace shell
