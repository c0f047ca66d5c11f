// The window front end with the main menu showing, on a virtual X display of its own:
// the time of a frame (events, the engine's frame, reading the picture and painting it),
// of a frame on a still screen (nothing to paint), and the process's CPU time over the
// wall time while the loop runs on the wall clock with the screen still.

#include <benchmark/benchmark.h>

#include "bench/app_in_window.h"

namespace {

// The main menu settled in a 1280x720 window; `software` chooses SDL's software
// renderer, else SDL's choice (OpenGL on Mesa's software rasteriser under Xvfb).
struct MainMenuWindow : tavik_bench::AppInWindow {
    explicit MainMenuWindow(bool software) : AppInWindow("tavik-bench-window", software) {
        if (!window)
            return;
        application->Start();
        application->RunUntilScreen("MainMenu");
        for (int i = 0; i < 8 * 60; ++i)  // past the cut-scene
            Frame(false);
        engine::Log::ClearCapture();
    }
    // One frame on the fake clock; true when it painted.
    bool Frame(bool force) {
        window->HandleEvents();
        application->driver().Tick();
        return window->Paint(force);
    }
};

void BM_WindowFramePainted(benchmark::State& state) {
    MainMenuWindow menu(state.range(0) != 0);
    if (!menu.window) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state)
        menu.Frame(true);
}
BENCHMARK(BM_WindowFramePainted)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("software")
    ->Unit(benchmark::kMillisecond);

void BM_WindowFrameStill(benchmark::State& state) {
    MainMenuWindow menu(true);
    if (!menu.window) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state)
        if (menu.Frame(false))
            state.SkipWithError("a still screen was painted again");
}
BENCHMARK(BM_WindowFrameStill)->Unit(benchmark::kMicrosecond);

// The real loop for three seconds of a still main menu.
void BM_WindowIdleCpuShare(benchmark::State& state) {
    MainMenuWindow menu(state.range(0) != 0);
    if (!menu.window) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        const uint64_t paintsBefore = menu.window->PaintCount();
        state.counters["cpu_share_percent"] = menu.CpuShareOfRun(3);
        state.counters["frame_rate"] = menu.window->FrameRate();
        // The first frame of Run() paints once; a still screen is not painted again.
        state.counters["paints"] = static_cast<double>(menu.window->PaintCount() - paintsBefore);
    }
}
BENCHMARK(BM_WindowIdleCpuShare)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("software")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
