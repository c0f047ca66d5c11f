/*
 * Holds calls by name in a list sorted by due time and then by order of scheduling, and runs them
 * from the front once they are due. Each call keeps a weak handle of its target, so calls to a
 * component that has gone are dropped without a warning.
 */
#include "engine/invoke.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

void InvokeScheduler::Schedule(Component* target, const std::string& name, double dueTime) {
    if (!target)
        return;
    Call call{dueTime, sequence_++, target, target->WeakSelf(), name};
    auto at =
        std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
            // The sequence breaks ties: with calls due at 1 and 2, a new one due at 1 goes between
            // them.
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
    // The front is read afresh on each pass because handlers may schedule or cancel. A call that a
    // handler adds with a time already due runs in this same loop.
    while (!calls_.empty() && calls_.front().due <= now + kDueEpsilon) {
        Call call = std::move(calls_.front());
        // Removed before the handler runs, so the handler sees this call as no longer pending and
        // may schedule it again.
        calls_.erase(calls_.begin());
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
