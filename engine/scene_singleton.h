#pragma once
// The static accessor of a component the scene holds one of: found by type on first use
// and cached weakly (a destroyed one is looked up again); a miss is logged (unless the
// accessor is quiet) and yields null. The cache is cleared when the application quits.

#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

template <typename T>
class SceneSingleton {
  public:
    // `className` names the class in the miss text; empty makes the accessor quiet.
    static T* Get(const std::string& className) {
        if (cache_)
            return cache_.get();
        if (engine::Engine::HasCurrent()) {
            auto& engine = engine::Engine::Current();
            cache_ = engine.scene().template FindObjectOfType<T>(true);
            if (cache_ && hookedEngine_ != &engine) {
                hookedEngine_ = &engine;
                engine.OnQuit([] {
                    cache_.Reset();
                    hookedEngine_ = nullptr;
                });
            }
        }
        if (!cache_ && !className.empty()) {
            engine::Log::Error("Could not locate an " + className +
                               " object. \n You have to have "
                               "exactly one " +
                               className + " in the scene.");
        }
        return cache_.get();
    }

  private:
    static inline engine::Ref<T> cache_;
    static inline engine::Engine* hookedEngine_ = nullptr;
};

}  // namespace engine
