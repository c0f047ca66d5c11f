#include "app/headless_app.h"

#include "engine/ui/input.h"

namespace app {

using namespace shell;

HeadlessApp::HeadlessApp(const AppOptions& options) : firstScene_(options.firstScene) {
    Install(driver_.engine(), options, LoadTextTables(FindAssets(options.assetsDir)));
}

void HeadlessApp::Start() {
    driver_.LoadScene(firstScene_);
}

bool HeadlessApp::RunUntilScreen(const std::string& screen, double maxSeconds) {
    return driver_.RunUntil([&] { return ActiveScreen() == screen; }, maxSeconds);
}

void HeadlessApp::TapAt(engine::Vector2 point) {
    engine::Input::TouchBegin(0, point);
    engine::Input::TouchEnd(0);
    driver_.Tick();
    driver_.Tick();
}

bool HeadlessApp::TapText(const std::string& textId) {
    const ScreenView view = View();
    const ViewItem* item = view.FindByTextId(textId);
    if (!item)
        return false;
    TapAt(item->tapPoint);
    return true;
}

bool HeadlessApp::TapPath(const std::string& path) {
    const ScreenView view = View();
    for (const auto& item : view.items) {
        if (item.path == path) {
            TapAt(item.tapPoint);
            return true;
        }
    }
    return false;
}

void HeadlessApp::PressBack() {
    engine::Input::PressBack();
    driver_.Tick();
}

}  // namespace app
