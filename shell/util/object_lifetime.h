#pragma once
// Where a scene object lives and for how long: kept across scene loads, moved under
// another parent, or destroyed after a time.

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

}  // namespace shell
