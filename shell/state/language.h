#pragma once
// The interface languages and one text in every column language of the text tables.

#include <optional>
#include <string>
#include <string_view>

#include "server_core/ov_types.h"

namespace shell {

// None stands for the current language where a language argument is optional.
enum class ELanguage {
    English = 0,
    Myanmar = 1,
    Myanmar_Zawgyi = 2,
    Kachin = 3,
    Karen = 4,
    Shan = 5,
    TaAng = 6,
    None = 7,
};

// "English", "Myanmar", ...: what the preference "Language" holds.
std::string ToString(ELanguage language);
// The language of a stored name; nothing for any other text.
std::optional<ELanguage> LanguageFromName(std::string_view name);

// One row of a text table.
struct LanguageText {
    std::string English;
    std::string Myanmar;
    std::string Myanmar_Zawgyi;
    std::string Kachin;
    std::string Karen;
    std::string Shan;
    std::string TaAng;

    // The columns "EN", "UNICODE", "MY", "KC", "KY", "SH", "TA"; a missing one is "".
    // A table row is converted to a JSON object and read by the same reader, under the
    // table readers' rules (only text entries count).
    void SetData(const Orvanta::JObject& row);
    void SetData(const Orvanta::Table& row);

  private:
    void ReadColumns(const Orvanta::JObject& row, Orvanta::ReadRules rules);
};

}  // namespace shell
