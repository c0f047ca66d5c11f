/*
 * Runs the app's hub menu: it brings the buttons in, turns clicks into screen changes and handles
 * the answers of the message boxes it raises. The constructor registers the handlers under names,
 * and the button listeners, the timed unlock and the cut-scene then reach them through those
 * names, so the strings must agree. Most navigation passes through GoToMenu, which takes this menu
 * down before the next screen is created. On the first showing SetupMenu sets bShowingIntro, and
 * the handlers that test it do nothing until MakeClickable clears it. Plug-in events are
 * subscribed on enable and removed on disable.
 */
#include "shell/screens/my_main_menu.h"

#include "engine/ui/ui_selectable.h"
#include "engine/ui/visible_graphics.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/platform/device.h"
#include "server_core/orvanta_manager.h"
#include "server_core/ov_native_wrapper.h"
#include "shell/boxes/toast_box.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/platform/firebase_manager.h"
#include "shell/platform/permissions_manager.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/state/global_variables.h"
#include "shell/state/player_profile.h"

namespace shell {

// Builds the name-to-method table that the rest of the menu depends on. A method renamed here must
// also be renamed in the strings of Started and in the Invoke call of SetupMenu, since the
// compiler cannot check those.
MyMainMenu::MyMainMenu() {
    const struct {
        const char* name;
        void (MyMainMenu::*handler)();
    } handlers[] = {{"onThreats", &MyMainMenu::onThreats},
                    {"onWarningSigns", &MyMainMenu::onWarningSigns},
                    {"onRiskBehaviors", &MyMainMenu::onRiskBehaviors},
                    {"onImpact", &MyMainMenu::onImpact},
                    {"onReportings", &MyMainMenu::onReportings},
                    {"onNews", &MyMainMenu::onNews},
                    {"onIntroMenu", &MyMainMenu::onIntroMenu},
                    {"onAppreciations", &MyMainMenu::onAppreciations},
                    {"onIntroGame", &MyMainMenu::onIntroGame},
                    {"onSettings", &MyMainMenu::onSettings},
                    {"onQuit", &MyMainMenu::onQuit},
                    {"onVideos", &MyMainMenu::onVideos},
                    {"onAnalytics", &MyMainMenu::onAnalytics},
                    {"MakeClickable", &MyMainMenu::MakeClickable}};
    // The init-capture copies the member pointer into the lambda, which outlives the local table;
    // before C++20 a structured binding cannot be captured by its bare name.
    for (const auto& [name, handler] : handlers)
        RegisterHandler(name, [this, handler = handler] { (this->*handler)(); });
    RegisterHandler("onMessageBoxOKClicked",
                    [this](const engine::Value& code) { onMessageBoxOKClicked(code.AsInt()); });
    RegisterHandler("onMessageBoxCancelledClicked", [this](const engine::Value& code) {
        onMessageBoxCancelledClicked(code.AsInt());
    });
    // The index may arrive as text or as a number. Text goes through atoi, so "3" brings in
    // btnImpact, while text that is no number counts as 0 and brings in btnThreats.
    RegisterHandler("ShowMenuButton", [this](const engine::Value& index) {
        ShowMenuButton(index.Is<std::string>() ? std::atoi(index.AsString().c_str())
                                               : index.AsInt());
    });
}

// The order defines the indexes that ShowMenuButton accepts, so reordering the list changes which
// button a cut-scene step brings in. The entries point at the fields, not at the buttons, and a
// field may be unset; ScaleIn copes with that.
std::vector<engine::Ref<UI_Button>*> MyMainMenu::MenuButtons() {
    return {&btnThreats, &btnWarningSigns, &btnRiskBehaviors, &btnImpact, &btnReportings, &btnNews};
}

void MyMainMenu::Started() {
    Menu::Started();
    const struct {
        engine::Ref<UI_Button>& button;
        const char* handler;
    } buttons[] = {{btnThreats, "onThreats"},
                   {btnWarningSigns, "onWarningSigns"},
                   {btnRiskBehaviors, "onRiskBehaviors"},
                   {btnImpact, "onImpact"},
                   {btnReportings, "onReportings"},
                   {btnNews, "onNews"},
                   {btnIntroMenu, "onIntroMenu"},
                   {btnAppreciations, "onAppreciations"},
                   {btnIntroGame, "onIntroGame"},
                   {btnSettings, "onSettings"},
                   {btnQuit, "onQuit"}};
    // A scene may leave some button fields unset; those are skipped here.
    for (const auto& [button, handler] : buttons)
        if (button)
            button->AddEventListener(gameObject(), handler, "onSelectionChanged");
}

void MyMainMenu::ScaleIn(UI_Button* button) {
    if (!button)
        return;
    // The button was made at scale 0 to wait for this: its press and release scale
    // around its shown size, or a press would shrink it away.
    button->origScale = engine::Vector3::One();
    engine::Tweens::LocalScale(button->gameObject(), engine::Vector3::One(), kButtonScaleSeconds)
        .SetEase(engine::Ease::OutQuart);
}

// The index is checked because it comes from outside the class, by name. With six buttons, 0 to 5
// pass, while -1 or 6 is logged and changes nothing.
void MyMainMenu::ShowMenuButton(int index) {
    const auto buttons = MenuButtons();
    if (index < 0 || index >= static_cast<int>(buttons.size())) {
        engine::Log::Warning("The main menu has no button " + std::to_string(index) +
                             " to bring in");
        return;
    }
    ScaleIn(buttons[index]->get());
}

// Chooses between three cases. On a later showing the buttons scale in at once and nothing is
// locked. On a first showing with a cut-scene the buttons are left for the cut-scene to bring in
// through ShowMenuButton. On a first showing without one they scale in here, as nothing else would
// do it, and the lock still applies.
void MyMainMenu::SetupMenu() {
    Menu::SetupMenu();
    engine::Log::Info("Setting up main menu");
    PlayerProfile::IntroDone(true);
    // A cut-scene of length 0 counts as none; waiting for it would leave the buttons at scale 0.
    const bool hasCutScene = cutSceneMenu && cutSceneMenu->length() > 0;
    if (PlayerProfile::IntroMenuDone() || !hasCutScene) {
        for (engine::Ref<UI_Button>* button : MenuButtons())
            ScaleIn(button->get());
    }
    if (PlayerProfile::IntroMenuDone())
        return;
    // The unlock hangs on this timer and not on the end of the cut-scene, so the lock also ends
    // when there is no cut-scene to play.
    Invoke("MakeClickable", kIntroBlockSeconds);
    bShowingIntro = true;
    if (hasCutScene)
        cutSceneMenu->Play();
    // Set last, because both tests above need the value from before this showing. From here on
    // SetupMenu takes the later-showing path.
    PlayerProfile::IntroMenuDone(true);
}

// Answers true while the lock is on and the control lies within one of the listed buttons.
// btnIntroGame and btnQuit are not in the list, which matches their handlers: neither tests
// bShowingIntro.
bool MyMainMenu::HoldsTaps(const engine::Selectable& control) const {
    if (!bShowingIntro)
        return false;
    for (const engine::Ref<UI_Button>* button :
         {&btnThreats, &btnWarningSigns, &btnRiskBehaviors, &btnImpact, &btnReportings, &btnNews,
          &btnIntroMenu, &btnAppreciations, &btnSettings}) {
        if (*button && engine::IsWithin(control.gameObject(), (*button)->gameObject()))
            return true;
    }
    return false;
}

// The lock is tested before anything is torn down, so a call during the first showing leaves the
// menu as it was. The manager and the analytics are each optional, and the screen event is logged
// after the box has been requested.
void MyMainMenu::GoToMenu(MenuType type) {
    if (bShowingIntro)
        return;
    DestroyMenu();
    if (MainMenuManager* manager = MainMenuManager::instance())
        manager->CreateBox(type);
    if (FirebaseManager* analytics = FirebaseManager::instance())
        analytics->LogScreenEvent(type, "");
}

void MyMainMenu::NotThereYet() {
    engine::Log::Info("This screen is not in this build yet; the main menu stays");
    if (ToastBox* toast = ToastBox::instance())
        toast->Show("ID_NotThereYet", true);
}

void MyMainMenu::onNews() {
    // GoToMenu tests the lock too, but too late for this method: the list would already have been
    // asked to load, or the toast shown.
    if (bShowingIntro)
        return;
    if (!prepareNewsList.get()) {
        NotThereYet();
        return;
    }
    // Runs before GoToMenu so that the reload has been requested by the time the news screen is
    // created.
    prepareNewsList.get()();
    GoToMenu(MenuType::NewsMenu);
}

void MyMainMenu::onIntroGame() {
    DestroyMenu();
    // Set before CreateBox, so that the flag already holds when the intro box is made.
    GlobalVariables::bIntroGameOnly = true;
    if (MainMenuManager* manager = MainMenuManager::instance())
        manager->CreateBox(MenuType::IntroMenu);
}

void MyMainMenu::onSettings() {
    if (bShowingIntro)
        return;
    // Checked while the menu is still up, so a missing settings hook costs the user a toast and
    // not the screen.
    if (!showSettingsBox.get()) {
        NotThereYet();
        return;
    }
    DestroyMenu();
    if (!showSettingsBox.get()()) {
        // No box came up: the user is not left on an empty screen.
        SetupMenu();
    }
}

// Quitting takes two steps: the box carries kQuitCode, and onMessageBoxOKClicked leaves the app
// when that code comes back. Without a box instance nothing happens.
void MyMainMenu::onQuit() {
    if (UI_MessageBox* box = UI_MessageBox::instance()) {
        bMessageBoxShowing = true;
        box->Show(gameObject(), "ID_Warning", "ID_QuitMessage", MessageBoxType::OK_CANCEL,
                  kQuitCode, true);
    }
}

// The code given to Show tells which question was answered: 1 quits, 3 opens the app's settings
// page. An unknown code does nothing but clear the showing flag.
void MyMainMenu::onMessageBoxOKClicked(int returnedCode) {
    switch (returnedCode) {
        case kAppSettingsCode:
            Orvanta::OV_NativeWrapper::GotoAppSettings();
            break;
        case kSocialLoginCode:
            Orvanta::Orvanta::LoginWithFacebook();
            break;
        case kQuitCode:
            engine::Device::Quit();
            break;
        default:
            break;
    }
    bMessageBoxShowing = false;
}

void MyMainMenu::onMessageBoxCancelledClicked(int) {
    bMessageBoxShowing = false;
}

// The guard keeps a repeated enable from adding the handlers twice, which would also overwrite the
// ids needed to remove the first set. Each handler tests its reference to the menu before calling
// into it.
void MyMainMenu::OnScriptEnable() {
    if (subscribed_)
        return;
    subscribed_ = true;
    engine::Ref<MyMainMenu> self(this);
    registeredId_ = Orvanta::OV_Events::onUserRegistered.Add([self](const bool& value) {
        if (self)
            self->onUserRegistered(value);
    });
    authorisedId_ = Orvanta::OV_Events::onUserAuthorised.Add([self](const bool& value) {
        if (self)
            self->onUserAuthorised(value);
    });
    permissionId_ = Orvanta::OV_Events::AddAndroidPermissionCallback(
        [self](const Orvanta::OV_Events::PermissionResults& results) {
            if (self)
                self->OnAndroidPermissionCallback(results);
        });
}

void MyMainMenu::OnScriptDisable() {
    if (!subscribed_)
        return;
    subscribed_ = false;
    Orvanta::OV_Events::onUserRegistered.Remove(registeredId_);
    Orvanta::OV_Events::onUserAuthorised.Remove(authorisedId_);
    Orvanta::OV_Events::RemoveAndroidPermissionCallback(permissionId_);
}

// One answer with NeverAskAgain is enough: of two results where just the second has it, the box
// still appears. A plain denial is logged and goes no further. Pressing OK returns
// kAppSettingsCode to onMessageBoxOKClicked.
void MyMainMenu::OnAndroidPermissionCallback(const Orvanta::OV_Events::PermissionResults& results) {
    engine::Log::Info(PermissionAnswerLogText(results));
    bool deniedForGood = false;
    for (const auto& result : results)
        deniedForGood = deniedForGood || result.NeverAskAgain;
    if (!deniedForGood)
        return;
    if (UI_MessageBox* box = UI_MessageBox::instance()) {
        bMessageBoxShowing = true;
        box->Show(gameObject(), "Warning!",
                  "You denied the permission before. Do you want to enable the permission from "
                  "your app settings?",
                  MessageBoxType::OK_CANCEL, kAppSettingsCode, false);
    }
}

}  // namespace shell
