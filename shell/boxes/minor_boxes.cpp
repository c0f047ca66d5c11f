/*
 * Implements the small popup boxes on top of HUDBox's show and hide. Boxes with buttons of their
 * own register handlers by name in the constructor and pass the same names to the buttons in
 * Started. The rest is what a box does when shown or entered: set a text, switch on a language
 * toggle, write a log line or open the store link. The boxes keep no shared state here; each is
 * reached through its scene singleton accessor.
 */
#include "shell/boxes/minor_boxes.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_singleton.h"
#include "shell/platform/config_links.h"
#include "shell/state/localisation.h"
#include "shell/state/player_profile.h"

namespace shell {

namespace {

void OpenStoreLink() {
    const std::string link = Config_Links::GetStoreLink();
    if (!link.empty())
        engine::Device::OpenURL(link);
}

std::string Replace(std::string text, const std::string& marker, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the marker is not
    // expanded again and the loop ends. Replace("Hi {0}", "{0}", "{0}!") gives "Hi {0}!".
    for (size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}

}  // namespace

Box_Status* Box_Status::instance() {
    return engine::SceneSingleton<Box_Status>::Get("Box_Status");
}

void Box_Status::Show(const std::string& strStatus) {
    if (txtStatus)
        txtStatus->SetText(strStatus, false, ELanguage::None, true);
    Show();
    // kShowSeconds is this class's own 2.0, which hides the 0.3 s fade time of the same name in
    // HUDBox.
    Invoke("Hide", kShowSeconds);
}

Box_Nickname::Box_Nickname() {
    // These strings must stay equal to the ones Started gives the two toggles, since a press is
    // matched to its handler by name.
    RegisterHandler("onMyanmar", [this] { onMyanmar(); });
    RegisterHandler("onEnglish", [this] { onEnglish(); });
}

Box_Nickname* Box_Nickname::instance() {
    return engine::SceneSingleton<Box_Nickname>::Get("Box_Nickname");
}

void Box_Nickname::Started() {
    if (btnMyanmar)
        btnMyanmar->AddEventListener(gameObject(), "onMyanmar", "");
    if (btnEnglish)
        btnEnglish->AddEventListener(gameObject(), "onEnglish", "");
}

void Box_Nickname::Show() {
    HUDBox::Show();
    // The stored language is read again at each showing and compared by exact spelling; a value
    // other than these two leaves both toggles as they were.
    const std::string language = PlayerProfile::Language();
    if (btnMyanmar && language == "Myanmar")
        btnMyanmar->ToggleOnOff(true);
    if (btnEnglish && language == "English")
        btnEnglish->ToggleOnOff(true);
}

void Box_Nickname::onMyanmar() {
    if (Localisation* localisation = Localisation::instance())
        localisation->ChangeLanguage(ELanguage::Myanmar);
}

void Box_Nickname::onEnglish() {
    if (Localisation* localisation = Localisation::instance())
        localisation->ChangeLanguage(ELanguage::English);
}

void Box_Nickname::onEnter() {
    const std::string nickname = inputFieldNickname ? inputFieldNickname->Text() : "";
    Localisation* localisation = Localisation::instance();
    // Without a Localisation the id itself serves as the format. It has no "{0}", so the logged
    // line then carries no nickname.
    const std::string format =
        localisation ? localisation->GetText("ID_Nickname_Entered") : "ID_Nickname_Entered";
    engine::Log::Info("Showing nickname text : " + Replace(format, "{0}", nickname));
    Hide();
}

CharacterInfoBox* CharacterInfoBox::instance() {
    return engine::SceneSingleton<CharacterInfoBox>::Get("CharacterInfoBox");
}

CreditsBox* CreditsBox::instance() {
    return engine::SceneSingleton<CreditsBox>::Get("CreditsBox");
}

Box_Download* Box_Download::instance() {
    return engine::SceneSingleton<Box_Download>::Get("Box_Download");
}

void Box_Download::onEnter() {
    OpenStoreLink();
}

Box_VideoPlayer* Box_VideoPlayer::instance() {
    return engine::SceneSingleton<Box_VideoPlayer>::Get("Box_VideoPlayer");
}

void Box_VideoPlayer::onEnter() {
    OpenStoreLink();
}

Box_Password::Box_Password() {
    RegisterHandler("onSubmit", [this] { onSubmit(); });
}

Box_Password* Box_Password::instance() {
    return engine::SceneSingleton<Box_Password>::Get("Box_Password");
}

void Box_Password::Started() {
    if (btnSubmit)
        btnSubmit->AddEventListener(gameObject(), "onSubmit", "onSelectionChanged");
}

Box_SearchResult* Box_SearchResult::instance() {
    return engine::SceneSingleton<Box_SearchResult>::Get("Box_SearchResult");
}

BackgroundManager* BackgroundManager::instance() {
    return engine::SceneSingleton<BackgroundManager>::Get("BackgroundManager");
}

}  // namespace shell
