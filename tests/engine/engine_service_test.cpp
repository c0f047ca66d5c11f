#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/per_engine.h"
#include "engine/platform/http.h"
#include "engine/scene/scene_singleton.h"

using namespace engine;

namespace {
// Points at a vector declared outside the engine's scope, because the destructors that write to it
// run while the engine is being destroyed.
std::vector<std::string>* g_trace = nullptr;

struct Counter {
    explicit Counter(Engine&) {}
    ~Counter() { g_trace->push_back("counter gone"); }
    int uses = 0;
};

// Reaches the service while its object is torn down with the engine.
struct User : Component {
    void OnDestroy() override {
        // Needs the service alive during teardown, and needs Engine::Current to name the outer
        // engine again after the inner one is gone.
        ++Engine::Current().Service<Counter>().uses;
        g_trace->push_back("user destroyed");
    }
};
}  // namespace

TEST(EngineServices, AreMadeOnceAndOutliveTheScene) {
    std::vector<std::string> trace;
    g_trace = &trace;
    {
        Engine engine;
        Counter& counter = engine.Service<Counter>();
        EXPECT_EQ(&engine.Service<Counter>(), &counter);
        EXPECT_EQ(engine.FindService<Counter>(), &counter);
        GameObject::Create("User")->AddComponent<User>();
        {
            Engine other;
            // FindService only looks and gives null where Service would create.
            EXPECT_EQ(other.FindService<Counter>(), nullptr);
        }
        EXPECT_EQ(trace, std::vector<std::string>{});
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"user destroyed", "counter gone"}));
    g_trace = nullptr;
}

namespace {
struct Marker : Component {};
PerEngine<int> g_level{3};
}  // namespace

// What one engine leaves behind (work posted to its main-thread queue, its transfer
// settings, a class-wide value, a cached scene singleton) is not seen by the next.
TEST(EngineServices, ASecondEngineAfterTheFirstStartsClean) {
    bool ranLate = false;
    // Read before the first engine exists, as the value the second engine must start from.
    HttpSettings fresh = Http::Settings();
    {
        Engine first;
        MainThreadQueue::Post([&] { ranLate = true; });
        HttpSettings quick;
        quick.stallTimeoutSeconds = 0.5;
        Http::SetSettings(quick);
        g_level = 9;
        EXPECT_EQ(g_level.get(), 9);
        GameObject::Create("First")->AddComponent<Marker>();
        // Fetching the singleton here gives it the chance to be cached; a cached pointer that
        // outlived this scope would point to a destroyed component.
        ASSERT_NE(SceneSingleton<Marker>::Get(""), nullptr);
    }
    Engine second;
    EXPECT_EQ(MainThreadQueue::Pending(), 0u);
    // Work left over from the first engine would get its chance to run in this tick.
    second.Tick(1.0 / 60);
    EXPECT_FALSE(ranLate);
    EXPECT_EQ(Http::Settings().stallTimeoutSeconds, fresh.stallTimeoutSeconds);
    EXPECT_EQ(g_level.get(), 3);
    EXPECT_EQ(SceneSingleton<Marker>::Get(""), nullptr);
    Marker* own = GameObject::Create("Second")->AddComponent<Marker>();
    EXPECT_EQ(SceneSingleton<Marker>::Get(""), own);
}
