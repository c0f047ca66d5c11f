/*
 * Construction installs the application with its text tables on the driver's engine; Start then
 * loads the scene whose name was kept.
 */
#include "app/headless_app.h"

namespace app {

using namespace shell;

HeadlessApp::HeadlessApp(const AppOptions& options) : firstScene_(options.firstScene) {
    Install(driver_.engine(), options, LoadTextTables(FindAssets(options.assetsDir)));
}

void HeadlessApp::Start() {
    driver_.LoadScene(firstScene_);
}

// The condition reads the active screen afresh at each check, and the name must match exactly.
bool HeadlessApp::RunUntilScreen(const std::string& screen, double maxSeconds) {
    return driver_.RunUntil([&] { return ActiveScreen() == screen; }, maxSeconds);
}

}  // namespace app
