#pragma once
// The engine: one loaded scene, the clocks, and the frame loop that drives every
// callback, delayed call, routine and tween. Within a frame the work runs in one
// fixed order: input, main-thread queue, Start then Update callbacks, due delayed
// calls, routines, tweens, video and audio, late-frame systems (2D triggers),
// deferred destruction, then a pending scene load. Tick advances one frame; RunFor many;
// RunRealtime paces frames on the wall clock for the interactive front end.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/invoke.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/per_engine.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/scene/scene.h"

namespace engine {

// Stages that other parts of the engine layer (input, media) hook into.
enum class FrameStage { Input, Media, LateFrame };

// A scene load that completes over a few frames.
struct AsyncLoad {
    std::string sceneName;
    int framesLeft = 2;
    bool isDone = false;
    float progress = 0;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the last one constructed and not yet destroyed).
    static Engine& Current();
    static bool HasCurrent();

    Clock& clock() { return clock_; }
    Scene& scene() { return *scene_; }
    InvokeScheduler& invokes() { return invokes_; }
    RoutineRunner& routines() { return routines_; }
    TweenRunner& tweens() { return tweens_; }
    // This engine's copies of the PerEngine values.
    PerEngineValues& perEngineValues() { return perEngineValues_; }
    // The queue that this engine's frame loop drains.
    const std::shared_ptr<MainThreadQueue::Queue>& mainThreadQueue() const {
        return mainThreadQueue_;
    }

    // Scenes: builders registered by name (the registration order is the build index).
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Loads now when called outside a frame, else at the end of this frame (or, when
    // called while a scene loads, right after that load).
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Loads over the next frames; the scene is swapped in at the end of the last.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);

    // One frame of `realSeconds` of real time.
    void Tick(double realSeconds);
    // Frames of `step` seconds until `seconds` have passed (the last frame is shorter
    // when needed).
    void RunFor(double seconds, double step = 1.0 / 60.0);
    // Frames paced on the wall clock at the device's target frame rate (read every frame,
    // Device::EffectiveFrameRate) until Quit or until
    // `keepGoing` (called once per frame before the frame) returns false.
    void RunRealtime(const std::function<bool()>& keepGoing = nullptr);
    bool inFrame() const { return inFrame_; }

    // Application quit: OnApplicationQuit on every component, then the loop ends.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    // Called once when the application quits (singleton caches clear themselves).
    void OnQuit(std::function<void()> callback) { quitCallbacks_.push_back(std::move(callback)); }

    using HookId = uint64_t;
    HookId AddHook(FrameStage stage, std::function<void()> hook);
    void RemoveHook(HookId id);

    // Per-engine systems of the engine layer (input, event system, media): made on
    // first use with a reference to this engine, kept until the engine is destroyed
    // (after its scene, so components may still reach them while they are torn down).
    template <typename T>
    T& Service() {
        const std::type_index key(typeid(T));
        for (auto& service : services_) {
            if (service.type == key)
                return *static_cast<T*>(service.instance.get());
        }
        auto instance = std::make_shared<T>(*this);
        services_.push_back({key, instance});
        return *instance;
    }
    template <typename T>
    T* FindService() const {
        const std::type_index key(typeid(T));
        for (const auto& service : services_) {
            if (service.type == key)
                return static_cast<T*>(service.instance.get());
        }
        return nullptr;
    }

  private:
    void RunHooks(FrameStage stage);
    void DoLoad(const std::string& name);

    std::uint64_t serial_;
    Clock clock_;
    PerEngineValues perEngineValues_;
    std::shared_ptr<MainThreadQueue::Queue> mainThreadQueue_ =
        std::make_shared<MainThreadQueue::Queue>();
    std::unique_ptr<Scene> scene_;
    InvokeScheduler invokes_;
    RoutineRunner routines_;
    TweenRunner tweens_;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> sceneTable_;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    struct Hook {
        HookId id;
        FrameStage stage;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> instance;
    };
    std::vector<ServiceEntry> services_;
    HookId nextHook_ = 1;
    std::vector<std::function<void()>> quitCallbacks_;
    bool inFrame_ = false;
    bool loading_ = false;  // a scene is being unloaded or built
    bool quitRequested_ = false;
};

// Short forms for the current engine's clock.
namespace Time {
double time();
double unscaledTime();
float deltaTime();
float unscaledDeltaTime();
float timeScale();
void SetTimeScale(float scale);
uint64_t frameCount();
}  // namespace Time

}  // namespace engine
