#include "shell/language.h"

#include <array>
#include <utility>

namespace shell {

namespace {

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
    return std::to_string(static_cast<int>(language));
}

std::optional<ELanguage> LanguageFromName(std::string_view name) {
    for (const auto& [value, text] : kLanguageNames)
        if (text == name)
            return value;
    return std::nullopt;
}

void LanguageText::SetData(const Orvanta::JObject& row) {
    using Orvanta::OV_Utility;
    English = OV_Utility::ParseString(row, "EN", false);
    Myanmar = OV_Utility::ParseString(row, "UNICODE", false);
    Myanmar_Zawgyi = OV_Utility::ParseString(row, "MY", false);
    Kachin = OV_Utility::ParseString(row, "KC", false);
    Karen = OV_Utility::ParseString(row, "KY", false);
    Shan = OV_Utility::ParseString(row, "SH", false);
    TaAng = OV_Utility::ParseString(row, "TA", false);
}

void LanguageText::SetData(const Orvanta::Table& row) {
    using Orvanta::OV_Utility;
    English = OV_Utility::ParseString(row, "EN");
    Myanmar = OV_Utility::ParseString(row, "UNICODE");
    Myanmar_Zawgyi = OV_Utility::ParseString(row, "MY");
    Kachin = OV_Utility::ParseString(row, "KC");
    Karen = OV_Utility::ParseString(row, "KY");
    Shan = OV_Utility::ParseString(row, "SH");
    TaAng = OV_Utility::ParseString(row, "TA");
}

}  // namespace shell
