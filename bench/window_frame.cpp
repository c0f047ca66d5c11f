// The window front end with the main menu showing, on a virtual X display of its own:
// the time of a frame (events, the engine's frame, reading the picture and painting it),
// of a frame on a still screen (nothing to paint), and the process's CPU time over the
// wall time while the loop runs on the wall clock with the screen still.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/headless_app.h"
#include "app/window_front_end.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "shell/state/player_profile.h"
#include "tests/support/virtual_display.h"

namespace {

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// The main menu settled in a 1280x720 window; `software` chooses SDL's software
// renderer, else SDL's choice (OpenGL on Mesa's software rasteriser under Xvfb).
struct MainMenuWindow {
    tavik_test::VirtualDisplay display;
    std::unique_ptr<app::HeadlessApp> application;
    std::unique_ptr<app::WindowFrontEnd> window;

    explicit MainMenuWindow(bool software) {
        const auto folder = std::filesystem::temp_directory_path() / "tavik-bench-window";
        std::filesystem::create_directories(folder);
        engine::DataFolder::SetRoot(folder);
        engine::Log::SetConsoleEnabled(false);
        shell::PlayerProfile::IntroDone(true);
        shell::PlayerProfile::UserRegistered(true);
        app::AppOptions options;
        options.assetsDir = std::filesystem::path(TAVIK_SOURCE_DIR) / "assets";
        options.language = shell::ELanguage::English;
        application = std::make_unique<app::HeadlessApp>(options);
        app::WindowOptions look;
        look.assets = *options.assetsDir;
        look.softwareRenderer = software;
        window = std::make_unique<app::WindowFrontEnd>(application->driver().engine(), look);
        std::string error;
        if (!window->Open(&error)) {
            window.reset();
            return;
        }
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
        const auto queue = menu.application->driver().engine().mainThreadQueue();
        std::thread stopper([queue] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            queue->Post([] { engine::Device::Quit(); });
        });
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ProcessSeconds();
        menu.window->Run();
        const double cpu = ProcessSeconds() - cpuStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        stopper.join();
        state.counters["cpu_share_percent"] = 100 * cpu / wall;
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
