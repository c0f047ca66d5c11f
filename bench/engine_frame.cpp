// One frame of a busy scene: 2,000 objects with an every-frame callback, 200 running
// tweens and 100 pending delayed calls.

#include <benchmark/benchmark.h>

#include "engine/canvas_group.h"
#include "engine/engine.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
};

// Keeps 100 delayed calls pending: each one that fires schedules itself again.
struct Scheduler : engine::Component {
    Scheduler() {
        RegisterHandler("Again", [this] { Invoke("Again", 1.0); });
    }
    void Start() override {
        for (int i = 0; i < 100; ++i)
            Invoke("Again", 0.5 + i * 0.01);
    }
};

void StartTweens(engine::GameObject* root, int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = root->Child(static_cast<size_t>(i));
        engine::Tweens::AnchoredPosition(o, {100, 100}, 1000.0).SetEase(engine::Ease::InOutQuad);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject* root = engine::GameObject::Create("Root");
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* o = engine::GameObject::Create("Item" + std::to_string(i), root);
        o->AddComponent<Spinner>();
        if (i % 10 == 0)
            o->AddComponent<engine::CanvasGroup>();
    }
    root->AddComponent<Scheduler>();
    StartTweens(root, 200);
    engine.Tick(1.0 / 60);
    for (auto _ : state) {
        engine.Tick(1.0 / 60);
    }
    state.counters["tweens"] = static_cast<double>(engine.tweens().Count());
    state.counters["delayed"] = static_cast<double>(engine.invokes().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
