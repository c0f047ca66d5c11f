#include "shell/language.h"

#include "engine/name_table.h"

namespace shell {

namespace {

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
