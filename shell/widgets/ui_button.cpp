/*
 * Turns the clicks of a button control into messages to a listener, with press scaling, sounds and
 * a lock against repeated clicks. Awaked finds the controls, hooks the click and records the
 * resting scale and icon colour that later calls return to. A click passes only while both the
 * button's own bCanClick and the shared GlobalVariables::canButtonClick are true; it then closes
 * both, and the delayed SetClickable opens them again.
 */
#include "shell/widgets/ui_button.h"

#include "engine/core/tween.h"
#include "shell/media/sound_manager.h"
#include "shell/state/global_variables.h"

namespace shell {

UI_Button::UI_Button() {
    RegisterHandler("SetClickable", [this] { SetClickable(); });
}

namespace {

void PlaySound(const engine::AudioClipRef& clip) {
    if (!clip)
        return;
    if (SoundManager* sound = SoundManager::instance())
        sound->PlayAudioClip(clip, engine::Vector3{}, 1.0f);
}

}  // namespace

void UI_Button::FindControls() {
    if (!btnMain)
        btnMain = GetComponent<engine::Button>();
    if (!uiToggle)
        uiToggle = GetComponent<engine::Toggle>();
}

bool UI_Button::IsToggleOn() {
    FindControls();
    return false;
}

void UI_Button::SetToggle(bool) {
    FindControls();
}

void UI_Button::Awaked() {
    FindControls();
    if (btnMain) {
        engine::Ref<UI_Button> self(this);
        btnMain->onClick.AddListener(
            [self] {
                if (self)
                    self->onClicked();
            },
            this);
    }
    if (icon)
        origIconColor = icon->color;
    // Every scale change starts from this stored value, not from the current one, so repeated
    // presses don't add up: a button at 2 grows to 2.1 and goes back to 2.
    origScale = transform().localScale;
}

void UI_Button::OnEnable() {
    FontSelector::OnEnable();
    bCanClick = false;
    Invoke("SetClickable", kEnableLockSeconds);
}

void UI_Button::AddEventListener(engine::GameObject* newListener, const std::string& newMessage,
                                 const std::string& newPopupMessage) {
    // Runs on each registration, so a subclass that overrides Started has it called again whenever
    // the listener is changed.
    Started();
    listener = newListener;
    message = newMessage;
    popupMessage = newPopupMessage;
}

void UI_Button::SetInteractable(bool val) {
    FindControls();
    if (btnMain)
        btnMain->SetInteractable(val);
}

void UI_Button::SetButtonColor(engine::Color color) {
    FindControls();
    if (!btnMain)
        return;
    if (auto* graphic = btnMain->targetGraphic.get())
        graphic->color = color;
}

void UI_Button::SetIconColor(engine::Color color) {
    if (icon)
        icon->color = color;
}

void UI_Button::ResetIconColor() {
    if (icon)
        icon->color = origIconColor;
}

bool UI_Button::HoldsTaps(const engine::Selectable& control) const {
    // The address comparison limits the hold to this button's own control; the lock test is the
    // same one onClicked makes, and the two must stay in step.
    return &control == btnMain.get() && (!bCanClick || !GlobalVariables::canButtonClick);
}

void UI_Button::SetClickable() {
    bCanClick = true;
    GlobalVariables::canButtonClick = true;
}

void UI_Button::onClicked() {
    // A click during either lock is dropped, not queued: no sound plays and the listener hears
    // nothing.
    if (!bCanClick || !GlobalVariables::canButtonClick)
        return;
    PlaySound(audioClicked);
    if (listener)
        listener->SendMessage(message, btnIndex, engine::SendMessageOptions::DontRequireReceiver);
    if (bScaleOnClicked)
        ScaleTo(origScale);
    // The locks close after the message is sent, so the handler itself still runs with both open.
    // They reopen together 0.6 s later.
    bCanClick = false;
    GlobalVariables::canButtonClick = false;
    Invoke("SetClickable", kClickLockSeconds);
}

void UI_Button::OnPointerDown(const engine::PointerEventData&) {
    PlaySound(audioHover);
    if (bScaleOnClicked)
        ScaleTo(origScale * kPressScale);
}

void UI_Button::OnPointerExit(const engine::PointerEventData&) {
    if (bScaleOnClicked)
        ScaleTo(origScale);
}

void UI_Button::ScaleTo(engine::Vector3 scale) {
    engine::Tweens::LocalScale(gameObject(), scale, 0.1);
}

}  // namespace shell
