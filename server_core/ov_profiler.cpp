#include "server_core/ov_profiler.h"

#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/core/per_engine.h"

namespace Orvanta {

namespace {

std::function<int64_t()>& Clock() {
    // The running engine's (a test's engine sets its own).
    static engine::PerEngine<std::function<int64_t()>> clock;
    return clock.get();
}

}  // namespace

void OV_Profiler::SetClock(std::function<int64_t()> ticks) {
    Clock() = std::move(ticks);
}

int64_t OV_Profiler::Now() {
    // An unset or empty function falls through to steady_clock, whose readings serve for
    // differences only, not as dates.
    if (Clock())
        return Clock()();
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

OV_Profiler::OV_Profiler(bool force) : timeStampBefore(Now()), bForceDebug(force) {}

OV_Profiler OV_Profiler::startRecordTime(bool force) {
    return OV_Profiler(force);
}

void OV_Profiler::ResetRecordTime() {
    timeStampBefore = Now();
}

void OV_Profiler::EndRecordTime(std::string_view message) const {
    if (!bForceDebug && !RequestProfiling::enableWebRequestProfiler)
        return;
    // A millisecond is 10,000 ticks and the division drops the remainder, so 25,999 ticks are
    // logged as 2ms.
    const int64_t milliseconds = (Now() - timeStampBefore) / 10000;
    engine::Log::Debug(std::string(message) + " : " + std::to_string(milliseconds) + "ms");
}

}  // namespace Orvanta
