#pragma once
// An object's placement in world space from its transform and its parents': its
// rotation and the directions it faces, points carried between its local space and
// the world, and the turns that scene components give it (spinning about its own axes,
// looking at a point).

#include "engine/scene/scene.h"
#include "engine/util/math.h"

namespace engine {

Quaternion WorldRotation(const GameObject& object);
// The object's +z, +y and +x in world space (unit length).
Vector3 Forward(const GameObject& object);
Vector3 Up(const GameObject& object);
Vector3 Right(const GameObject& object);

// A point of the object's local space in world space, and back; a zero scale on an
// axis maps that axis to 0 on the way back.
Vector3 TransformPoint(const GameObject& object, Vector3 localPoint);
Vector3 InverseTransformPoint(const GameObject& object, Vector3 worldPoint);
// Moves the object so that its world position is `worldPosition`.
void SetWorldPosition(GameObject& object, Vector3 worldPosition);
void SetWorldRotation(GameObject& object, Quaternion rotation);

// Turns the object about its own axes by Euler angles in degrees.
void Rotate(GameObject& object, Vector3 eulerDegrees);
// Turns the object so that its forward points at `target` and its up lies towards
// `worldUp`; nothing changes when the target is where the object is.
void LookAt(GameObject& object, Vector3 target, Vector3 worldUp = Vector3::Up());

}  // namespace engine
