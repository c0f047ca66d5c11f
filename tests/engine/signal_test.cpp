/*
 * Puts both signal types through one scripted scene by means of a template, so they are held to
 * the same behaviour, then checks removal with a destroyed owner and use from several threads.
 * Listeners write what they hear into locals captured by reference, and the order of those entries
 * is the evidence.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// The one rule, on both forms: a listener that leaves is not called again (even by the
// delivery under way), one that joins is called from the next delivery, and one that
// throws is logged while the others still run.
template <typename S>
void ChecksTheRule() {
    tavik_test::LogCapture log;
    S signal("ping");
    std::vector<std::string> heard;
    // Declared before the first listener, whose lambda captures it by reference. It gets its real
    // id below, before the first Invoke reads it.
    typename S::ListenerId second = 0;
    bool joined = false;
    signal.AddListener([&](int v) {
        heard.push_back("first" + std::to_string(v));
        signal.RemoveListener(second);
        if (!joined) {
            joined = true;
            signal.AddListener([&](int w) { heard.push_back("late" + std::to_string(w)); });
        }
    });
    second = signal.AddListener([&](int v) { heard.push_back("second" + std::to_string(v)); });
    signal.AddListener([&](int) { throw std::runtime_error("boom"); });
    signal.AddListener([&](int v) { heard.push_back("last" + std::to_string(v)); });
    signal.Invoke(1);
    signal.Invoke(2);
    // Invoke(1): "first" removes "second" before its turn and adds "late", which must wait.
    // Invoke(2): nothing new joins, and "late" is heard after "last" because it was added after
    // it.
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "last1", "first2", "last2", "late2"}));
    EXPECT_EQ(log.Count("ping failed: boom"), 2u);
    EXPECT_FALSE(signal.RemoveListener(second));
    // The first, the throwing, the last and the late listener remain: throwing does not remove a
    // listener.
    EXPECT_EQ(signal.ListenerCount(), 4u);
}

TEST(Signal, ALeaverIsNotCalledAgainAJoinerWaitsAndAThrowIsLogged) {
    ChecksTheRule<Signal<int>>();
    ChecksTheRule<SharedSignal<int>>();
}

TEST(Signal, AListenerOfADestroyedOwnerLeaves) {
    Engine engine;
    Signal<> signal;
    int calls = 0;
    auto* owner = GameObject::Create("Owner")->AddComponent<Component>();
    signal.AddListener([&] { ++calls; }, owner);
    signal.Invoke();
    Destroy(owner);
    signal.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST(SharedSignal, JoiningAndLeavingOnOtherThreadsDuringRaisesIsSafe) {
    SharedSignal<int> signal;
    std::atomic<int> calls{0};
    signal.AddListener([&](int) { ++calls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            // Each add is paired with a removal of the same id, so the 800 brief listeners leave
            // only the lasting one behind.
            for (int i = 0; i < 200; ++i)
                signal.RemoveListener(signal.AddListener([&](int) { ++calls; }));
        });
    }
    for (int i = 0; i < 200; ++i)
        signal.Invoke(i);
    for (auto& thread : threads)
        thread.join();
    // The lasting listener alone gives 200 calls. How many brief ones a raise catches depends on
    // timing, so only a lower bound holds.
    EXPECT_GE(calls.load(), 200);
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

}  // namespace
