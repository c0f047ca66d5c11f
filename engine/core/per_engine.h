#pragma once
// A class-wide value that each engine holds its own copy of: read or written while an
// engine runs, it is that engine's, made from the declared initial value on first use,
// so a new engine starts with the initial value whatever the last one left. Outside any
// engine it is one process-wide copy. For the class-wide settings and flags that the
// application reads as plain statics (`OV_Config::bReleaseVersion = true;`,
// `if (!GlobalVariables::canButtonClick)`).

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace engine {

// The store of one engine's copies, keyed by the PerEngine value they belong to.
class PerEngineValues {
  public:
    // `make` gives the engine's first copy.
    template <typename T, typename Make>
    T& Get(const void* key, const Make& make) {
        std::lock_guard lock(mutex_);
        auto& slot = values_[key];
        if (!slot)
            slot = std::make_shared<T>(make());
        return *static_cast<T*>(slot.get());
    }
    // The engine's copy made by T's default constructor (state that is neither copied
    // nor moved: a store with its lock).
    template <typename T>
    T& Get(const void* key) {
        std::lock_guard lock(mutex_);
        auto& slot = values_[key];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

  private:
    std::mutex mutex_;
    std::unordered_map<const void*, std::shared_ptr<void>> values_;
};

// The running engine's store, or null when none runs.
PerEngineValues* CurrentPerEngineValues();
// A number that names the running engine, never used again by a later one; 0 when none
// runs. Safe to read from any thread.
std::uint64_t CurrentEngineSerial();

// Asks for a value made afresh for each engine by a function (a record that engines must
// not share, where a copied initial value would be one record shared by all).
struct MadeFreshEach {};
inline constexpr MadeFreshEach kMadeFreshEach{};

template <typename T>
class PerEngine {
  public:
    PerEngine() : initial_(), outside_() {}
    explicit PerEngine(T initial) : initial_(std::move(initial)), outside_(initial_) {}
    PerEngine(MadeFreshEach, T (*make)()) : initial_(), outside_(make()), make_(make) {}
    // Not copied: a copy would be another value. Read it into a T instead.
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    T& get() const {
        if (PerEngineValues* values = CurrentPerEngineValues())
            return values->Get<T>(this, [this] { return make_ ? make_() : initial_; });
        return outside_;
    }
    operator const T&() const { return get(); }
    // For a pointer or handle: reaches what the engine's copy points to
    // (`GlobalVariables::curNews->my_id`).
    T& operator->() const { return get(); }
    decltype(auto) operator*() const { return *get(); }
    PerEngine& operator=(T value) {
        get() = std::move(value);
        return *this;
    }

  private:
    const T initial_;
    mutable T outside_;
    T (*make_)() = nullptr;
};

// The state of a platform service (a store, the device record, the data folder) that
// each engine holds its own of: made with T's default constructor the first time the
// engine reaches it and gone with the engine, so every engine starts clean whatever the
// one before left. Outside any engine it is one process-wide T.
template <typename T>
class PerEngineState {
  public:
    PerEngineState() = default;
    PerEngineState(const PerEngineState&) = delete;
    PerEngineState& operator=(const PerEngineState&) = delete;

    T& get() const {
        if (PerEngineValues* values = CurrentPerEngineValues())
            return values->Get<T>(this);
        return outside_;
    }
    // The process-wide T, also while an engine runs.
    T& outside() const { return outside_; }

  private:
    mutable T outside_;
};

}  // namespace engine
