#pragma once
// A test fixture piece: one run of the application on an engine of its own, for tests
// that need no scene. The stores, the device record and the rest of the platform's state
// are the engine's, so Restart (the run ends, another starts) is what a restart of the
// application does: what was not saved is gone and everything is read from disk again.

#include <memory>

#include "engine/core/engine.h"

namespace tavik_test {

class EngineRun {
  public:
    EngineRun() : engine_(std::make_unique<engine::Engine>()) {}
    void Restart() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
    }
    engine::Engine& engine() { return *engine_; }

  private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace tavik_test
