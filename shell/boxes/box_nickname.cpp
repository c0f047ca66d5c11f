#include "shell/boxes/box_nickname.h"

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"
#include "shell/state/localisation.h"
#include "shell/state/player_profile.h"

namespace shell {

namespace {

std::string Replace(std::string text, const std::string& marker, const std::string& value) {
    for (size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}

}  // namespace

Box_Nickname::Box_Nickname() {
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
    const std::string format =
        localisation ? localisation->GetText("ID_Nickname_Entered") : "ID_Nickname_Entered";
    engine::Log::Info("Showing nickname text : " + Replace(format, "{0}", nickname));
    Hide();
}

}  // namespace shell
