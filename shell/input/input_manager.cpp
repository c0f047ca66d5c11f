#include "shell/input/input_manager.h"

#include <vector>

#include "engine/core/event_bus.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_singleton.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"

namespace shell {

InputManager* InputManager::instance() {
    return engine::SceneSingleton<InputManager>::Get("InputManager");
}

void InputManager::Awake() {
    TakeCullingMask(cam3D);
    layerBitMask2D = engine::LayerMask::NameToLayer("UI");
}

engine::Vector3 InputManager::WorldPoint(engine::Vector2 screenPoint) const {
    return WorldPointThrough(cam3D, screenPoint);
}

bool InputManager::OverUI(engine::Vector2 screenPoint) {
    for (const engine::RaycastResult& hit :
         engine::EventSystem::current().RaycastAll(screenPoint)) {
        if (hit.gameObject && hit.tag() == "UI")
            return true;
    }
    return false;
}

void InputManager::Update() {
    // A copy: a listener may act on the input while the frame's touches are walked.
    const std::vector<engine::Touch> touches = engine::Input::touches();
    bool beginsDone = false;
    for (const engine::Touch& touch : touches) {
        switch (touch.phase) {
            case engine::TouchPhase::Ended:
                engine::EventBus::Broadcast<TouchInfo>(
                    kCancelledOnScreen, {nullptr, WorldPoint(touch.position), touch.fingerId});
                break;
            case engine::TouchPhase::Canceled:
                engine::EventBus::Broadcast<TouchInfo>(kCancelledOnScreen,
                                                       {nullptr, WorldPoint(touch.position), 0});
                break;
            case engine::TouchPhase::Began:
                if (beginsDone)
                    break;
                if (OverUI(touch.position)) {
                    beginsDone = true;
                    break;
                }
                engine::EventBus::Broadcast<TouchInfo>(
                    kClickOnEmptyArea,
                    {nullptr, {touch.position.x, touch.position.y, 0}, touch.fingerId});
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

void InputManager::CheckMouseInput() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const TouchInfo info{nullptr, {pointer.x, pointer.y, 0}, 0};
    if (engine::Input::GetMouseButtonUp(1))
        engine::EventBus::Broadcast<TouchInfo>(kClickedOnScreen, info);
    if (engine::Input::GetMouseButtonDown(0)) {
        const size_t under = engine::EventSystem::current().RaycastAll(pointer).size();
        engine::EventBus::Broadcast<TouchInfo>(under > 1 ? kClickedOnScreen : kClickOnEmptyArea,
                                               info);
    }
}

}  // namespace shell
