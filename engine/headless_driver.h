#pragma once
// The headless driver: runs the engine without a screen for tests and tools. It
// owns an engine, builds and loads scenes, advances time on the fake clock and
// reads the log. The UI part (taps, drags, what is visible) builds on it.

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

class HeadlessDriver {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    HeadlessDriver();
    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }

    void RegisterScene(const std::string& name, Engine::SceneBuilder builder) {
        engine_.RegisterScene(name, std::move(builder));
    }
    void LoadScene(const std::string& name) { engine_.LoadScene(name); }

    void Tick(double seconds = kFrame) { engine_.Tick(seconds); }
    void RunFor(double seconds, double step = kFrame) { engine_.RunFor(seconds, step); }
    // Runs frames until the condition holds or `maxSeconds` have passed; true when it
    // holds.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds, double step = kFrame);

    // The log since the driver was made (or since ClearLog).
    std::vector<LogLine> LogLines() const { return Log::Captured(); }
    bool LogContains(std::string_view fragment) const { return Log::Contains(fragment); }
    void ClearLog() { Log::ClearCapture(); }

  private:
    Engine engine_;
};

}  // namespace engine
