#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/safe_call.h"
#include "engine/platform/device.h"
#include "engine/scene/lifecycle.h"

namespace engine {
namespace {
std::atomic<Engine*> g_current{nullptr};
// The serial of the current engine (0: none), and the last one given out.
std::atomic<std::uint64_t> g_currentSerial{0};
std::atomic<std::uint64_t> g_lastSerial{0};
// Every engine alive, oldest first: the newest is the current one, also when they are
// destroyed in another order than they were made.
std::vector<Engine*>& Alive() {
    static std::vector<Engine*> alive;
    return alive;
}
}  // namespace

Engine::Engine() : serial_(++g_lastSerial), scene_(std::make_unique<Scene>()) {
    Alive().push_back(this);
    g_current = this;
    g_currentSerial = serial_;
}

Engine::~Engine() {
    // Components may reach the engine in OnDisable / OnDestroy: it stays current until
    // the scene is gone. A load asked for meanwhile is dropped.
    loading_ = true;
    routines_.Clear();
    Lifecycle::UnloadAll(*scene_, true);
    tweens_.Clear();
    invokes_.Clear();
    scene_.reset();
    // Services go last, newest first: later ones may use earlier ones.
    while (!services_.empty())
        services_.pop_back();
    // Work that this engine's transfers and workers still post is dropped.
    mainThreadQueue_->Close();
    std::erase(Alive(), this);
    g_current = Alive().empty() ? nullptr : Alive().back();
    g_currentSerial = Alive().empty() ? 0 : Alive().back()->serial_;
}

Engine& Engine::Current() {
    Engine* current = g_current;
    if (!current) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

PerEngineValues* CurrentPerEngineValues() {
    Engine* current = g_current;
    return current ? &current->perEngineValues() : nullptr;
}

std::uint64_t CurrentEngineSerial() {
    return g_currentSerial;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (auto& entry : sceneTable_) {
        if (entry.name == name) {
            entry.builder = std::move(builder);
            return;
        }
    }
    sceneTable_.push_back({name, std::move(builder)});
}

bool Engine::HasScene(const std::string& name) const {
    for (const auto& entry : sceneTable_) {
        if (entry.name == name)
            return true;
    }
    return false;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    if (inFrame_ || loading_) {
        pendingLoad_ = name;
    } else {
        DoLoad(name);
    }
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneTable_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return;
    }
    LoadScene(sceneTable_[static_cast<size_t>(buildIndex)].name);
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName = name;
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        load->isDone = true;
        return load;
    }
    asyncLoads_.push_back(load);
    return load;
}

void Engine::DoLoad(const std::string& first) {
    // A load asked for while one is under way (from a builder, Awake or OnEnable)
    // follows it: the scene being built is never torn down from inside its build.
    std::string name = first;
    while (!name.empty()) {
        int index = -1;
        SceneBuilder builder;
        for (size_t i = 0; i < sceneTable_.size(); ++i) {
            if (sceneTable_[i].name == name) {
                index = static_cast<int>(i);
                builder = sceneTable_[i].builder;
            }
        }
        if (index < 0)
            return;
        loading_ = true;
        routines_.StopForSceneLoad();
        Lifecycle::UnloadAll(*scene_, false);
        Lifecycle::BeginBuilding(*scene_, name, index);
        SafeCall("building scene " + name, [&] { builder(*scene_); });
        Lifecycle::FinishBuilding(*scene_);
        loading_ = false;
        name = std::exchange(pendingLoad_, {});
    }
}

void Engine::Tick(double realSeconds) {
    if (inFrame_)
        return;  // a frame never runs inside another
    inFrame_ = true;
    clock_.Advance(realSeconds);
    tweens_.SetClock(clock_.time(), clock_.unscaledTime());

    RunHooks(FrameStage::Input);
    mainThreadQueue_->Drain();
    Lifecycle::RunStarts(*scene_);
    Lifecycle::RunUpdates(*scene_);
    invokes_.RunDue(clock_.time());
    routines_.Step();
    tweens_.Step();
    RunHooks(FrameStage::Media);
    RunHooks(FrameStage::LateFrame);
    Lifecycle::FlushDestroyed(*scene_);

    // Asynchronous loads finish after a few frames; a plain load at this frame's end.
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        auto load = *it;
        if (--load->framesLeft > 0) {
            load->progress = 0.9f;
            ++it;
            continue;
        }
        it = asyncLoads_.erase(it);
        pendingLoad_ = load->sceneName;
        load->progress = 1;
        load->isDone = true;
    }
    inFrame_ = false;
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        DoLoad(name);
    }
}

void Engine::RunFor(double seconds, double step) {
    if (step <= 0)
        step = 1.0 / 60.0;
    double left = seconds;
    while (left > kTimeEpsilon && !quitRequested_) {
        double dt = left < step ? left : step;
        Tick(dt);
        left -= dt;
    }
}

void Engine::RunRealtime(const std::function<bool()>& keepGoing) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!quitRequested_) {
        if (keepGoing && !keepGoing())
            break;
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall (a debugger, a suspended terminal) counts as one slow frame.
        Tick(dt > 0.25 ? 0.25 : dt);
        const int fps = Device::EffectiveFrameRate();
        auto frameEnd = now + std::chrono::duration_cast<clock::duration>(
                                  std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(frameEnd);
    }
}

void Engine::Quit() {
    if (quitRequested_)
        return;
    quitRequested_ = true;
    Lifecycle::RaiseApplicationQuit(*scene_);
    auto callbacks = std::move(quitCallbacks_);
    quitCallbacks_.clear();
    for (auto& callback : callbacks)
        SafeCall("quit callback", callback);
}

Engine::HookId Engine::AddHook(FrameStage stage, std::function<void()> hook) {
    HookId id = nextHook_++;
    hooks_.push_back({id, stage, std::move(hook)});
    return id;
}

void Engine::RemoveHook(HookId id) {
    std::erase_if(hooks_, [&](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FrameStage stage) {
    auto hooks = hooks_;
    for (auto& hook : hooks) {
        // A hook removed by an earlier one (its owner going away) is not run.
        bool present = std::any_of(hooks_.begin(), hooks_.end(),
                                   [&](const Hook& h) { return h.id == hook.id; });
        if (hook.stage == stage && present)
            SafeCall("frame hook", hook.fn);
    }
}

namespace Time {
double time() {
    return Engine::Current().clock().time();
}
double unscaledTime() {
    return Engine::Current().clock().unscaledTime();
}
float deltaTime() {
    return Engine::Current().clock().deltaTime();
}
float unscaledDeltaTime() {
    return Engine::Current().clock().unscaledDeltaTime();
}
float timeScale() {
    return Engine::Current().clock().timeScale();
}
void SetTimeScale(float scale) {
    Engine::Current().clock().SetTimeScale(scale);
}
uint64_t frameCount() {
    return Engine::Current().clock().frameCount();
}
}  // namespace Time

}  // namespace engine
