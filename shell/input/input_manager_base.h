#pragma once
// What the two input managers share: the layer mask and the object last touched, the
// current touch position, and the turning of a screen point into a world point through
// the scene's camera.

#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/util/math.h"

namespace shell {

class InputManagerBase : public engine::Component {
  public:
    int layerBitMask = 1;
    engine::Ref<engine::GameObject> lastTouchedObj;

    engine::Vector3 curTouchPos() const { return curTouchPos_; }
    void curTouchPos(engine::Vector3 value) { curTouchPos_ = value; }

  protected:
    // The world point of a screen point through `camera` at depth 0; the screen point
    // itself (z 0) while the scene gives no camera.
    static engine::Vector3 WorldPointThrough(const engine::Ref<engine::Camera>& camera,
                                             engine::Vector2 screenPoint) {
        if (!camera)
            return {screenPoint.x, screenPoint.y, 0};
        return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    }
    // The layer mask follows the camera's culling mask when there is a camera.
    void TakeCullingMask(const engine::Ref<engine::Camera>& camera) {
        if (camera)
            layerBitMask = camera->cullingMask;
    }

    engine::Vector3 curTouchPos_;
};

}  // namespace shell
