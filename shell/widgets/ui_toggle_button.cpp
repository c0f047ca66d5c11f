/*
 * Passes the changes of a toggle control on to a listener, with one message for switching on and
 * another for switching off. Start hooks the control, and onClicked filters each change through
 * the button's own lock and the shared click lock before sending. The delayed MakeClickable opens
 * both locks again.
 */
#include "shell/widgets/ui_toggle_button.h"

#include "engine/core/log.h"
#include "shell/state/global_variables.h"

namespace shell {

UI_ToggleButton::UI_ToggleButton() {
    RegisterHandler("MakeClickable", [this] { MakeClickable(); });
}

void UI_ToggleButton::Start() {
    if (!btnMain)
        btnMain = GetComponent<engine::Toggle>();
    if (btnMain) {
        engine::Ref<UI_ToggleButton> self(this);
        btnMain->onValueChanged.AddListener(
            [self](bool val) {
                if (self)
                    self->onClicked(val);
            },
            this);
    } else {
        engine::Log::Warning("No Toggle component existed yet in the game object : " + name());
    }
    Started();
}

void UI_ToggleButton::AddEventListener(engine::GameObject* newListener,
                                       const std::string& newMessage,
                                       const std::string& newDeselectedMessage) {
    listener = newListener;
    message = newMessage;
    deselectedMessage = newDeselectedMessage;
}

bool UI_ToggleButton::IsOn() const {
    return btnMain && btnMain->isOn();
}

void UI_ToggleButton::ToggleOnOff(bool val) {
    if (btnMain)
        btnMain->SetIsOn(val);
}

void UI_ToggleButton::SetToggleGroup(engine::ToggleGroup* group) {
    if (btnMain)
        btnMain->SetGroup(group);
}

void UI_ToggleButton::SetInteractable(bool val) {
    if (btnMain)
        btnMain->SetInteractable(val);
}

void UI_ToggleButton::MakeClickable() {
    bClickable = true;
    GlobalVariables::canButtonClick = true;
}

void UI_ToggleButton::onClicked(bool val) {
    // A change that is turned down here is not undone: the control keeps its new state and only
    // the message is left out.
    if (!GlobalVariables::canButtonClick || !listener || !bClickable)
        return;
    bClickable = false;
    Invoke("MakeClickable", kClickLockSeconds);
    if (val) {
        listener->SendMessage(message, val, engine::SendMessageOptions::DontRequireReceiver);
        GlobalVariables::canButtonClick = false;
    } else {
        // Switching off closes this toggle's own lock but leaves the shared one open, so another
        // toggle switched on right after it can still deliver its message.
        listener->SendMessage(deselectedMessage, val,
                              engine::SendMessageOptions::DontRequireReceiver);
    }
}

}  // namespace shell
