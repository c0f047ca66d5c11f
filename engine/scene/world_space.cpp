/*
 * Derives world placement on demand by walking up the parents, and turns world values back into
 * local ones for the setters. Nothing is cached, so results follow any change to a transform
 * above.
 */
#include "engine/scene/world_space.h"

namespace engine {

Quaternion WorldRotation(const GameObject& object) {
    Quaternion rotation;
    // Each ancestor multiplies on the left, so the object's own rotation applies first.
    for (const GameObject* o = &object; o; o = o->parent())
        rotation = const_cast<GameObject*>(o)->transform().localRotation * rotation;
    return rotation;
}

Vector3 Forward(const GameObject& object) {
    return (WorldRotation(object) * Vector3::Forward()).Normalized();
}

Vector3 Up(const GameObject& object) {
    return (WorldRotation(object) * Vector3::Up()).Normalized();
}

Vector3 Right(const GameObject& object) {
    return (WorldRotation(object) * Vector3::Right()).Normalized();
}

// Scale, then rotation, then position; the inverse below undoes them in reverse order.
Vector3 TransformPoint(const GameObject& object, Vector3 localPoint) {
    return object.WorldPosition() + WorldRotation(object) * localPoint.Scaled(object.LossyScale());
}

// For an unrotated object at (10, 0, 0) of scale 2, the world point (14, 0, 0) becomes (2, 0, 0).
Vector3 InverseTransformPoint(const GameObject& object, Vector3 worldPoint) {
    Vector3 rotated = WorldRotation(object).Inverse() * (worldPoint - object.WorldPosition());
    Vector3 scale = object.LossyScale();
    auto divide = [](float value, float by) { return by != 0 ? value / by : 0.0f; };
    return {divide(rotated.x, scale.x), divide(rotated.y, scale.y), divide(rotated.z, scale.z)};
}

void SetWorldPosition(GameObject& object, Vector3 worldPosition) {
    object.transform().localPosition =
        object.parent() ? InverseTransformPoint(*object.parent(), worldPosition) : worldPosition;
}

void SetWorldRotation(GameObject& object, Quaternion rotation) {
    Quaternion parent = object.parent() ? WorldRotation(*object.parent()) : Quaternion{};
    // Cancels the parent's rotation, so that parent times local gives the requested one.
    object.transform().localRotation = (parent.Inverse() * rotation).Normalized();
}

void Rotate(GameObject& object, Vector3 eulerDegrees) {
    Quaternion& rotation = object.transform().localRotation;
    // Multiplying on the right turns about the object's own axes; normalizing stops rounding
    // errors from building up over repeated turns.
    rotation = (rotation * Quaternion::Euler(eulerDegrees)).Normalized();
}

void LookAt(GameObject& object, Vector3 target, Vector3 worldUp) {
    Vector3 direction = target - object.WorldPosition();
    if (direction.Length() < 1e-6f)
        return;
    SetWorldRotation(object, Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
