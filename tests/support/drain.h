#pragma once
// A test helper for work that really runs on worker threads: drives the main-thread
// queue, as the frame loop would, until a condition holds or a bounded time has passed.

#include <chrono>
#include <thread>

#include "engine/core/main_thread_queue.h"

namespace tavik_test {

template <typename Predicate>
bool DrainUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (engine::MainThreadQueue::Drain() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

}  // namespace tavik_test
