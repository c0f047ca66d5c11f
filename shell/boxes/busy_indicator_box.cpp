#include "shell/boxes/busy_indicator_box.h"

#include "engine/core/event_bus.h"
#include "engine/scene/scene_singleton.h"

namespace shell {

void UI_BusyIndicator::Initialise(const std::string& strTitle) {
    if (txtTitle)
        txtTitle->SetText(strTitle, false, ELanguage::None, true);
}

void UI_BusyIndicator::Show() {
    HUDBox::Show();
    elapsedTime = 0;
}

void UI_BusyIndicator::Update() {
    HUDBox::Update();
    if (!Step())
        SetEnabled(false);
}

BusyIndicatorBox* BusyIndicatorBox::instance() {
    return engine::SceneSingleton<BusyIndicatorBox>::Get("BusyIndicatorBox");
}

void BusyIndicatorBox::Show() {
    UI_BusyIndicator::Show();
    HideItselfAfter(kSelfHideSeconds);
}

void BusyIndicatorBox::Show(const std::string& idStatus, bool bLocalise) {
    Show();
    if (txtStatus)
        txtStatus->SetText(idStatus, bLocalise, ELanguage::None, true);
}

void BusyIndicatorBox::Hide(float delay) {
    StartCoroutine(HideAfter(delay));
}

engine::Routine BusyIndicatorBox::HideAfter(float delay) {
    co_await engine::Wait(delay);
    HUDBox::Hide();
}

void BusyIndicatorBox::onBack() {
    HUDBox::Hide();
    engine::EventBus::Broadcast("BusyindicatorHide", true);
}

}  // namespace shell
