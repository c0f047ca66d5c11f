/*
 * Reduces each left-or-right question to the sign of one number, which Side turns into a code. The
 * overload with vecResult is different: its 0 and 1 compare facings and do not mean left and
 * right.
 */
#include "shell/util/math_utility.h"

#include "engine/scene/world_space.h"

namespace shell {

namespace {

int Side(float d) {
    if (d < 0)
        return MathUtility::kLeft;
    if (d > 0)
        return MathUtility::kRight;
    // Only an exact zero counts as straight; there is no tolerance.
    return MathUtility::kStraight;
}

}  // namespace

int MathUtility::CheckLeftOrRight(const engine::GameObject* curTransform,
                                  engine::Vector3 tarPosition) {
    if (!curTransform)
        return kStraight;
    // Local (-2, 0, 5) is left; (0, 0, -5), directly behind, is straight.
    return Side(engine::InverseTransformPoint(*curTransform, tarPosition).x);
}

int MathUtility::CheckLeftOrRight(engine::Vector3 fwd, engine::Vector3 targetDir,
                                  engine::Vector3 up) {
    return Side(engine::Dot(engine::Cross(fwd, targetDir), up));
}

float MathUtility::CheckLeftOrRight(engine::Vector2 A, engine::Vector2 B) {
    // A = (0, 1) and B = (1, 0) give 1, so B is to the right.
    return static_cast<float>(Side(A.y * B.x - A.x * B.y));
}

int MathUtility::CheckLeftOrRight(const engine::GameObject* curTransform,
                                  const engine::GameObject* tarTransform,
                                  engine::Vector3& vecResult) {
    if (!curTransform || !tarTransform) {
        vecResult = {};
        return 0;
    }
    const engine::Vector3 f1 = engine::Forward(*curTransform);
    const engine::Vector3 f2 = engine::Forward(*tarTransform);
    // Perpendicular forwards have a dot product of 0 and so take the difference branch.
    if (engine::Dot(f1, f2) > 0) {
        vecResult = f1 + f2;
        return 1;
    }
    vecResult = f1 - f2;
    return 0;
}

}  // namespace shell
