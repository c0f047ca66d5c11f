/*
 * Registers its actions under names in the constructor, and Started ties three of the buttons to
 * those names. A reset takes two steps: onReset raises a prompt carrying kResetCode, and
 * onMessageBoxOKClicked clears the progress once that code comes back. Progress lives in
 * PlayerProfile and the language in Localisation, so Show reads the language anew and the box
 * keeps no copy.
 */
#include "lessons/settings_box.h"

#include "engine/platform/device.h"
#include "engine/scene/scene_singleton.h"
#include "server_core/ov_config.h"
#include "shell/boxes/toast_box.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/state/localisation.h"
#include "shell/state/player_profile.h"

namespace lessons {

using namespace shell;

SettingsBox::SettingsBox() {
    // The names are plain strings matched at run time, so the ones passed to WireButton in Started
    // must be spelled exactly as here.
    RegisterHandler("onReset", [this] { onReset(); });
    RegisterHandler("onPrivacyPolicy", [this] { onPrivacyPolicy(); });
    RegisterHandler("onLikeOnFacebook", [this] { onLikeOnFacebook(); });
    RegisterHandler("onMyanmar", [this] { onMyanmar(); });
    RegisterHandler("onEnglish", [this] { onEnglish(); });
    RegisterHandler("onMessageBoxOKClicked",
                    [this](const engine::Value& code) { onMessageBoxOKClicked(code.AsInt()); });
    // Cancel has nothing to undo, since no flag changes before OK.
    RegisterHandler("onMessageBoxCancelledClicked", [] {});
}

SettingsBox* SettingsBox::instance() {
    return engine::SceneSingleton<SettingsBox>::Get("SettingsBox");
}

void SettingsBox::Started() {
    HUDBox::Started();
    WireButton(btnReset, "onReset");
    WireButton(btnPrivacyPolicy, "onPrivacyPolicy");
    WireButton(btnLikeOnFacebook, "onLikeOnFacebook");
}

void SettingsBox::Show() {
    HUDBox::Show();
    // The device id is literal text, so it is neither looked up as a text id nor given Myanmar
    // digits.
    if (txtDeviceID)
        txtDeviceID->SetText(Orvanta::OV_Config::DeviceID(), false, ELanguage::None, false);
    // The toggles show the language in force, without acting as a tap would.
    const Localisation* localisation = Localisation::instance();
    // Without a Localisation this is false, so the English toggle shows as on; the two toggles
    // below take opposite values.
    const bool myanmar = localisation && localisation->Language() == ELanguage::Myanmar;
    if (btnMyanmar && btnMyanmar->btnMain)
        btnMyanmar->btnMain->SetIsOnWithoutNotify(myanmar);
    if (btnEnglish && btnEnglish->btnMain)
        btnEnglish->btnMain->SetIsOnWithoutNotify(!myanmar);
}

void SettingsBox::onBack() {
    HUDBox::onBack();
    if (MainMenuManager* manager = MainMenuManager::instance())
        manager->CreateBox(MenuType::MainMenu);
}

void SettingsBox::onReset() {
    // The prompt is given this object to report to, and the answer comes after the box has already
    // gone back to the main menu. Without a message box nothing is asked and nothing is reset, but
    // the box still closes.
    if (UI_MessageBox* box = UI_MessageBox::instance())
        box->Show(gameObject(), "ID_Confirm", "ID_ConfirmReset", MessageBoxType::OK_CANCEL,
                  kResetCode, true);
    onBack();
}

void SettingsBox::onMessageBoxOKClicked(int returnedCode) {
    // The code tells which question was answered: 2 goes on to the reset, while another value,
    // such as 1, leaves the progress alone.
    if (returnedCode != kResetCode)
        return;
    ResetProgress();
    // The main menu stays; the intro and the registration come at the next start, which
    // the toast says.
    if (ToastBox* toast = ToastBox::instance())
        toast->Show(kResetDoneText, true);
}

// Works on PlayerProfile alone, so it needs no box instance. A new lesson flag has to be added to
// this list to be part of a reset.
void SettingsBox::ResetProgress() {
    PlayerProfile::IntroMenuDone(false);
    PlayerProfile::ThreatsMenuDone(false);
    PlayerProfile::WarningSignsMenuDone(false);
    PlayerProfile::RiskBehavioursMenuDone(false);
    PlayerProfile::ImpactsMenuDone(false);
    PlayerProfile::ReportingsMenuDone(false);
    PlayerProfile::IntroDone(false);
    PlayerProfile::NeedSync(false);
    PlayerProfile::UserRegistered(false);
}

void SettingsBox::onPrivacyPolicy() {
    engine::Device::OpenURL(strPrivacyPolicyURL);
}

void SettingsBox::onLikeOnFacebook() {
    // The fb scheme is opened by an installed app, not as a web page, and takes the page id.
    engine::Device::OpenURL("fb://page/" + strFacebookPageID);
}

void SettingsBox::onMyanmar() {
    if (Localisation* localisation = Localisation::instance())
        localisation->ChangeLanguage(ELanguage::Myanmar);
}

void SettingsBox::onEnglish() {
    if (Localisation* localisation = Localisation::instance())
        localisation->ChangeLanguage(ELanguage::English);
}

}  // namespace lessons
