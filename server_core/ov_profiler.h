#pragma once
// The request stopwatch: logs how long a request or a step of one took (message, " : ",
// whole milliseconds, "ms") when it is forced or when request profiling is switched on.
// Also the two request-profiling switches of the server client.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/per_engine.h"

namespace Orvanta {

// The server client's profiling switches (off unless set; each engine has its own).
struct RequestProfiling {
    // Log request URLs and stopwatch lines.
    static inline engine::PerEngine<bool> enableWebRequestProfiler{false};
    // Let the detailed calls (sign-in, player, participant read) end their stopwatches.
    static inline engine::PerEngine<bool> enableDetailsRequestProfiler{false};
};

class OV_Profiler {
  public:
    // The local clock in 100-nanosecond ticks when started or reset.
    int64_t timeStampBefore = 0;
    bool bForceDebug = false;

    explicit OV_Profiler(bool bForceDebug = false);
    static OV_Profiler startRecordTime(bool bForceDebug);
    void ResetRecordTime();
    // Measures from the start each time it is called.
    void EndRecordTime(std::string_view message) const;

    // The tick source (a monotonic clock unless a test sets another; empty restores it).
    static void SetClock(std::function<int64_t()> ticks);
    static int64_t Now();
};

}  // namespace Orvanta
