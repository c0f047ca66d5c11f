#include "shell/boxes/ui_message_box.h"

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"

namespace shell {

UI_MessageBox* UI_MessageBox::instance() {
    return engine::SceneSingleton<UI_MessageBox>::Get("UI_MessageBox");
}

UI_MessageBox* UI_MessageBox::Show(engine::GameObject* newListener, const std::string& strTitle,
                                   const std::string& strDescription, MessageBoxType type, int code,
                                   bool bLocalise) {
    HUDBox::Show();
    engine::Log::Info("Showing Message box");
    listener = newListener;
    returnedCode = code;
    if (txtTitle)
        txtTitle->SetText(strTitle, bLocalise, ELanguage::None, true);
    if (txtDescription)
        txtDescription->SetText(strDescription, bLocalise, ELanguage::None, true);
    if (btnBack)
        btnBack->gameObject()->SetActive(type != MessageBoxType::OK);
    if (btnEnter)
        btnEnter->gameObject()->SetActive(true);
    return this;
}

void UI_MessageBox::onEnter() {
    // One answer per showing: a second press (or the back key in the same frame) after
    // the box has started to hide is not a second answer.
    if (!bActive)
        return;
    HUDBox::onEnter();
    Hide();
    Answer("onMessageBoxOKClicked");
}

void UI_MessageBox::onBack() {
    if (!bActive)
        return;
    Hide();
    Answer("onMessageBoxCancelledClicked");
}

void UI_MessageBox::Answer(const std::string& handler) {
    if (listener)
        listener->SendMessage(handler, returnedCode,
                              engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace shell
