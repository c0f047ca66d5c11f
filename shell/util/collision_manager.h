#pragma once
// The physics-layer rule of the 3D scenes.

#include "engine/scene/scene.h"

namespace shell {

// Makes physics layers 14 and 15 ignore each other.
class CollisionManager : public engine::Component {
  public:
    static constexpr int kLayerA = 14;
    static constexpr int kLayerB = 15;
    void Start() override;
};

}  // namespace shell
