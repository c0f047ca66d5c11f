#pragma once
// Small components that scenes put on their objects: keeping an object across scene
// loads, moving it under another parent, destroying it after a time, turning it to the
// 3D camera or spinning it, the physics-layer rule of the 3D scenes, the debug
// screenshot key, and a few that hold a place in a scene and do nothing.

#include "engine/scene/scene.h"

namespace shell {

// Keeps its object across scene loads from its start on.
class ManagedResources : public engine::Component {
  public:
    void Start() override;
};

// At start moves itself under `mainParent` (its local placement kept) and destroys the
// parent it had. Without a `mainParent` it does nothing.
class ParentChanger : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mainParent;
    void Start() override;
};

// Destroys its object `DestructTime` seconds of game time after its start.
class AutoDestruct : public engine::Component {
  public:
    float DestructTime = 2;
    AutoDestruct();
    void Start() override;
};

// Turns its object every frame to face the way the camera tagged "3DCamera" looks,
// upright as the camera is.
class CameraFacingBillboard : public engine::Component {
  public:
    engine::Ref<engine::GameObject> camera3D;
    void Start() override;
    void Update() override;
};

// Makes physics layers 14 and 15 ignore each other.
class CollisionManager : public engine::Component {
  public:
    static constexpr int kLayerA = 14;
    static constexpr int kLayerB = 15;
    void Start() override;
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

// The debug screenshot key "k". This build draws no camera into a picture, so the key
// logs that no screenshot was taken.
class HiResScreenShots : public engine::Component {
  public:
    int resWidth = 4096;
    int resHeight = 2232;
    void Update() override;
};

// The scene's resource manager (one per scene); it does nothing.
class OV_ResourcesManager : public engine::Component {
  public:
    // The scene's resource manager; logs and yields null when there is none.
    static OV_ResourcesManager* instance();
};

// Place holders of scenes.
class FadeInOut : public engine::Component {};
class FrameCounter : public engine::Component {};

}  // namespace shell
