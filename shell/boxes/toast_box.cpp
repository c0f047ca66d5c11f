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
    switch (engine::TakeDamagedFileNotice()) {
        case engine::DamagedFileNotice::None:
            break;
        case engine::DamagedFileNotice::StartedFromLastGood:
            Show(kRestoredFileText, true);
            break;
        case engine::DamagedFileNotice::StartedEmpty:
            Show(kDamagedFileText, true);
            break;
    }
}

void ToastBox::Show(const std::string& strText, bool bLocalise) {
    if (txtMessage)
        txtMessage->SetText(strText, bLocalise, ELanguage::None, true);
    Show();
    HideItselfAfter(kShowSeconds);
}

}  // namespace shell
