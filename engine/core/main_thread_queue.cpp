/*
 * Collects closures under a mutex and runs or destroys them with the mutex released, because they
 * may post to the same queue again and std::mutex is not recursive.
 */
#include "engine/core/main_thread_queue.h"

#include "engine/core/engine.h"
#include "engine/core/safe_call.h"

namespace engine {

void MainThreadQueue::Queue::Post(std::function<void()> work) {
    std::function<void()> dropped;  // released outside the lock: it may post as it goes
    std::lock_guard lock(mutex_);
    if (closed_) {
        dropped = std::move(work);
        return;
    }
    work_.push_back(std::move(work));
}

size_t MainThreadQueue::Queue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping leaves work_ empty, so a closure posted by this batch lands in the next one,
        // and Clear no longer reaches the batch.
        batch.swap(work_);
    }
    for (auto& work : batch) {
        if (work)
            SafeCall("main-thread work", work);
    }
    return batch.size();
}

size_t MainThreadQueue::Queue::Pending() const {
    std::lock_guard lock(mutex_);
    return work_.size();
}

void MainThreadQueue::Queue::Clear() {
    // Dropped outside the lock: a closure's captures may post again as they go.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(work_);
}

void MainThreadQueue::Queue::Close() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        // Set under the same lock as the swap, so no post can slip in between and stay queued.
        closed_ = true;
        dropped.swap(work_);
    }
}

std::shared_ptr<MainThreadQueue::Queue> MainThreadQueue::Current() {
    static const auto process = std::make_shared<Queue>();
    if (Engine::HasCurrent())
        return Engine::Current().mainThreadQueue();
    return process;
}

}  // namespace engine
