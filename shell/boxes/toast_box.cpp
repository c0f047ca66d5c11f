#include "shell/boxes/toast_box.h"

#include "engine/platform/json_file.h"
#include "engine/scene/scene_singleton.h"

namespace shell {

ToastBox* ToastBox::instance() {
    return engine::SceneSingleton<ToastBox>::Get("ToastBox");
}

void ToastBox::Update() {
    HUDBox::Update();
    // The stores read their files on first use, often before any box exists; the first
    // toast box that runs takes the notice, so it is told once.
    if (engine::TakeDamagedFileNotice())
        Show(kDamagedFileText, true);
}

void ToastBox::Show(const std::string& strText, bool bLocalise) {
    if (txtMessage)
        txtMessage->SetText(strText, bLocalise, ELanguage::None, true);
    Show();
    HideItselfAfter(kShowSeconds);
}

}  // namespace shell
