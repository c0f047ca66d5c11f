/*
 * Turns off collisions between two physics layers at start.
 */
#include "shell/util/collision_manager.h"

#include "engine/scene/physics.h"

namespace shell {

void CollisionManager::Start() {
    engine::Physics::IgnoreLayerCollision(kLayerA, kLayerB, true);
}

}  // namespace shell
