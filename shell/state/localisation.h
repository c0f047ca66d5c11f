#pragma once
// Text by text id in the current language, from the application's text table and the
// platform library's, with the Myanmar column shaped for display once while loading.
// The current language is stored under "Language"; a change is broadcast as
// "OnLanguageChanged" so that every text renders again.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/game_object.h"
#include "shell/state/language.h"

namespace shell {

class Localisation : public engine::Component {
  public:
    // The application's table (loaded first) and the platform library's (second).
    std::optional<std::string> LanguageConfig;
    std::optional<std::string> OrvantaConfig;
    std::unordered_map<std::string, LanguageText> stringIDMap;
    ELanguage curLanguage = ELanguage::English;
    bool bUseUnicode = true;
    ELanguage defaultLanguage = ELanguage::None;

    Localisation();

    // The scene's component; null without a log line when there is none.
    static Localisation* instance();

    ELanguage Language() const { return curLanguage; }
    void Language(ELanguage language) { curLanguage = language; }

    std::string GetText(const std::string& textID) const;
    std::string GetText(const std::string& textID, ELanguage language) const;
    std::string GetLocalisedText(const std::string& key, ELanguage newLanguage) const;
    void ChangeLanguage(ELanguage language);

    void SetLanguage();
    void SetupLanguages();
    void SetupLanguage(const std::optional<std::string>& dataString);
    void ChangeLanguageAgain();

    void Awake() override;
};

// The one rule for the digits of a number a person reads (a counter, a score, a
// percentage, a time, an age group): in Myanmar they are the Myanmar digits, in every
// other language the ASCII ones. Identifiers (the device id, a code) keep their own
// characters and never come here.
std::string ShownDigits(std::string_view text, ELanguage language);
// The same in the scene's current language (English without a Localisation).
std::string ShownDigits(std::string_view text);

}  // namespace shell
