#pragma once
// Converters between the three encodings Myanmar text reaches phones in: Unicode, Zawgyi
// (the font encoding in visual order) and the single-byte encoding of the legacy
// WinMyanmar fonts; and a detector that tells Unicode from Zawgyi. Stateless and
// thread-safe.

#include <optional>
#include <string>
#include <string_view>

#include "myanmar_text/country_code.h"

namespace Orvanta {

class OV_CodeConverter {
  public:
    enum class MyanmarFontType { Unicode = 0, Zawgyi = 1, None = 2 };

    // Lists of regular-expression alternatives separated by "|" (UTF-8): Myanmar letters,
    // signs of Unicode text and signs of Zawgyi text.
    static const std::string IS_MYANMAR_RANGE;
    static const std::string IS_UNICODE_MY;
    static const std::string IS_ZAWGYI;

    // Zawgyi to WinMyanmar: one code unit out per code unit in. Each of the map's 131
    // Zawgyi units becomes its WinMyanmar unit, below U+0100; a unit the map lacks (Latin
    // text, U+1035, U+103E to U+1040, anything outside the Myanmar block) is copied
    // unchanged, so the result is below U+0100 only where the input was mapped or was.
    static std::string ConvertZawgyiToWinMyanmar(std::string_view strZawgyi);
    static std::u16string ConvertZawgyiToWinMyanmar(std::u16string_view strZawgyi);
    static std::string ConvertWinMyanmarToZawgyi(std::string_view strWinMyanmar);
    static std::u16string ConvertWinMyanmarToZawgyi(std::u16string_view strWinMyanmar);

    static std::string ConvertUnicodeToZawgyi(std::string_view strUnicode);
    static std::u16string ConvertUnicodeToZawgyi(std::u16string_view strUnicode);
    static std::string ConvertZawgyiToUnicode(std::string_view strZawgyi);
    static std::u16string ConvertZawgyiToUnicode(std::u16string_view strZawgyi);

    // Unicode when a sign of Unicode text occurs (even if Zawgyi signs occur too), else
    // Zawgyi when a sign of Zawgyi text occurs, else Unicode when the text holds Myanmar
    // letters, else None.
    static MyanmarFontType DetectEncoding(std::string_view input);
    static MyanmarFontType DetectEncoding(std::u16string_view input);

    // The empty text for the name of a `CountryCode` member (ignoring case); nothing for a
    // text that names no member.
    static std::optional<std::string> ConvertCountryToCode(std::string_view strCountryCode);

    // The one-character text whose code is `keyCode` (U+FFFD for a value that is not a
    // character).
    std::string KeycodeToChar(int keyCode) const;
};

}  // namespace Orvanta
