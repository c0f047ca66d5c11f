/*
 * Restores the stored language, loads two JSON tables into one map keyed by text id, and answers
 * lookups from it. Awake sets the language first, then fills the map, then hands the server client
 * callbacks that use both. A change of language goes through ChangeLanguage, which stores it and
 * broadcasts it; the map holds every language, so nothing is reloaded.
 */
#include "shell/state/localisation.h"

#include <nlohmann/json.hpp>

#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/platform/json_input.h"
#include "engine/scene/scene_singleton.h"
#include "myanmar_text/ventext.h"
#include "server_core/ov_extensions.h"
#include "server_core/ov_utility.h"
#include "shell/state/global_variables.h"
#include "shell/state/player_profile.h"

namespace shell {

Localisation::Localisation() {
    // Invoke in SetLanguage refers to the handler by this name, so the two strings must stay
    // equal.
    RegisterHandler("ChangeLanguageAgain", [this] { ChangeLanguageAgain(); });
}

Localisation* Localisation::instance() {
    return engine::SceneSingleton<Localisation>::Get("");
}

void Localisation::Awake() {
    SetLanguage();
    stringIDMap.clear();
    SetupLanguages();
    // The server client's time-ago texts come from here.
    engine::Ref<Localisation> self(this);
    // Both callbacks test the reference before using it: without the component, a text falls back
    // to its id and a number to ASCII digits.
    Orvanta::OV_Extensions::SetTextSource(
        [self](const std::string& id) { return self ? self->GetText(id) : id; });
    // Their numbers by the rule of every number shown.
    Orvanta::OV_Extensions::SetNumberWriter([self](long long n) {
        return ShownDigits(std::to_string(n), self ? self->Language() : ELanguage::English);
    });
}

void Localisation::SetLanguage() {
    // An empty preference takes the default and stores it. An unknown name, Myanmar_Zawgyi or None
    // leaves curLanguage as it was.
    const std::string stored = PlayerProfile::Language();
    if (stored.empty()) {
        curLanguage = defaultLanguage;
        PlayerProfile::Language(ToString(defaultLanguage));
    } else if (auto language = LanguageFromName(stored);
               language && *language != ELanguage::Myanmar_Zawgyi && *language != ELanguage::None) {
        curLanguage = *language;
    }
    // Delayed because Awake calls this before the tables are loaded; texts rendering at once would
    // find no entries.
    Invoke("ChangeLanguageAgain", 0.2);
}

void Localisation::SetupLanguages() {
    stringIDMap.clear();
    // The order decides duplicates: the first row with an id wins, so the application's text
    // overrides the platform library's.
    SetupLanguage(LanguageConfig);
    SetupLanguage(OrvantaConfig);
}

void Localisation::SetupLanguage(const std::optional<std::string>& dataString) {
    if (!dataString || dataString->empty()) {
        engine::Log::Warning("TextAsset Doesn't exist");
        return;
    }
    const auto table = engine::ParseJson(*dataString, "a text table");
    if (table.is_discarded() || !table.is_object()) {
        engine::Log::Warning("A text table is not a JSON object; nothing is loaded from it");
        return;
    }
    const auto& rows = Orvanta::OV_Utility::ParseArray(table, "Sheet1");
    for (const auto& row : rows) {
        if (!row.is_object() || !row.contains("ID")) {
            engine::Log::Warning("A text table row without \"ID\" is skipped");
            continue;
        }
        const std::string id = Orvanta::OV_Utility::ParseString(row, "ID", false);
        if (stringIDMap.contains(id)) {
            engine::Log::Warning(id + " already in the list");
            continue;
        }
        LanguageText text;
        text.SetData(row);
        // Shaping happens here, once per row, so lookups can return the column as it is. The other
        // columns are left unshaped.
        if (bUseUnicode) {
            text.Myanmar = Quenlith::Ventext::Ventext::processText(
                std::string_view(text.Myanmar), Quenlith::Ventext::Ventext::TEXT_UNICODE, true,
                false);
        }
        stringIDMap.emplace(id, std::move(text));
    }
}

void Localisation::ChangeLanguageAgain() {
    ChangeLanguage(curLanguage);
}

void Localisation::ChangeLanguage(ELanguage language) {
    // Set before the broadcast, since listeners that call GetText read curLanguage. The plain
    // Language setter neither stores nor broadcasts.
    curLanguage = language;
    PlayerProfile::Language(ToString(language));
    engine::EventBus::Broadcast<bool>("OnLanguageChanged", true);
}

std::string ShownDigits(std::string_view text, ELanguage language) {
    // "25" becomes U+1042 U+1045 in Myanmar, unless bUseWinMyanmarFont is on. None is not resolved
    // to the current language here and gives ASCII digits.
    return language == ELanguage::Myanmar ? GlobalVariables::ConvertToZawgyi(text)
                                          : std::string(text);
}

std::string ShownDigits(std::string_view text) {
    const Localisation* localisation = Localisation::instance();
    return ShownDigits(text, localisation ? localisation->Language() : ELanguage::English);
}

std::string Localisation::GetText(const std::string& textID) const {
    return GetLocalisedText(textID, ELanguage::None);
}

std::string Localisation::GetText(const std::string& textID, ELanguage language) const {
    return GetLocalisedText(textID, language);
}

std::string Localisation::GetLocalisedText(const std::string& key, ELanguage newLanguage) const {
    // An unknown id comes back unchanged, but a known id whose column is missing gives an empty
    // text.
    auto it = stringIDMap.find(key);
    if (it == stringIDMap.end())
        return key;
    const ELanguage language = newLanguage == ELanguage::None ? curLanguage : newLanguage;
    const LanguageText& text = it->second;
    switch (language) {
        case ELanguage::English:
            return text.English;
        case ELanguage::Myanmar:
        case ELanguage::TaAng:  // drawn with the Myanmar font: the shaped Myanmar column
            return text.Myanmar;
        case ELanguage::Myanmar_Zawgyi:
            return text.Myanmar_Zawgyi;
        case ELanguage::Kachin:
            return text.Kachin;
        case ELanguage::Karen:
            return text.Karen;
        case ELanguage::Shan:
            return text.Shan;
        // Reached when curLanguage is itself None.
        default:
            return key;
    }
}

}  // namespace shell
