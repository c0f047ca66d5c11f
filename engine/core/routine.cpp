/*
 * Runs coroutines that suspend on a wait and are resumed by Step once that wait is ready. Awaiting
 * a wait stores a RoutineWait in the coroutine's promise; Step follows the child links from each
 * root to the innermost routine, tests its wait and resumes it. The runner owns the root handles
 * and destroys them itself. A routine that is running cannot be destroyed, so a stop only marks
 * it, and Resume or Step destroys it afterwards.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

void Routine::Awaiter::await_resume() {
    Handle h = child.handle_;
    // Unlinks the finished child so that Innermost no longer follows its handle from the parent.
    if (h.promise().parent)
        h.promise().parent.promise().child = {};
    // The child's exception is thrown again inside the awaiting routine, which can catch it at its
    // co_await.
    if (auto error = h.promise().error) {
        h.promise().error = nullptr;
        std::rethrow_exception(error);
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    // Ready demands a later frame than this one, so even Wait(0) awaited in frame 10 resumes in
    // frame 11 at the earliest.
    wait.frame = Engine::HasCurrent() ? Engine::Current().clock().frameCount() : 0;
    h.promise().wait = std::move(wait);
}

WaitAwaiter Wait(double gameSeconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::GameTime;
    // The deadline is fixed when Wait is called, not when it is awaited: at time 12.0, Wait(1.5)
    // gives 13.5.
    w.until = Engine::Current().clock().time() + gameSeconds;
    return {std::move(w)};
}

WaitAwaiter WaitRealtime(double realSeconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = Engine::Current().clock().unscaledTime() + realSeconds;
    return {std::move(w)};
}

WaitAwaiter NextFrame() {
    return {RoutineWait{}};
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.condition = std::move(condition);
    return {std::move(w)};
}

RoutineRunner::~RoutineRunner() {
    Clear();
}

Routine::Handle RoutineRunner::Innermost(Routine::Handle root) {
    Routine::Handle h = root;
    while (h.promise().child && !h.promise().child.done())
        h = h.promise().child;
    return h;
}

bool RoutineRunner::Finish(Entry& entry) {
    if (!entry.root.done())
        return false;
    if (auto error = entry.root.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine failed: ") + e.what());
        } catch (...) {
            Log::Error("routine failed with an unknown exception");
        }
    }
    return true;
}

// Runs the routine at once up to its first suspension, so it may already be over when the id comes
// back. Returns 0 for a routine that is empty or done.
uint64_t RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.valid() || routine.done())
        return 0;
    uint64_t id = nextId_++;
    entries_.push_back(Entry{id, owner, owner ? owner->WeakSelf() : std::weak_ptr<const void>{},
                             routine.Release()});
    Resume(entries_.size() - 1, entries_.back().root);
    return id;
}

void RoutineRunner::Kill(Entry& entry) {
    if (!entry.root)
        return;
    if (entry.running) {
        entry.stopRequested = true;
        return;
    }
    // Emptied before the destroy, because destructors in the frame may call Stop and must find no
    // root here.
    auto root = std::exchange(entry.root, {});
    root.destroy();
}

void RoutineRunner::Resume(size_t index, Routine::Handle inner) {
    entries_[index].running = true;
    // While this is above zero, Clear and StopForSceneLoad keep the list's places, so index stays
    // valid.
    ++resuming_;
    inner.resume();  // may start routines: entries_ may grow, so index again
    --resuming_;
    Entry& e = entries_[index];
    e.running = false;
    if (e.root && (Finish(e) || e.stopRequested)) {
        auto root = std::exchange(e.root, {});
        root.destroy();
    }
}

void RoutineRunner::Stop(uint64_t id) {
    for (auto& e : entries_) {
        if (e.id == id)
            Kill(e);
    }
}

void RoutineRunner::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e.owner == owner)
            Kill(e);
    }
}

bool RoutineRunner::Ready(const RoutineWait& wait) const {
    const Clock& clock = Engine::Current().clock();
    if (clock.frameCount() <= wait.frame)
        return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return clock.time() + kTimeEpsilon >= wait.until;
        case RoutineWait::Kind::RealTime:
            return clock.unscaledTime() + kTimeEpsilon >= wait.until;
        case RoutineWait::Kind::Until:
            return !wait.condition || wait.condition();
    }
    return true;
}

void RoutineRunner::Step() {
    size_t count = entries_.size();  // routines started during this step wait
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.root)
            continue;
        // An inactive object ends its routines for good instead of pausing them. The weak handle
        // is tested before owner is dereferenced, since the pointer may dangle. A routine without
        // an owner skips these checks.
        bool ownerGone =
            e.owner && (e.ownerAlive.expired() || e.owner->IsDestroyed() ||
                        !e.owner->gameObject() || !e.owner->gameObject()->activeInHierarchy());
        if (ownerGone) {
            Kill(e);
            continue;
        }
        Routine::Handle inner = Innermost(e.root);
        bool ready = false;
        // A wait condition is code of the routine: it may stop the routine or start
        // others, so the entry counts as running and is looked up again afterwards.
        e.running = true;
        ++resuming_;
        try {
            ready = Ready(inner.promise().wait);
        } catch (const std::exception& ex) {
            Log::Error(std::string("routine condition failed: ") + ex.what());
            // Counts as ready so that the routine goes on instead of failing the same test every
            // frame.
            ready = true;
        }
        --resuming_;
        entries_[i].running = false;
        if (entries_[i].stopRequested) {
            Kill(entries_[i]);
            continue;
        }
        if (ready)
            Resume(i, inner);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.root; }));
}

void RoutineRunner::StopForSceneLoad() {
    for (auto& e : entries_) {
        // A routine without an owner is stopped too.
        const bool kept = e.owner && !e.ownerAlive.expired() && !e.owner->IsDestroyed() &&
                          e.owner->gameObject() && e.owner->gameObject()->IsKeptAcrossLoads();
        if (!kept)
            Kill(e);
    }
    if (resuming_ == 0)
        std::erase_if(entries_, [](const Entry& e) { return !e.root; });
}

void RoutineRunner::Clear() {
    // A routine being resumed right now (one that loads a scene, say) is destroyed
    // once it suspends; while one is, the list keeps its places.
    for (auto& e : entries_)
        Kill(e);
    // With nothing resuming, each Kill above has already destroyed its root, so only empty entries
    // are dropped.
    if (resuming_ == 0)
        entries_.clear();
}

}  // namespace engine
