/*
 * Shows a short message and schedules its hiding; without a text component the box still appears,
 * its text untouched.
 */
#include "shell/toast_box.h"

#include "engine/scene_singleton.h"

namespace shell {

ToastBox* ToastBox::instance() {
    return engine::SceneSingleton<ToastBox>::Get("ToastBox");
}

void ToastBox::Show(const std::string& strText, bool bLocalise) {
    if (txtMessage)
        txtMessage->SetText(strText, bLocalise, ELanguage::None, true);
    Show();
    Invoke("Hide", kShowSeconds);
}

}  // namespace shell
