#pragma once
// A benchmark piece: the application with its intro and registration behind it, in
// English, in a 1280x720 window on a virtual X display of its own, its data in a
// temporary folder; and the share of one core the process uses while the window's own
// loop runs on the wall clock.

#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/headless_app.h"
#include "app/window_front_end.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "shell/state/player_profile.h"
#include "tests/support/virtual_display.h"

namespace tavik_bench {

inline double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

struct AppInWindow {
    tavik_test::VirtualDisplay display;
    std::unique_ptr<app::HeadlessApp> application;
    std::unique_ptr<app::WindowFrontEnd> window;  // null when no window opened

    // `software` chooses SDL's software renderer, else SDL's choice (OpenGL on Mesa's
    // software rasteriser under Xvfb). The application is not started yet.
    AppInWindow(const std::string& folderName, bool software) {
        const auto folder = std::filesystem::temp_directory_path() / folderName;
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
        if (!window->Open(&error))
            window.reset();
    }

    // The window's own loop for `seconds` of wall time: the share of one core the
    // process used, in percent.
    double CpuShareOfRun(double seconds) {
        const auto queue = application->driver().engine().mainThreadQueue();
        std::thread stopper([queue, seconds] {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            queue->Post([] { engine::Device::Quit(); });
        });
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ProcessSeconds();
        window->Run();
        const double cpu = ProcessSeconds() - cpuStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        stopper.join();
        return 100 * cpu / wall;
    }
};

}  // namespace tavik_bench
