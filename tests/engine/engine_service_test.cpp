#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

using namespace engine;

namespace {
std::vector<std::string>* g_trace = nullptr;

struct Counter {
    explicit Counter(Engine&) {}
    ~Counter() { g_trace->push_back("counter gone"); }
    int uses = 0;
};

// Reaches the service while its object is torn down with the engine.
struct User : Component {
    void OnDestroy() override {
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
            EXPECT_EQ(other.FindService<Counter>(), nullptr);
        }
        EXPECT_EQ(trace, std::vector<std::string>{});
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"user destroyed", "counter gone"}));
    g_trace = nullptr;
}
