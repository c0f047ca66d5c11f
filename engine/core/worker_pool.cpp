/*
 * Hands jobs from one mutex-guarded queue to threads that Submit creates when there are none and
 * Shutdown joins. Jobs run outside the lock, so a job may itself submit more. Each set of threads
 * carries a generation number, which lets an old set end while a new one is already at work.
 */
#include "engine/core/worker_pool.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"

namespace engine {

// With zero threads Submit would queue jobs that nothing runs, so the minimum is one.
WorkerPool::WorkerPool(std::string name, size_t threadCount)
    : name_(std::move(name)), threadCount_(threadCount == 0 ? 1 : threadCount) {}

WorkerPool::~WorkerPool() {
    Shutdown();
}

void WorkerPool::Submit(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (threads_.empty()) {
        // A new set of threads; those of a Shutdown under way still see theirs end.
        stopping_ = false;
        // Submit may clear stopping_ before the threads being joined have seen it. If they belong
        // to generation 1 and this makes it 2, their wait still ends because the numbers differ.
        ++generation_;
        for (size_t i = 0; i < threadCount_; ++i)
            threads_.emplace_back([this, generation = generation_] { Run(generation); });
    }
    wake_.notify_one();
}

void WorkerPool::Shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Taking the threads out under the lock gives each one a single joiner, so a second
        // Shutdown finds none. The join itself must come after the unlock, since the threads need
        // the mutex to finish.
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

size_t WorkerPool::Busy() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + running_;
}

void WorkerPool::Run(uint64_t generation) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock,
                       [&] { return stopping_ || generation != generation_ || !jobs_.empty(); });
            // The queue decides, not stopping_: with three jobs waiting at Shutdown, the threads
            // run all three before they return.
            if (jobs_.empty())
                return;  // stopping, and nothing is left to run
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the same lock as the pop, so Busy never misses a job between queue and
            // run.
            ++running_;
        }
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(name_ + " job failed: " + e.what());
        } catch (...) {
            Log::Error(name_ + " job failed with an unknown exception");
        }
        std::lock_guard lock(mutex_);
        --running_;
    }
}

void WorkerPool::KeepQueueAndLogAlive() {
    // Local statics are destroyed in reverse order of construction, so calling both here first
    // makes them outlast the pools.
    static const bool touched = (Log::Count(""), MainThreadQueue::Pending(), true);
    (void)touched;
}

WorkerPool& WorkerPool::Shared() {
    KeepQueueAndLogAlive();
    static WorkerPool pool("worker", 2);
    return pool;
}

WorkerPool& WorkerPool::Background() {
    KeepQueueAndLogAlive();
    static WorkerPool pool("dispatcher", 1);
    return pool;
}

void WorkerPool::ShutdownAll() {
    Shared().Shutdown();
    Background().Shutdown();
}

}  // namespace engine
