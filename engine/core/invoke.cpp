/*
 * Keeps pending calls in one vector sorted by due time, then by scheduling order, and runs the due
 * ones through the component's CallHandler. Each call holds a raw pointer for matching and a weak
 * handle that must be checked before the pointer is used.
 */
#include "engine/core/invoke.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

void InvokeScheduler::Schedule(Component* target, const std::string& name, double dueTime) {
    if (!target)
        return;
    Call call{dueTime, sequence_++, target, target->WeakSelf(), name};
    auto at =
        std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
            return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
        });
    calls_.insert(at, std::move(call));
}

void InvokeScheduler::Cancel(const Component* target, const std::string& name) {
    std::erase_if(calls_, [&](const Call& c) { return c.target == target && c.name == name; });
}

void InvokeScheduler::Cancel(const Component* target) {
    std::erase_if(calls_, [&](const Call& c) { return c.target == target; });
}

bool InvokeScheduler::IsPending(const Component* target, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.target == target && c.name == name; });
}

void InvokeScheduler::RunDue(double now) {
    // Calls scheduled by the calls run here wait for the next frame, so that a call
    // that schedules itself without delay cannot hold the frame forever.
    const uint64_t end = sequence_;
    for (;;) {
        // Skips due calls made during this run, which can sort ahead of older ones. With now 2.0
        // and end 5, a new call (due 1.5, sequence 5) is passed over and (due 1.8, sequence 3) is
        // taken.
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) {
            return c.due > now + kTimeEpsilon || c.sequence < end;
        });
        if (it == calls_.end() || it->due > now + kTimeEpsilon)
            break;
        // Taken out before it runs, since the handler may schedule or cancel and so change the
        // vector; the search then starts over.
        Call call = std::move(*it);
        calls_.erase(it);
        if (call.alive.expired())
            continue;
        auto* target = const_cast<Component*>(call.target);
        if (target->IsDestroyed())
            continue;
        if (!target->CallHandler(call.name)) {
            Log::Warning("Trying to Invoke method: " + target->name() + "." + call.name +
                         " couldn't be called.");
        }
    }
}

}  // namespace engine
