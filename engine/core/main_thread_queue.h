#pragma once
// Work handed back to the main thread: worker threads post closures here and the
// frame loop runs them, in the order they were posted, early in each frame. Each engine
// has its own queue, so work of an engine that is gone never runs in a new one; outside
// any engine one process-wide queue serves.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    // One queue. Post is safe from any thread; the rest is for the main thread.
    class Queue {
      public:
        void Post(std::function<void()> work);
        // Runs everything posted so far (work posted while draining waits for the next
        // drain). Returns how many closures ran.
        size_t Drain();
        size_t Pending() const;
        // Drops everything pending.
        void Clear();
        // Drops everything pending and what is posted from now on (its engine is gone).
        void Close();

      private:
        mutable std::mutex mutex_;
        std::vector<std::function<void()>> work_;
        bool closed_ = false;
    };

    // The running engine's queue (the process-wide one when none runs). Work started on
    // the main thread keeps this and posts its result to it from its worker thread.
    static std::shared_ptr<Queue> Current();

    // The same calls on the current queue.
    static void Post(std::function<void()> work) { Current()->Post(std::move(work)); }
    static size_t Drain() { return Current()->Drain(); }
    static size_t Pending() { return Current()->Pending(); }
    static void Clear() { Current()->Clear(); }
};

}  // namespace engine
