/*
 * Keeps a started flag and passes jobs on to the background worker pool, which does the queueing
 * and running.
 */
#include "engine/core/dispatcher.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool>& Started() {
    static std::atomic<bool> started{false};
    return started;
}

}  // namespace

WorkerPool& Dispatcher::Pool() {
    return WorkerPool::Background();
}

void Dispatcher::Start() {
    Pool();
    // The atomic exchange lets only the first caller log, until Shutdown clears the flag.
    if (!Started().exchange(true))
        Log::Debug("main-thread dispatcher started");
}

bool Dispatcher::IsStarted() {
    return Started().load();
}

void Dispatcher::Shutdown() {
    Pool().Shutdown();
    Started() = false;
}

size_t Dispatcher::Busy() {
    return Pool().Busy();
}

void Dispatcher::RunInBackground(std::function<void()> job) {
    Start();
    Pool().Submit(std::move(job));
}

}  // namespace engine
