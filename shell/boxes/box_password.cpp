#include "shell/boxes/box_password.h"

#include "engine/scene/scene_singleton.h"

namespace shell {

Box_Password::Box_Password() {
    RegisterHandler("onSubmit", [this] { onSubmit(); });
}

Box_Password* Box_Password::instance() {
    return engine::SceneSingleton<Box_Password>::Get("Box_Password");
}

void Box_Password::Started() {
    if (btnSubmit)
        btnSubmit->AddEventListener(gameObject(), "onSubmit", "onSelectionChanged");
}

}  // namespace shell
