/*
 * Converts interface languages to and from their stored names through one table, and fills a text
 * row from its language columns. Both SetData overloads end in ReadColumns, so JSON and table rows
 * share one column mapping.
 */
#include "shell/language.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace shell {

namespace {

// Both directions read this table, so a new language needs an entry here and a larger array size.
constexpr std::array<std::pair<ELanguage, std::string_view>, 8> kLanguageNames{{
    {ELanguage::English, "English"},
    {ELanguage::Myanmar, "Myanmar"},
    {ELanguage::Myanmar_Zawgyi, "Myanmar_Zawgyi"},
    {ELanguage::Kachin, "Kachin"},
    {ELanguage::Karen, "Karen"},
    {ELanguage::Shan, "Shan"},
    {ELanguage::TaAng, "TaAng"},
    {ELanguage::None, "None"},
}};

}  // namespace

std::string ToString(ELanguage language) {
    for (const auto& [value, name] : kLanguageNames)
        if (value == language)
            return std::string(name);
    // A value outside the table becomes its number: 9 gives "9", which LanguageFromName does not
    // read back.
    return std::to_string(static_cast<int>(language));
}

std::optional<ELanguage> LanguageFromName(std::string_view name) {
    // The match is exact: "english" finds nothing, while "None" is a valid name.
    for (const auto& [value, text] : kLanguageNames)
        if (text == name)
            return value;
    return std::nullopt;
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
    // "UNICODE" fills Myanmar and "MY" fills Myanmar_Zawgyi, so the column names don't follow the
    // field names.
    Myanmar = column("UNICODE");
    Myanmar_Zawgyi = column("MY");
    Kachin = column("KC");
    Karen = column("KY");
    Shan = column("SH");
    TaAng = column("TA");
}

}  // namespace shell
