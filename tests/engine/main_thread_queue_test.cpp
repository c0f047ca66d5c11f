/*
 * Posts three pieces of work from a worker thread and drains them on the test's own thread,
 * checking their order and that one that throws does not stop the next.
 */
#include "engine/core/main_thread_queue.h"
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/support/log_capture.h"

TEST(MainThreadQueue, RunsWorkPostedFromOtherThreadsInOrderAndSurvivesAThrow) {
    tavik_test::LogCapture log;
    engine::Engine engine;  // its own, empty queue
    std::vector<int> ran;
    std::thread worker([&] {
        engine::MainThreadQueue::Post([&] { ran.push_back(1); });
        engine::MainThreadQueue::Post([] { throw std::runtime_error("boom"); });
        engine::MainThreadQueue::Post([&] { ran.push_back(2); });
    });
    worker.join();
    // The throwing item is counted too: three were taken, though ran gets two values.
    EXPECT_EQ(engine::MainThreadQueue::Drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(engine::MainThreadQueue::Drain(), 0u);
}
