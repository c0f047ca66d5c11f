#pragma once
// The application run by the headless driver: tests start it, advance time on the
// fake clock, tap what is visible by text id or object path, press back and read the
// screen and the log.

#include <string>

#include "app/application.h"
#include "app/screen_view.h"
#include "engine/ui/headless_driver.h"

namespace app {

class HeadlessApp {
  public:
    explicit HeadlessApp(const AppOptions& options = {});

    engine::HeadlessDriver& driver() { return driver_; }
    // Loads the first scene: the splash (the menu scene follows by itself) unless the
    // options chose the in-game scene.
    void Start();
    void RunFor(double seconds) { driver_.RunFor(seconds); }
    // Runs until the named screen is the active one; false after `maxSeconds`.
    bool RunUntilScreen(const std::string& screen, double maxSeconds = 5);

    std::string ActiveScreen() const { return ActiveScreenName(scene()); }
    ScreenView View() const { return ReadScreen(scene()); }
    // The driver's taps (engine::HeadlessDriver::TapText and Tap): false when nothing seen
    // and uncovered matches.
    bool TapText(const std::string& textId) { return driver_.TapText(textId); }
    bool TapPath(const std::string& path) { return driver_.Tap(path); }
    void PressBack() { driver_.PressBack(); }

  private:
    const engine::Scene& scene() const { return const_cast<HeadlessApp*>(this)->driver_.scene(); }
    engine::HeadlessDriver driver_;
    std::string firstScene_;
};

}  // namespace app
