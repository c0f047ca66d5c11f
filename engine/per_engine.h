#pragma once
// A class-wide value that each engine holds its own copy of: read or written while an
// engine runs, it is that engine's, made from the declared initial value on first use,
// so a new engine starts with the initial value whatever the last one left. Outside any
// engine it is one process-wide copy. For the class-wide settings and flags that the
// application reads as plain statics (`OV_Config::bReleaseVersion = true;`,
// `if (!GlobalVariables::canButtonClick)`).

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace engine {

// The store of one engine's copies, keyed by the PerEngine value they belong to.
class PerEngineValues {
  public:
    template <typename T>
    T& Get(const void* key, const T& initial) {
        std::lock_guard lock(mutex_);
        auto& slot = values_[key];
        if (!slot)
            slot = std::make_shared<T>(initial);
        return *static_cast<T*>(slot.get());
    }

  private:
    std::mutex mutex_;
    std::unordered_map<const void*, std::shared_ptr<void>> values_;
};

// The running engine's store, or null when none runs.
PerEngineValues* CurrentPerEngineValues();

template <typename T>
class PerEngine {
  public:
    PerEngine() : initial_(), outside_() {}
    explicit PerEngine(T initial) : initial_(std::move(initial)), outside_(initial_) {}
    // Not copied: a copy would be another value. Read it into a T instead.
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    T& get() const {
        if (PerEngineValues* values = CurrentPerEngineValues())
            return values->Get(this, initial_);
        return outside_;
    }
    operator const T&() const { return get(); }
    PerEngine& operator=(T value) {
        get() = std::move(value);
        return *this;
    }

  private:
    const T initial_;
    mutable T outside_;
};

}  // namespace engine
