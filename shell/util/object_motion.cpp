/*
 * Both components set their object's rotation anew in Update, one from a camera looked up once at
 * start, the other by a step scaled to the frame time.
 */
#include "shell/util/object_motion.h"

#include "engine/core/engine.h"
#include "engine/scene/world_space.h"

namespace shell {

void CameraFacingBillboard::Start() {
    if (engine::Engine::HasCurrent())
        camera3D = engine::Engine::Current().scene().FindWithTag("3DCamera");
}

void CameraFacingBillboard::Update() {
    if (!camera3D)
        return;
    engine::GameObject& self = *gameObject();
    // The target lies ahead of the object itself, so it turns parallel to the camera's view.
    engine::LookAt(self, self.WorldPosition() + engine::Forward(*camera3D), engine::Up(*camera3D));
}

void MyRotator::Update() {
    const float step = rotSpeed * engine::Time::deltaTime();
    engine::Rotate(*gameObject(),
                   {bRotateX ? step : 0.0f, bRotateY ? step : 0.0f, bRotateZ ? step : 0.0f});
}

}  // namespace shell
