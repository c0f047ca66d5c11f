#pragma once
// Objects that turn every frame: towards the 3D camera, or spinning about their axes.

#include "engine/scene/scene.h"

namespace shell {

// Turns its object every frame to face the way the camera tagged "3DCamera" looks,
// upright as the camera is.
class CameraFacingBillboard : public engine::Component {
  public:
    engine::Ref<engine::GameObject> camera3D;
    void Start() override;
    void Update() override;
};

// Spins its object about its own axes by `rotSpeed` degrees a second on each axis that
// is switched on.
class MyRotator : public engine::Component {
  public:
    float rotSpeed = 10;
    bool bRotateX = false;
    bool bRotateY = false;
    bool bRotateZ = false;
    void Update() override;
};

}  // namespace shell
