/*
 * Connects the login and reward components to the server client's flag events and turns what they
 * hear into message boxes and busy indicator changes. FacebookManager and Box_FBLogin join their
 * events when enabled and leave them when disabled, through FlagEventJoin members. The request
 * callbacks report through ShowMessage or take the busy indicator down. Boxes and the indicator
 * are looked up at each use and skipped when the accessor yields null.
 */
#include "shell/boxes/social_boxes.h"

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"
#include "server_core/orvanta_manager.h"
#include "server_core/ov_events.h"
#include "server_services/ov_user.h"
#include "shell/boxes/busy_indicator_box.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/state/global_variables.h"
#include "shell/state/localisation.h"

namespace shell {

void FlagEventJoin::Join(Orvanta::OV_Event<bool>& event, std::function<void(bool)> callback) {
    // Leaving comes first because it needs the old event_ and id_, which the next lines overwrite.
    // One join therefore holds at most one registration, and joining again does not make the
    // callback run twice.
    Leave();
    // Only the address is kept, so the event has to outlive this join or be left before it goes.
    event_ = &event;
    id_ = event.Add([callback = std::move(callback)](const bool& val) { callback(val); });
}

void FlagEventJoin::Leave() {
    if (event_)
        event_->Remove(id_);
    // Clearing the pointer makes a second Leave do nothing, as when OnDisable has left already and
    // the destructor calls it again.
    event_ = nullptr;
}

void HideBusyIndicator() {
    if (BusyIndicatorBox* busy = BusyIndicatorBox::instance())
        busy->Hide();
}

namespace {

// The message box with `listener`; a scene without one is logged (by the accessor) and
// nothing shows.
void ShowMessage(engine::GameObject* listener, const std::string& title, const std::string& text,
                 int code, bool localise) {
    if (UI_MessageBox* box = UI_MessageBox::instance())
        box->Show(listener, title, text, MessageBoxType::OK, code, localise);
}

std::string Localised(const std::string& textId) {
    Localisation* localisation = Localisation::instance();
    // Without a Localisation the user sees the bare text id instead of an empty text.
    return localisation ? localisation->GetText(textId) : textId;
}

// Every "{0}" of `text` replaced by `value`, nothing else read as a format.
std::string ReplaceArgument(std::string text, const std::string& value) {
    const std::string mark = "{0}";
    for (size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

FacebookManager* FacebookManager::instance() {
    // The name passed here is "MenuManager", not the class name as with the boxes below.
    return engine::SceneSingleton<FacebookManager>::Get("MenuManager");
}

void FacebookManager::OnEnable() {
    // The callbacks hold a Ref and test it before each call, rather than capturing a bare this.
    engine::Ref<FacebookManager> self(this);
    userRegistered_.Join(Orvanta::OV_Events::onUserRegistered, [self](bool val) {
        if (self)
            self->onUserRegistered(val);
    });
    coinsRewarded_.Join(Orvanta::OV_AdsEvents::onCoinsRewarded, [self](bool val) {
        if (self)
            self->onCoinsRewarded(val);
    });
}

void FacebookManager::OnDisable() {
    userRegistered_.Leave();
    coinsRewarded_.Leave();
}

void FacebookManager::onCoinsRewarded(bool) {
    // The coins have to go into the translated text, so the lookup happens here and the message
    // box gets finished strings with localise off. A text of "{0} coins" becomes "50 coins".
    const std::string text =
        ReplaceArgument(Localised("ID_Reward_Video"), std::to_string(kRewardCoins));
    ShowMessage(gameObject(), Localised("ID_Successful"), text, 1, false);
}

bool FacebookManager::callbackUpdateCreditsFBShare(const Orvanta::Request& request) {
    // The pointer is tested first, so the error is read only from a request that exists. Here the
    // ids go to the message box untranslated, with localise on, and the box looks them up.
    if (request && !request->error.empty()) {
        ShowMessage(gameObject(), "ID_Error", "ID_ConnectionError", 1, true);
        return false;
    }
    HideBusyIndicator();
    // The server's reply body is never shown: the user reads a text of our own.
    ShowMessage(gameObject(), "ID_Successful", "", 0, true);
    return false;
}

bool FacebookManager::callbackUpdateCreditsFBInvite(const Orvanta::Request& request) {
    if (request && !request->error.empty())
        ShowMessage(gameObject(), "ID_Error", "ID_ConnectionError", 1, true);
    return false;
}

// The request is ignored, so the indicator goes down whether the update succeeded or failed.
bool FacebookManager::callBackUpdateCredits(const Orvanta::Request&) {
    HideBusyIndicator();
    return false;
}

Box_FBLogin::Box_FBLogin() {
    bHideOnStart = true;
    RegisterHandler("onFBLogin", [this] { onFBLogin(); });
}

Box_FBLogin* Box_FBLogin::instance() {
    return engine::SceneSingleton<Box_FBLogin>::Get("Box_FBLogin");
}

void Box_FBLogin::Started() {
    if (btnFBLogin)
        btnFBLogin->AddEventListener(gameObject(), "onFBLogin", "onSelectionChanged");
}

void Box_FBLogin::OnScriptEnable() {
    // The base call keeps the box listening for the end of a 3D touch; an override without it
    // would lose that subscription. OnScriptDisable mirrors it.
    HUDBox::OnScriptEnable();
    engine::Ref<Box_FBLogin> self(this);
    userRegistered_.Join(Orvanta::OV_Events::onUserRegistered, [self](bool val) {
        if (self)
            self->onUserRegistered(val);
    });
    cancelledLogin_.Join(Orvanta::OV_Events::onCancelledLogin, [self](bool val) {
        if (self)
            self->onCancelledLogin(val);
    });
}

void Box_FBLogin::OnScriptDisable() {
    HUDBox::OnScriptDisable();
    userRegistered_.Leave();
    cancelledLogin_.Leave();
}

void Box_FBLogin::onFBLogin() {
    if (Orvanta::OV_User::LoggedIn())
        return;
    Hide();
    // The indicator goes up before the login starts, so a handler that runs during the login call
    // finds it showing and can hide it.
    if (BusyIndicatorBox* busy = BusyIndicatorBox::instance())
        busy->Show();
    Orvanta::Orvanta::LoginWithFacebook();
}

void Box_FBLogin::onUserRegistered(bool) {
    // The flag that came with the event is not passed on; the refresh is fired with true in either
    // case.
    Orvanta::OV_Events::FirePlayerRefreshEvent(true);
    HideBusyIndicator();
}

void Box_FBLogin::onCancelledLogin(bool) {
    HideBusyIndicator();
}

Box_SSOLogin* Box_SSOLogin::instance() {
    return engine::SceneSingleton<Box_SSOLogin>::Get("Box_SSOLogin");
}

Box_SSOLogin::Box_SSOLogin() {
    bHideOnStart = true;
}

void Box_SSOLogin::Started() {
    if (!GlobalVariables::bAuthorised)
        engine::Log::Info("Authenticating device");
}

// The outcome of the logout is not looked at: the indicator is hidden after a failed request too.
bool Box_SSOLogin::callbackLogout(const Orvanta::Request&) {
    HideBusyIndicator();
    return false;
}

UI_LoginWithFacebookBox::UI_LoginWithFacebookBox() {
    // The name must match the one Started passes to the login button.
    RegisterHandler("onFacebookLogin", [this] { onFacebookLogin(); });
}

UI_LoginWithFacebookBox* UI_LoginWithFacebookBox::instance() {
    return engine::SceneSingleton<UI_LoginWithFacebookBox>::Get("UI_LoginWithFacebookBox");
}

void UI_LoginWithFacebookBox::Started() {
    HUDBox::Started();
    if (btnLogin)
        btnLogin->AddEventListener(gameObject(), "onFacebookLogin", "onSelectionChanged");
}

// Closes the box and the indicator whatever the flag says.
void UI_LoginWithFacebookBox::OnFacebookLoggedIn(bool) {
    HideBusyIndicator();
    Hide();
}

}  // namespace shell
