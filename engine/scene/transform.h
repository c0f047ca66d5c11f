#pragma once
// Where an object is: its transform relative to its parent and, for UI, its rectangle
// in the reference canvas.

#include "engine/util/math.h"

namespace engine {

// Position, scale and rotation of an object relative to its parent (engine/scene/world_space.h
// turns them into world space: directions, points, looking at a target).
struct Transform {
    Vector3 localPosition;
    Vector3 localScale = Vector3::One();
    Quaternion localRotation;
};

// The UI layout of an object in the reference canvas (1920x1080): anchors in the
// parent rect (0..1), the position of the pivot relative to the anchors, the size.
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};
};

}  // namespace engine
