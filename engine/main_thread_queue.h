#pragma once
// Work handed back to the main thread: worker threads post closures here and the
// frame loop runs them, in the order they were posted, early in each frame.

#include <functional>

namespace engine {

class MainThreadQueue {
  public:
    // Safe from any thread.
    static void Post(std::function<void()> work);
    // Runs everything posted so far (work posted while draining waits for the next
    // drain). Main thread only. Returns how many closures ran.
    static size_t Drain();
    static size_t Pending();
    // Drops everything pending (a new engine starts with an empty queue).
    static void Clear();
};

}  // namespace engine
