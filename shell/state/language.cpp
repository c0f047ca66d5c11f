/*
 * Maps languages to stored names and back through one table, and fills a LanguageText from a row.
 * Both SetData overloads end in ReadColumns and differ only in the rules they pass.
 */
#include "shell/state/language.h"

#include <nlohmann/json.hpp>

#include "engine/util/name_table.h"
#include "server_core/ov_utility.h"

namespace shell {

namespace {

// These names are written to the preference "Language" and read back, so renaming one makes a
// choice already stored under it unrecognised.
constexpr auto kLanguageNames = engine::MakeNameTable<ELanguage>({
    {ELanguage::English, "English"},
    {ELanguage::Myanmar, "Myanmar"},
    {ELanguage::Myanmar_Zawgyi, "Myanmar_Zawgyi"},
    {ELanguage::Kachin, "Kachin"},
    {ELanguage::Karen, "Karen"},
    {ELanguage::Shan, "Shan"},
    {ELanguage::TaAng, "TaAng"},
    {ELanguage::None, "None"},
});

}  // namespace

std::string ToString(ELanguage language) {
    return kLanguageNames.NameOrNumber(language);
}

std::optional<ELanguage> LanguageFromName(std::string_view name) {
    return kLanguageNames.ValueOf(name);
}

void LanguageText::SetData(const Orvanta::JObject& row) {
    ReadColumns(row, Orvanta::ReadRules::JsonObject);
}

void LanguageText::SetData(const Orvanta::Table& row) {
    ReadColumns(Orvanta::mini_json::ToDocument(row), Orvanta::ReadRules::Table);
}

void LanguageText::ReadColumns(const Orvanta::JObject& row, Orvanta::ReadRules rules) {
    auto column = [&](std::string_view name) {
        return Orvanta::OV_Utility::ParseString(row, name, false, rules);
    };
    English = column("EN");
    // Column names differ from the fields: "UNICODE" fills Myanmar, while "MY" fills
    // Myanmar_Zawgyi.
    Myanmar = column("UNICODE");
    Myanmar_Zawgyi = column("MY");
    Kachin = column("KC");
    Karen = column("KY");
    Shan = column("SH");
    TaAng = column("TA");
}

}  // namespace shell
