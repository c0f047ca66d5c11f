/*
 * Clamps curSpeed in place each frame, so a requested 25 is stored as 10.
 */
#include "lessons/game_speed_controller.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace lessons {

void GameSpeedController::Update() {
    curSpeed = curSpeed < kMinSpeed ? kMinSpeed : std::min(curSpeed, kMaxSpeed);
    engine::Time::SetTimeScale(curSpeed);
}

}  // namespace lessons
