#pragma once
// Routines: C++20 coroutines that a component starts and the engine resumes once
// what they wait for has come (game seconds, real seconds, the next frame, a
// condition, or another routine they await). A routine belongs to its component and
// stops when that component's object is switched off or destroyed.
//
//     engine::Routine Menu::LoadMenu() {
//         FadeManager::Show();
//         co_await engine::Wait(1.0f);
//         ...
//     }
//     StartCoroutine(LoadMenu());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
    uint64_t frame = 0;  // the frame in which the wait began: never resumes in it
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // the routine this one awaits
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto parent = h.promise().parent)
                    return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another routine runs it as a part of the awaiting one:
    // it starts at once and the awaiting routine goes on when it has finished.
    struct Awaiter;
    Awaiter operator co_await() &&;

  private:
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::Awaiter {
    Routine child;
    bool await_ready() const noexcept { return child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        child.handle_.promise().parent = parent;
        parent.promise().child = child.handle_;
        return child.handle_;
    }
    void await_resume();
};

inline Routine::Awaiter Routine::operator co_await() && {
    return Awaiter{std::move(*this)};
}

// The awaitables. Each suspends the routine at least until the next frame.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
WaitAwaiter Wait(double gameSeconds);
WaitAwaiter WaitRealtime(double realSeconds);
WaitAwaiter NextFrame();
// Give it a named condition: GCC 12 destroys a lambda written inside a co_await
// expression twice when the routine stops while waiting (a capture such as a shared
// pointer is then released once too often), so name the lambda first:
//     const auto done = [finished] { return *finished; };
//     co_await engine::WaitUntil(done);
WaitAwaiter WaitUntil(std::function<bool()> condition);
// Waits for a task (anything with IsDone(), such as engine::Task) to finish; the
// routine then reads its result. The task is held by the wait, so it outlives it.
template <typename TaskLike>
WaitAwaiter WaitFor(TaskLike task) {
    return WaitUntil([task = std::move(task)] { return task.IsDone(); });
}

// Runs the engine's routines; one per engine.
class RoutineRunner {
  public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine to its first wait; keeps it when it has not finished.
    uint64_t Start(Component* owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const Component* owner);
    // Resumes every routine whose wait is over (routines started during this step
    // wait for the next one).
    void Step();
    size_t Count() const;
    void Clear();
    // Before a scene load: stops every routine but those of components on objects kept
    // across the load, which go on as their objects do.
    void StopForSceneLoad();

  private:
    struct Entry {
        uint64_t id;
        const Component* owner;
        std::weak_ptr<const void> ownerAlive;
        Routine::Handle root;
        bool running = false;        // being resumed right now
        bool stopRequested = false;  // stopped while running: destroyed once it suspends
    };
    void Kill(Entry& entry);
    void Resume(size_t index, Routine::Handle inner);
    static Routine::Handle Innermost(Routine::Handle root);
    bool Finish(Entry& entry);  // true when the routine is over (and reports its error)
    bool Ready(const RoutineWait& wait) const;

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int resuming_ = 0;  // routines (or wait conditions) running right now
};

}  // namespace engine
