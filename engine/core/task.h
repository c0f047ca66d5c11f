#pragma once
// Awaitable tasks for work that finishes later (server calls, worker parses). A
// `Task<T>` is a C++20 coroutine that starts at once (eager): it runs on the caller's
// stack until its first wait, then returns to the caller, and it goes on by itself
// whether or not anybody keeps the task. Tasks belong to the main thread: they are
// started, completed and resumed there; work done on a worker comes back through the
// main-thread queue. A task carries its result, or the exception that ended it, to
// whoever awaits it (`co_await task`, inside another Task), polls it (`IsDone()`,
// `Result()`, as an engine routine does) or asks to be told (`OnDone`).

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/worker_pool.h"

namespace engine {

// The exception of a task whose work was dropped before it could finish (its pending
// completion was cleared from the main-thread queue, or its source was destroyed).
class TaskAbandoned : public std::runtime_error {
  public:
    TaskAbandoned() : std::runtime_error("the task's work was dropped before it finished") {}
};

template <typename T = void>
class Task;

namespace task_detail {

// Somebody waiting for a task: how to go on when it is done, and what to do when it is
// abandoned instead (a waiting Task coroutine is destroyed; a callback is dropped).
struct Waiter {
    std::function<void()> resume;
    std::function<void()> abandon;
};

template <typename T>
struct Slot {
    std::optional<T> value;
    template <typename U>
    void Set(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    const T& Get() const { return *value; }
};

template <>
struct Slot<void> {
    void Get() const {}
};

template <typename T>
struct State {
    bool done = false;
    std::exception_ptr exception;
    mutable bool exceptionSeen = false;
    Slot<T> slot;
    std::vector<Waiter> waiters;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (exception && !exceptionSeen) {
            Log::Warning("a task ended with an exception nobody read: " + Describe(exception));
        }
    }

    static std::string Describe(const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& error) {
            return error.what();
        } catch (...) {
            return "unknown exception";
        }
    }

    // Call through an owning pointer: a resumed waiter may drop the last task.
    void Complete() {
        done = true;
        std::vector<Waiter> ready = std::move(waiters);
        waiters.clear();
        for (Waiter& waiter : ready) {
            try {
                waiter.resume();
            } catch (const std::exception& e) {
                Log::Error(std::string("a task's continuation failed: ") + e.what());
            } catch (...) {
                Log::Error("a task's continuation failed with an unknown exception");
            }
        }
    }

    void Abandon() {
        if (done)
            return;
        done = true;
        exception = std::make_exception_ptr(TaskAbandoned());
        exceptionSeen = true;  // nobody is to blame for reading it
        std::vector<Waiter> dropped = std::move(waiters);
        waiters.clear();
        for (Waiter& waiter : dropped) {
            if (waiter.abandon)
                waiter.abandon();
        }
    }

    const Slot<T>& Read() const {
        if (!done)
            throw std::logic_error("the task has not finished yet");
        if (exception) {
            exceptionSeen = true;
            std::rethrow_exception(exception);
        }
        return slot;
    }
};

// Base of every Task promise, so an awaiter can tell its own coroutines from others.
struct PromiseBase {};

template <typename T>
struct PromiseCommon : PromiseBase {
    std::shared_ptr<State<T>> state = std::make_shared<State<T>>();
    bool finished = false;

    ~PromiseCommon() {
        // The frame is destroyed before it finished: whoever waits is abandoned too.
        if (!finished)
            state->Abandon();
    }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> handle) noexcept {
            std::shared_ptr<State<T>> state = handle.promise().state;
            handle.destroy();
            state->Complete();
        }
        void await_resume() const noexcept {}
    };

    Task<T> get_return_object() { return Task<T>(state); }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() {
        state->exception = std::current_exception();
        finished = true;
    }
};

template <typename T>
struct Promise : PromiseCommon<T> {
    template <typename U>
    void return_value(U&& value) {
        this->state->slot.Set(std::forward<U>(value));
        this->finished = true;
    }
};

template <>
struct Promise<void> : PromiseCommon<void> {
    void return_void() { finished = true; }
};

template <typename T>
struct Awaiter {
    std::shared_ptr<State<T>> state;

    bool await_ready() const noexcept { return state->done; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> handle) {
        // Only a Task may hold a bare handle here: a task can destroy its waiters when
        // it is abandoned, but another kind of coroutine (a routine that stops with its
        // object) could be destroyed while it waits and then be resumed. Those poll
        // IsDone() instead, or use OnDone with a weak handle.
        static_assert(std::is_base_of_v<PromiseBase, P>,
                      "co_await a Task only inside a Task; other coroutines poll IsDone()");
        Waiter waiter;
        waiter.resume = [handle] { handle.resume(); };
        waiter.abandon = [handle] { handle.destroy(); };
        state->waiters.push_back(std::move(waiter));
    }
    T await_resume() const {
        if constexpr (std::is_void_v<T>) {
            state->Read();
        } else {
            return state->Read().Get();
        }
    }
};

}  // namespace task_detail

template <typename T>
class Task {
  public:
    using promise_type = task_detail::Promise<T>;
    using ValueType = T;

    // An empty task: not done, and never will be. Assign a real one.
    Task() = default;
    explicit Task(std::shared_ptr<task_detail::State<T>> state) : state_(std::move(state)) {}

    bool Valid() const { return state_ != nullptr; }
    bool IsDone() const { return state_ && state_->done; }
    bool IsFaulted() const { return IsDone() && state_->exception != nullptr; }
    // The exception that ended the task, or null.
    std::exception_ptr Exception() const {
        if (!IsFaulted())
            return nullptr;
        state_->exceptionSeen = true;
        return state_->exception;
    }
    // The result; rethrows the task's exception; std::logic_error while not done.
    decltype(auto) Result() const {
        if (!state_)
            throw std::logic_error("an empty task has no result");
        return state_->Read().Get();
    }
    // Runs `callback` on the main thread once the task is done (at once when it is).
    // Not run when the task is abandoned.
    void OnDone(std::function<void()> callback) const {
        if (!state_)
            return;
        if (state_->done) {
            callback();
            return;
        }
        state_->waiters.push_back({std::move(callback), nullptr});
    }

    task_detail::Awaiter<T> operator co_await() const {
        if (!state_)
            throw std::logic_error("an empty task cannot be awaited");
        return {state_};
    }

  private:
    std::shared_ptr<task_detail::State<T>> state_;
};

// Completes a task from outside a coroutine: the HTTP client and the worker tasks hold
// one and complete it on the main thread. When the last copy of a source is destroyed
// before it completed, its task is abandoned.
template <typename T = void>
class TaskSource {
  public:
    TaskSource() : core_(std::make_shared<Core>()) {}

    Task<T> GetTask() const { return Task<T>(core_->state); }
    bool IsDone() const { return core_->state->done; }

    template <typename U = T>
    requires(!std::is_void_v<U>) bool SetResult(U&& value) const {
        if (core_->state->done)
            return false;
        auto state = core_->state;
        state->slot.Set(std::forward<U>(value));
        state->Complete();
        return true;
    }
    bool SetResult() const requires std::is_void_v<T> {
        if (core_->state->done)
            return false;
        auto state = core_->state;
        state->Complete();
        return true;
    }
    bool SetException(std::exception_ptr exception) const {
        if (core_->state->done)
            return false;
        auto state = core_->state;
        state->exception = std::move(exception);
        state->Complete();
        return true;
    }

  private:
    struct Core {
        std::shared_ptr<task_detail::State<T>> state = std::make_shared<task_detail::State<T>>();
        Core() = default;
        Core(const Core&) = delete;
        Core& operator=(const Core&) = delete;
        ~Core() {
            auto keep = state;
            keep->Abandon();
        }
    };
    std::shared_ptr<Core> core_;
};

// Runs `work` on the shared worker pool and completes the returned task with its result
// (or its exception) on the main thread, when the frame loop drains the queue.
template <typename F>
auto RunOnWorker(F work) -> Task<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    TaskSource<R> source;
    Task<R> task = source.GetTask();
    WorkerPool::Shared().Submit([queue = MainThreadQueue::Current(), source = std::move(source),
                                 work = std::move(work)]() mutable {
        std::exception_ptr failure;
        if constexpr (std::is_void_v<R>) {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            queue->Post([source = std::move(source), failure] {
                if (failure) {
                    source.SetException(failure);
                } else {
                    source.SetResult();
                }
            });
        } else {
            std::optional<R> result;
            try {
                result.emplace(work());
            } catch (...) {
                failure = std::current_exception();
            }
            queue->Post(
                [source = std::move(source), failure, result = std::move(result)]() mutable {
                    if (failure) {
                        source.SetException(failure);
                    } else {
                        source.SetResult(std::move(*result));
                    }
                });
        }
    });
    return task;
}

}  // namespace engine
