#pragma once
// Which side of something a target lies on: 0 for left, 1 for right, 2 for straight
// ahead (or behind), from an object's local space, from directions, or in 2D.

#include "engine/scene/scene.h"
#include "engine/util/math.h"

namespace shell {

class MathUtility {
  public:
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    static constexpr int kStraight = 2;

    // By the target's x in the object's local space.
    static int CheckLeftOrRight(const engine::GameObject* curTransform,
                                engine::Vector3 tarPosition);
    // By the sign of (fwd x targetDir) . up.
    static int CheckLeftOrRight(engine::Vector3 fwd, engine::Vector3 targetDir, engine::Vector3 up);
    // By the sign of A.y B.x - A.x B.y.
    static float CheckLeftOrRight(engine::Vector2 A, engine::Vector2 B);
    // Whether the two objects face the same way: 1 with `vecResult` the sum of their
    // forwards when they do (positive dot product), else 0 with their difference.
    static int CheckLeftOrRight(const engine::GameObject* curTransform,
                                const engine::GameObject* tarTransform, engine::Vector3& vecResult);
};

}  // namespace shell
