/*
 * Steps the engine until a condition holds or the time is up; a condition that already holds runs
 * no frame.
 */
#include "engine/ui/headless_driver.h"

namespace engine {

HeadlessDriver::HeadlessDriver() {
    Log::ClearCapture();
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, double maxSeconds,
                              double step) {
    double waited = 0;
    while (!condition()) {
        // The tolerance keeps rounding in the summed steps from adding an extra frame.
        if (waited >= maxSeconds - kTimeEpsilon)
            return false;
        engine_.Tick(step);
        waited += step;
    }
    return true;
}

}  // namespace engine
