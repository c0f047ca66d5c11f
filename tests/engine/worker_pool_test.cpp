/*
 * Checks that background jobs run in order and hand results back to the main thread, and that a
 * pool finishes its submitted jobs when shut down, survives a job that throws and can be used
 * again.
 */
#include "engine/core/worker_pool.h"
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/main_thread_queue.h"
#include "tests/support/drain.h"
#include "tests/support/log_capture.h"

namespace {

using engine::MainThreadQueue;
using tavik_test::DrainUntil;

TEST(Dispatcher, RunsJobsInOrderInTheBackgroundAndHandsResultsToTheMainThread) {
    engine::Engine engine;  // a fresh main-thread queue
    engine::Dispatcher::Start();
    EXPECT_TRUE(engine::Dispatcher::IsStarted());
    std::vector<int> order;  // only the dispatcher's one thread writes it
    for (int i = 0; i < 5; ++i)
        engine::Dispatcher::RunInBackground([&order, i] { order.push_back(i); });
    const auto mainThread = std::this_thread::get_id();
    std::thread::id deliveredOn;
    int result = 0;
    // With one thread this job starts after the five above have ended, so once its result has
    // arrived `order` is complete and can be read without a lock.
    engine::Dispatcher::Run([] { return 40 + 2; },
                            [&](int value) {
                                deliveredOn = std::this_thread::get_id();
                                result = value;
                            });
    ASSERT_TRUE(DrainUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 42);
    EXPECT_EQ(deliveredOn, mainThread);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(WorkerPool, ShutdownRunsWhatWasSubmittedAndAThrowingJobIsLogged) {
    tavik_test::LogCapture log;
    // Declared outside the block so that it outlives the pool, whose jobs count in it from two
    // threads.
    std::atomic<int> ran{0};
    {
        engine::WorkerPool pool("test", 2);
        // It goes in first so that the 20 jobs after it show the workers carry on.
        pool.Submit([] { throw std::runtime_error("bad job"); });
        for (int i = 0; i < 20; ++i)
            pool.Submit([&] { ++ran; });
        pool.Shutdown();
        EXPECT_EQ(ran.load(), 20);
        EXPECT_EQ(pool.Busy(), 0u);
        pool.Submit([&] { ++ran; });  // starts again after a shutdown
    }                                 // the destructor joins
    EXPECT_EQ(ran.load(), 21);
    EXPECT_TRUE(log.Contains("test job failed: bad job"));
}

}  // namespace
