#include "shell/boxes/box_status.h"

#include "engine/scene/scene_singleton.h"

namespace shell {

Box_Status* Box_Status::instance() {
    return engine::SceneSingleton<Box_Status>::Get("Box_Status");
}

void Box_Status::Show(const std::string& strStatus) {
    if (txtStatus)
        txtStatus->SetText(strStatus, false, ELanguage::None, true);
    Show();
    HideItselfAfter(kShowSeconds);
}

}  // namespace shell
