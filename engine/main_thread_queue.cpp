/*
 * Hands closures from posting threads to the thread that drains them. The methods share one
 * process-wide vector behind one mutex, held just long enough to append, count or swap. Work runs
 * from the batch that Drain took, with the mutex free.
 */
#include "engine/main_thread_queue.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueMutex());
        // Swapping here and running below, unlocked, lets work call Post without deadlocking; what
        // it posts lands in the emptied queue.
        batch.swap(Queue());
    }
    for (auto& work : batch) {
        // Caught per closure, so one that throws is logged and the rest still run.
        try {
            if (work)
                work();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread work failed: ") + e.what());
        } catch (...) {
            Log::Error("main-thread work failed with an unknown exception");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

void MainThreadQueue::Clear() {
    // Dropped outside the lock: a closure's captures may post again as they go.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(QueueMutex());
        dropped.swap(Queue());
    }
}

}  // namespace engine
