// Start-up to the first screen set up, headless: the text tables read from the source
// tree and shaped, the splash scene, the asynchronous load of the menu scene with all
// its screens, and the 0.5 s (of fake time) until the first screen opens.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/headless_app.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"

namespace {

void BM_StartupToFirstScreen(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "tavik-bench-startup";
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetRoot(folder);
    engine::Log::SetConsoleEnabled(false);
    app::AppOptions options;
    options.assetsDir = std::filesystem::path(TAVIK_SOURCE_DIR) / "assets";
    for (auto _ : state) {
        state.PauseTiming();
        engine::Preferences::DeleteAll();  // a first start every time
        engine::Preferences::Save();
        state.ResumeTiming();
        app::HeadlessApp application(options);
        application.Start();
        if (!application.RunUntilScreen("IntroMenu", 5.0)) {
            state.SkipWithError("the intro screen did not open");
            break;
        }
        engine::Log::ClearCapture();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartupToFirstScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
