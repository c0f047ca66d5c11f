/*
 * Follows coroutine tasks from start to end. In most tests a TaskSource feeds small coroutines and
 * the test sets its result by hand; the waiters then go on inside SetResult, with no queue
 * between. Worker tasks come back through the main-thread queue instead, so those tests need an
 * Engine and must drain or clear that queue. A failure reaches the reader as the original
 * exception, or as TaskAbandoned when the work was dropped.
 */
#include "engine/core/task.h"
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "tests/support/drain.h"
#include "tests/support/log_capture.h"

namespace {

using engine::MainThreadQueue;
using engine::Task;
using engine::TaskSource;

using tavik_test::DrainUntil;

// The two trace entries stand on either side of the wait and so show how far the body has run. The
// coroutine keeps only a reference to `trace`, so the vector must outlive it; `input` is taken by
// value and lives as long as the coroutine does.
Task<int> Twice(Task<int> input, std::vector<std::string>& trace) {
    trace.push_back("start");
    int value = co_await input;
    trace.push_back("resumed");
    co_return value * 2;
}

Task<int> Failing(Task<int> input) {
    co_await input;
    throw std::runtime_error("reply unreadable");
}

Task<std::string> CatchesFromBelow(Task<int> input) {
    try {
        // The exception stored in the inner task is thrown again at this co_await, inside the try,
        // so it is caught like one from a plain call.
        co_await Failing(input);
    } catch (const std::runtime_error& e) {
        co_return std::string("caught: ") + e.what();
    }
    co_return "not reached";
}

TEST(Task, StartsAtOnceAndResumesWhenItsAwaitedTaskCompletes) {
    TaskSource<int> source;
    std::vector<std::string> trace;
    Task<int> task = Twice(source.GetTask(), trace);
    EXPECT_EQ(trace, std::vector<std::string>{"start"});  // ran up to its first wait
    EXPECT_FALSE(task.IsDone());
    // Asking an unfinished task for its result throws; it does not block.
    EXPECT_THROW(task.Result(), std::logic_error);

    source.SetResult(21);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 42);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "resumed"}));
}

TEST(Task, AnAlreadyFinishedTaskIsAwaitedWithoutSuspending) {
    TaskSource<int> source;
    source.SetResult(5);
    std::vector<std::string> trace;
    // The input is already done, so the whole body runs before Twice returns, giving 5 * 2 = 10.
    Task<int> task = Twice(source.GetTask(), trace);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 10);
}

TEST(Task, AnExceptionTravelsToTheAwaiterAndToResult) {
    TaskSource<int> source;
    Task<std::string> outer = CatchesFromBelow(source.GetTask());
    // A second waiter on the same source. SetResult(1) resumes both, and each Failing coroutine
    // throws its own exception.
    Task<int> direct = Failing(source.GetTask());
    source.SetResult(1);
    EXPECT_EQ(outer.Result(), "caught: reply unreadable");
    EXPECT_TRUE(direct.IsFaulted());
    EXPECT_THROW(direct.Result(), std::runtime_error);
}

TEST(Task, AnExceptionNobodyReadsIsLogged) {
    tavik_test::LogCapture log;
    {
        TaskSource<int> source;
        Task<int> ignored = Failing(source.GetTask());
        source.SetResult(1);
    }
    // Looked at only after the scope has dropped the task, because until then its result could
    // still be read.
    EXPECT_TRUE(log.Contains("a task ended with an exception nobody read: reply unreadable"));
}

TEST(Task, ACoroutineGoesOnWhenItsTaskIsDropped) {
    TaskSource<int> source;
    std::vector<std::string> trace;
    Twice(source.GetTask(), trace);  // nobody keeps the task
    source.SetResult(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "resumed"}));
}

TEST(Task, SeveralWaitersAllGoOnAndOnDoneRunsOnce) {
    TaskSource<int> source;
    std::vector<std::string> a, b;
    Task<int> first = Twice(source.GetTask(), a);
    Task<int> second = Twice(source.GetTask(), b);
    int told = 0;
    source.GetTask().OnDone([&] { ++told; });
    EXPECT_TRUE(source.SetResult(3));
    EXPECT_FALSE(source.SetResult(4));  // a task completes once
    // Both waiters see 3 * 2 = 6, so the refused 4 changed nothing.
    EXPECT_EQ(first.Result(), 6);
    EXPECT_EQ(second.Result(), 6);
    EXPECT_EQ(told, 1);
    source.GetTask().OnDone([&] { ++told; });  // already done: at once
    EXPECT_EQ(told, 2);
}

// Tells when a coroutine's locals are destroyed: the destructor sets the caller's flag, whether or
// not the coroutine was ever resumed.
struct Marker {
    bool& destroyed;
    ~Marker() { destroyed = true; }
};

Task<int> HoldsAMarker(Task<int> input, bool& destroyed, bool& resumed) {
    Marker marker{destroyed};
    int value = co_await input;
    resumed = true;
    co_return value;
}

TEST(Task, WorkDroppedBeforeItFinishesAbandonsTheTaskAndItsWaiters) {
    bool destroyed = false;
    bool resumed = false;
    Task<int> waiting;
    {
        // Only this source could end the wait, and it goes out of scope without a result.
        // `waiting` is declared outside so that it can be examined afterwards.
        TaskSource<int> source;
        waiting = HoldsAMarker(source.GetTask(), destroyed, resumed);
    }
    // The waiting coroutine is destroyed (its locals cleaned up), never resumed.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(resumed);
    // An abandoned task counts as done, so code that polls IsDone does not wait forever; Result
    // then tells the difference by throwing.
    ASSERT_TRUE(waiting.IsDone());
    EXPECT_THROW(waiting.Result(), engine::TaskAbandoned);
}

TEST(Task, WorkerTasksCompleteOnTheMainThreadWithTheirResultOrException) {
    engine::Engine engine;  // a fresh main-thread queue
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workerThread;
    Task<int> ok = engine::RunOnWorker([&] {
        workerThread = std::this_thread::get_id();
        return 7;
    });
    Task<int> bad = engine::RunOnWorker([]() -> int { throw std::invalid_argument("no json"); });
    Task<void> nothing = engine::RunOnWorker([] {});
    std::thread::id resumedOn;
    // The completion sits in the main-thread queue until the drain below, so the callback is
    // registered in time however fast the worker is.
    ok.OnDone([&] { resumedOn = std::this_thread::get_id(); });

    ASSERT_TRUE(DrainUntil([&] { return ok.IsDone() && bad.IsDone() && nothing.IsDone(); }));
    EXPECT_EQ(ok.Result(), 7);
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(resumedOn, mainThread);
    EXPECT_THROW(bad.Result(), std::invalid_argument);
    EXPECT_NO_THROW(nothing.Result());
}

TEST(Task, AWorkerCompletionClearedFromTheQueueAbandonsTheTask) {
    engine::Engine engine;  // a fresh main-thread queue
    Task<int> task = engine::RunOnWorker([] { return 1; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The worker posts its completion at its own pace, so this polls for up to five seconds.
    // Draining here would complete the task and leave nothing to clear.
    while (MainThreadQueue::Pending() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // wait, do not drain
    }
    ASSERT_EQ(MainThreadQueue::Pending(), 1u);
    MainThreadQueue::Clear();
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), engine::TaskAbandoned);
}

}  // namespace
