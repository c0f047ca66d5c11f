/*
 * Holds independent components that share no state with one another. Some act from Start, such as
 * the reparenting and the layer rule, while the billboard, the rotator and the screenshot key work
 * in Update.
 */
#include "shell/util/scene_components.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/world_space.h"
#include "engine/ui/input.h"

namespace shell {

void ManagedResources::Start() {
    engine::DontDestroyOnLoad(gameObject());
}

void ParentChanger::Start() {
    if (!mainParent)
        return;
    // Keep this order: the old parent is read before the move replaces it, and destroyed only once
    // this object has left it.
    engine::GameObject* oldParent = gameObject()->parent();
    gameObject()->SetParent(mainParent.get());
    if (oldParent)
        engine::Destroy(oldParent);
}

AutoDestruct::AutoDestruct() {
    // The name must match the one passed to Invoke in Start; registering in the constructor has
    // the handler ready by then.
    RegisterHandler("DestroySelf", [this] { engine::Destroy(gameObject()); });
}

void AutoDestruct::Start() {
    Invoke("DestroySelf", DestructTime);
}

void CameraFacingBillboard::Start() {
    if (engine::Engine::HasCurrent())
        camera3D = engine::Engine::Current().scene().FindWithTag("3DCamera");
}

void CameraFacingBillboard::Update() {
    // Stays empty when Start found no camera, and the object then keeps its rotation.
    if (!camera3D)
        return;
    engine::GameObject& self = *gameObject();
    engine::LookAt(self, self.WorldPosition() + engine::Forward(*camera3D), engine::Up(*camera3D));
}

void CollisionManager::Start() {
    engine::Physics::IgnoreLayerCollision(kLayerA, kLayerB, true);
}

void MyRotator::Update() {
    // At 10 degrees a second, a 0.02 s frame gives a step of 0.2 degrees.
    const float step = rotSpeed * engine::Time::deltaTime();
    engine::Rotate(*gameObject(),
                   {bRotateX ? step : 0.0f, bRotateY ? step : 0.0f, bRotateZ ? step : 0.0f});
}

void HiResScreenShots::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::K))
        return;
    engine::Log::Warning("No screenshot of " + std::to_string(resWidth) + " x " +
                         std::to_string(resHeight) +
                         " was taken: this build cannot capture a camera");
}

OV_ResourcesManager* OV_ResourcesManager::instance() {
    return engine::SceneSingleton<OV_ResourcesManager>::Get("OV_ResourcesManager");
}

}  // namespace shell
