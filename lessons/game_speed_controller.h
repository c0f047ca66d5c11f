#pragma once
// Keeps the engine's time scale within the game's speed range.
#include "engine/scene/scene.h"

namespace lessons {

// Keeps the engine's time scale between 0.5 and 10: every frame it clamps its speed and
// sets the time scale to it.
class GameSpeedController : public engine::Component {
  public:
    static constexpr float kMinSpeed = 0.5f;
    static constexpr float kMaxSpeed = 10.0f;

    float curSpeed = 1;

    void Update() override;
};

}  // namespace lessons
