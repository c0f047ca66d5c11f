#include "shell/widgets/sprite_animator.h"

#include <cmath>

#include "engine/core/engine.h"

namespace shell {

int RepeatIndex(int val, int max) {
    if (max <= 0)
        return 0;
    while (val < 0)
        val += max;
    while (val >= max)
        val -= max;
    return val;
}

bool FlipBook::Step() {
    if (frames.empty())
        return false;
    if (framerate == 0)
        return true;
    const double t = ignoreTimeScale ? engine::Time::unscaledTime() : engine::Time::time();
    // Sums of frame times meet the frame's due time within the engine's margin.
    if (t + engine::kTimeEpsilon <= mUpdate)
        return true;
    mUpdate = t;
    const int next = framerate > 0 ? mIndex + 1 : mIndex - 1;
    const int count = static_cast<int>(frames.size());
    if (!loop && (next < 0 || next >= count))
        return false;
    mIndex = RepeatIndex(next, count);
    if (!imageIcon)
        return false;
    mUpdate = t + std::abs(1.0 / framerate);
    imageIcon->sprite = frames[static_cast<size_t>(mIndex)];
    return true;
}

}  // namespace shell
