#pragma once
// The static accessor of a scene component that the scene holds exactly once: found by
// type on first use and cached (weakly, so a destroyed component is looked up again);
// quitting the application clears the cache. A missing component is logged and yields
// null.

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace Orvanta {

template <typename T>
class SceneInstance {
  public:
    explicit SceneInstance(const char* className) : className_(className) {}

    T* Get() {
        if (T* cached = cached_.get())
            return cached;
        T* found = nullptr;
        if (engine::Engine::HasCurrent())
            found = engine::Engine::Current().scene().template FindObjectOfType<T>();
        if (!found) {
            const std::string name = className_;
            engine::Log::Warning("Could not locate an " + name +
                                 " object. \n You have to have "
                                 "exactly one " +
                                 name + " in the scene.");
            return nullptr;
        }
        cached_ = found;
        engine::Engine::Current().OnQuit([this] { cached_.Reset(); });
        return found;
    }

  private:
    const char* className_;
    engine::Ref<T> cached_;
};

}  // namespace Orvanta
