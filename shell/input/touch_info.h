#pragma once
// What a touch event of the input managers carries: the finger, where the touch is
// (a screen point or a world point, as the event says) and an object (never filled).
// Event bus listeners take it by value: AddListener<TouchInfo>(...).

#include "engine/scene/scene.h"
#include "engine/util/math.h"

namespace shell {

struct TouchInfo {
    engine::Ref<engine::GameObject> objGame;
    engine::Vector3 touchPos;
    int touchIndex = 0;
};

// The same record for the touches of the 3D scene.
struct TouchInfo3D {
    engine::Ref<engine::GameObject> objGame;
    engine::Vector3 touchPos;
    int touchIndex = 0;
};

}  // namespace shell
