#include "shell/input/input_manager_3d.h"

#include <vector>

#include "engine/core/event_bus.h"
#include "engine/scene/scene_singleton.h"
#include "engine/ui/input.h"

namespace shell {

namespace {

void Send(engine::GameObject* object, const char* method, const engine::Value& argument = {}) {
    if (object)
        object->SendMessage(method, argument, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

InputManager3D* InputManager3D::instance() {
    return engine::SceneSingleton<InputManager3D>::Get("InputManager3D");
}

void InputManager3D::Awake() {
    if (engine::Engine::HasCurrent()) {
        if (engine::GameObject* ui = engine::Engine::Current().scene().FindWithTag("Camera_UI"))
            cam2D = ui->GetComponent<engine::Camera>();
    }
    TakeCullingMask(cam);
}

engine::Vector3 InputManager3D::WorldPoint(engine::Vector2 screenPoint) const {
    return WorldPointThrough(cam, screenPoint);
}

engine::GameObject* InputManager3D::HitObject(engine::Vector2 screenPoint,
                                              float maxDistance) const {
    if (!cam)
        return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(screenPoint), hit, maxDistance,
                                  layerBitMask))
        return nullptr;
    return hit.gameObject();
}

void InputManager3D::ExitHeld() {
    engine::GameObject* held = lastTouchedObj.get();
    lastTouchedObj.Reset();
    Send(held, kExitOnObject3D);
}

void InputManager3D::Follow(engine::GameObject* hit, const TouchInfo3D& info) {
    if (!hit) {
        ExitHeld();
        return;
    }
    if (lastTouchedObj && lastTouchedObj.get() != hit)
        ExitHeld();
    lastTouchedObj = hit;
    Send(hit, kHoldOnObject3D, engine::Value::Record(info));
}

void InputManager3D::Update() {
    if (engine::Input::touchCount() == 0)
        return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    curTouchPos_ = WorldPoint(touch.position);
    Follow(HitObject(touch.position, cam ? cam->farClipPlane : 0),
           {nullptr, curTouchPos_, touch.fingerId});

    switch (touch.phase) {
        case engine::TouchPhase::Began: {
            engine::GameObject* hit = HitObject(touch.position, cam ? cam->farClipPlane : 0);
            curTouchPos_ = WorldPoint(touch.position);
            const TouchInfo3D info{nullptr, curTouchPos_, touch.fingerId};
            Send(hit, kClickedOnObject3D, engine::Value::Record(info));
            engine::EventBus::Broadcast<TouchInfo3D>(kClickedOnScreen3D, info);
            return;
        }
        case engine::TouchPhase::Moved:
            engine::EventBus::Broadcast<float, float>(kMovedOnArea3D, touch.deltaPosition.x,
                                                      touch.deltaPosition.y);
            break;
        case engine::TouchPhase::Stationary:
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: {
            const int index = touch.phase == engine::TouchPhase::Canceled ? 0 : touch.fingerId;
            engine::EventBus::Broadcast<TouchInfo3D>(kCancelledOnScreen3D,
                                                     {nullptr, WorldPoint(touch.position), index});
            ExitHeld();
            break;
        }
    }
}

void InputManager3D::CheckMouseInput() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const engine::Vector3 world = WorldPoint(pointer);
    engine::GameObject* hit = HitObject(pointer, kMouseRayLength);
    const TouchInfo3D info{nullptr, world, 0};
    if (engine::Input::GetMouseButtonUp(1))
        engine::EventBus::Broadcast<TouchInfo3D>(kRightClickedOnScreen3D, info);
    if (engine::Input::GetMouseButtonDown(0))
        Send(hit, kClickedOnObject3D, engine::Value::Record(info));
    if (engine::Input::GetMouseButton(0)) {
        Follow(hit, info);
        engine::EventBus::Broadcast<TouchInfo3D>(kHoldOnScreen3D, info);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        engine::EventBus::Broadcast<TouchInfo3D>(kCancelledOnScreen3D, info);
        ExitHeld();
    }
}

}  // namespace shell
