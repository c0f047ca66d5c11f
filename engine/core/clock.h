#pragma once
// The engine's clocks: game time (scaled by the time scale; stands still at 0) and
// real time, the frame deltas and the frame count. Only the frame loop advances them.

#include <cstdint>

namespace engine {

class Clock {
  public:
    double time() const { return time_; }                  // game clock, seconds
    double unscaledTime() const { return unscaledTime_; }  // real clock, seconds
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    uint64_t frameCount() const { return frameCount_; }

    // Starts a new frame that lasts `realSeconds` of real time.
    void Advance(double realSeconds) {
        if (realSeconds < 0)
            realSeconds = 0;
        unscaledDeltaTime_ = static_cast<float>(realSeconds);
        deltaTime_ = static_cast<float>(realSeconds * timeScale_);
        unscaledTime_ += realSeconds;
        time_ += realSeconds * timeScale_;
        ++frameCount_;
    }

  private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    uint64_t frameCount_ = 0;
};

// Times within this margin count as reached, so that sums of frame deltas meet the
// delays they were meant to meet.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine
