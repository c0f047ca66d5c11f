#pragma once
// The static accessor of a component the scene holds one of: found by type on first use
// and cached weakly, per engine (a destroyed one is looked up again, a new engine looks
// it up afresh); a miss is logged (unless the accessor is quiet) and yields null. The
// cache is cleared when the application quits.

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

template <typename T>
class SceneSingleton {
  public:
    // `className` names the class in the miss text; empty makes the accessor quiet.
    static T* Get(const std::string& className) {
        T* found = nullptr;
        if (engine::Engine::HasCurrent()) {
            auto& engine = engine::Engine::Current();
            Cache& cache = engine.Service<Cache>();
            if (!cache.target)
                cache.target = engine.scene().template FindObjectOfType<T>(true);
            found = cache.target.get();
        }
        if (!found && !className.empty()) {
            engine::Log::Error("Could not locate an " + className +
                               " object. \n You have to have "
                               "exactly one " +
                               className + " in the scene.");
        }
        return found;
    }

  private:
    // One engine's cached component.
    struct Cache {
        engine::Ref<T> target;
        explicit Cache(engine::Engine& engine) {
            engine.OnQuit([this] { target.Reset(); });
        }
    };
};

}  // namespace engine
