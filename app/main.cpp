// build/bin/tavik: the application in the console or the window front end, or on the
// headless driver for a fixed stretch of simulated time.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/application.h"
#include "app/console_front_end.h"
#include "app/headless_app.h"
#include "app/options.h"
#include "app/window_front_end.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/worker_pool.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"

int main(int argc, char** argv) {
    app::ParsedOptions parsed = app::ParseOptions(argc, argv);
    if (parsed.help) {
        std::fputs(app::kUsage, stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tavik: %s\n%s", parsed.error.c_str(), app::kUsage);
        return 2;
    }
    const std::filesystem::path assets = app::FindAssets(parsed.options.assetsDir);
    if (assets.empty()) {
        std::fputs(
            "tavik: the text tables were not found; give --assets DIR or set "
            "TAVIK_ASSETS to the source tree's assets folder\n",
            stderr);
        return 2;
    }
    if (parsed.options.dataDir)
        engine::DataFolder::SetRoot(*parsed.options.dataDir);
    if (const std::string problem = app::PrepareDataFolder(
            parsed.options.dataDir.value_or(engine::DataFolder::DefaultRoot()));
        !problem.empty()) {
        std::fprintf(stderr, "tavik: %s\n", problem.c_str());
        return parsed.options.dataDir ? 2 : 1;  // 2: a bad value on the command line
    }
    // The log goes to a file in the data folder so that it never scribbles over the
    // drawn screen.
    engine::Log::SetConsoleEnabled(false);
    const auto logPath = engine::DataFolder::Root() / "tavik.log";
    if (!engine::Log::SetFile(logPath.string())) {
        std::fprintf(stderr, "tavik: cannot write the log file %s\n", logPath.c_str());
        return 1;
    }
    engine::Log::Info("Starting; assets from " + assets.string());
    // The settings file of the data folder fills in what the command line left unset.
    const app::SettingsFileResult settings =
        app::ApplySettingsFile(engine::DataFolder::Root() / app::kSettingsFileName, parsed.options);
    if (!settings.error.empty()) {
        std::fprintf(stderr, "tavik: %s\n", settings.error.c_str());
        return 2;
    }
    for (const std::string& warning : settings.warnings) {
        std::fprintf(stderr, "tavik: %s\n", warning.c_str());
        engine::Log::Warning(warning);
    }

    if (parsed.headlessSeconds) {
        app::HeadlessApp application(parsed.options);
        app::WindowFrontEnd::InstallScreenPictures(application.driver().engine(), assets);
        application.Start();
        application.RunFor(*parsed.headlessSeconds);
        std::fputs(app::ConsoleFrontEnd::Render(application.View()).c_str(), stdout);
        return 0;
    }

    int status = 0;
    {
        engine::Engine engine;
        app::Install(engine, parsed.options, app::LoadTextTables(assets));
        // The debug screenshot key paints the scene as the window does, in every front end.
        app::WindowFrontEnd::InstallScreenPictures(engine, assets);
        if (parsed.frontEnd == app::FrontEnd::Window) {
            app::UseMediaFiles(assets);
            app::WindowOptions window;
            window.assets = assets;
            app::WindowFrontEnd frontEnd(engine, window);
            std::string error;
            if (frontEnd.Open(&error)) {
                engine.LoadScene(parsed.options.firstScene);
                status = frontEnd.Run();
            } else {
                std::fprintf(stderr, "tavik: the window front end cannot start: %s\n",
                             error.c_str());
                status = 1;
            }
        } else {
            engine.LoadScene(parsed.options.firstScene);
            app::ConsoleFrontEnd frontEnd(engine, STDIN_FILENO, stdout,
                                          ::isatty(STDOUT_FILENO) != 0);
            status = frontEnd.Run();
        }
    }
    // With the scene gone, transfers still under way end and the worker threads are
    // joined before the process's static state is torn down.
    engine::Http::CancelAll();
    engine::WorkerPool::ShutdownAll();
    return status;
}
