// One frame of a busy scene: 2,000 objects with an every-frame callback, 200 running
// tweens and 100 pending delayed calls; and one frame of a UI of 500 elements under a
// moving finger, hit-tested every frame by the event system.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
};

// Keeps 100 delayed calls pending: each one that fires schedules itself again.
struct Scheduler : engine::Component {
    Scheduler() {
        // Registered in the constructor so the name already has a handler when Start makes the
        // first calls. Each firing uses up one call and adds one, which keeps the count level.
        RegisterHandler("Again", [this] { Invoke("Again", 1.0); });
    }
    void Start() override {
        // The first delays run from 0.5 s (i = 0) to 1.49 s (i = 99). With a 1.0 s repeat the
        // calls stay spread out, so a 1/60 s tick fires one or two rather than all 100 together.
        for (int i = 0; i < 100; ++i)
            Invoke("Again", 0.5 + i * 0.01);
    }
};

// The root needs at least `count` children, as they are taken by index from 0.
void StartTweens(engine::GameObject* root, int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = root->Child(static_cast<size_t>(i));
        // 1000 s of engine time is 60,000 ticks of 1/60 s, so the tweens keep running through a
        // long measurement.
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
    // One untimed tick keeps first-frame work out of the measurement.
    engine.Tick(1.0 / 60);
    for (auto _ : state) {
        // The fixed step makes engine time independent of how long an iteration really takes.
        engine.Tick(1.0 / 60);
    }
    state.counters["tweens"] = static_cast<double>(engine.tweens().Count());
    state.counters["delayed"] = static_cast<double>(engine.invokes().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// 20 panels of 24 buttons with a label each: 500 elements that catch hits (the labels
// are not hit targets, as on the application's buttons), every tenth panel in a group.
engine::GameObject* BuildUi() {
    // No engine is passed in, so the caller must have constructed one first.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    auto& crt = canvas->rectTransform();
    crt.anchorMin = {0, 0};
    crt.anchorMax = {1, 1};
    crt.sizeDelta = {0, 0};
    for (int p = 0; p < 20; ++p) {
        engine::GameObject* panel = engine::GameObject::Create("Panel" + std::to_string(p), canvas);
        panel->AddComponent<engine::Image>();
        if (p % 10 == 0)
            panel->AddComponent<engine::CanvasGroup>();
        auto& prt = panel->rectTransform();
        prt.anchorMin = prt.anchorMax = prt.pivot = {0, 0};
        // Integer division gives the row: panel 7 is column 2, row 1, at (768, 270). Five columns
        // by four rows of 384x270 fill 1920x1080.
        prt.anchoredPosition = {static_cast<float>(p % 5) * 384, static_cast<float>(p / 5) * 270};
        prt.sizeDelta = {384, 270};
        for (int b = 0; b < 24; ++b) {
            engine::GameObject* button =
                engine::GameObject::Create("Button" + std::to_string(b), panel);
            button->AddComponent<engine::Image>();
            button->AddComponent<engine::Button>();
            auto& brt = button->rectTransform();
            brt.anchorMin = brt.anchorMax = brt.pivot = {0, 0};
            // Six columns by four rows: button 8 lands at (128, 67). The last column ends at 380
            // and the last row at 261, inside the panel.
            brt.anchoredPosition = {static_cast<float>(b % 6) * 64, static_cast<float>(b / 6) * 67};
            brt.sizeDelta = {60, 60};
            engine::GameObject* text = engine::GameObject::Create("Text", button);
            auto* label = text->AddComponent<engine::Label>();
            label->text = "Button";
            label->raycastTarget = false;
        }
    }
    return canvas;
}

void BM_UiFrame(benchmark::State& state) {
    engine::Engine engine;
    BuildUi();
    // The touch is never ended, so each timed tick handles a finger that is still down.
    engine::Input::TouchBegin(0, {10, 10});
    engine.Tick(1.0 / 60);
    float x = 0;
    size_t hits = 0;
    for (auto _ : state) {
        // Sweeps 0, 7, ... 1904, then returns to 0.
        x = x > 1900 ? 0 : x + 7;
        engine::Input::TouchMove(0, {x, 540});
        engine.Tick(1.0 / 60);
    }
    // Runs once after the loop, so it adds nothing to the timing.
    hits = engine::EventSystem::current().RaycastAll({200, 200}).size();
    state.counters["hitsUnderPoint"] = static_cast<double>(hits);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// The hit test alone.
void BM_UiHitTest(benchmark::State& state) {
    engine::Engine engine;
    BuildUi();
    engine::EventSystem& events = engine::EventSystem::current();
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 7;
        // DoNotOptimize keeps the compiler from dropping the unused result.
        benchmark::DoNotOptimize(events.RaycastTop({x, 540}));
    }
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
