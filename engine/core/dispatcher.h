#pragma once
// The main-thread dispatcher: runs jobs one after another on its own background thread
// (so two writes of one file land in the order they were asked for) and hands their
// results back to the main thread through the main-thread queue.

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/worker_pool.h"

namespace engine {

class Dispatcher {
  public:
    // Idempotent; the first job starts the dispatcher too.
    static void Start();
    static bool IsStarted();
    // Finishes the jobs already handed over and joins the thread.
    static void Shutdown();
    // Jobs waiting or running.
    static size_t Busy();

    // Runs `job` in the background; nothing comes back.
    static void RunInBackground(std::function<void()> job);

    // Runs `work` in the background, then `onMainThread(result)` on the main thread
    // (`onMainThread()` for work without a result). When `work` throws, the error is
    // logged and `onMainThread` is not called.
    template <typename Work, typename Then>
    static void Run(Work work, Then onMainThread) {
        RunInBackground([queue = MainThreadQueue::Current(), work = std::move(work),
                         then = std::move(onMainThread)]() mutable {
            using R = std::invoke_result_t<Work&>;
            if constexpr (std::is_void_v<R>) {
                work();
                queue->Post([then = std::move(then)]() mutable { then(); });
            } else {
                queue->Post([then = std::move(then), result = work()]() mutable {
                    then(std::move(result));
                });
            }
        });
    }

  private:
    static WorkerPool& Pool();
};

}  // namespace engine
