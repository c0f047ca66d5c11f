// The Unicode/Zawgyi/WinMyanmar converter and the encoding detector on any text: no
// crash, no sanitizer report, valid UTF-8 out of every UTF-8 entry, and the detector
// answers the same for a text in either form.

#include "fuzz/support.h"
#include "myanmar_text/ov_code_converter.h"
#include "myanmar_text/utf.h"

using Orvanta::OV_CodeConverter;

// Both overload families get the same input: the bytes become UTF-16 first, and the UTF-8 form is
// derived from that.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    const std::u16string text = tavik_fuzz::TextOf(tavik_fuzz::Bytes(data, size));
    const std::string utf8 = Quenlith::Ventext::Utf16ToUtf8(text);

    using Utf16Entry = std::u16string (*)(std::u16string_view);
    using Utf8Entry = std::string (*)(std::string_view);
    // Naming the pointer type picks one overload of each name; a bare address in the list would be
    // ambiguous.
    for (Utf16Entry convert : {Utf16Entry{&OV_CodeConverter::ConvertUnicodeToZawgyi},
                               Utf16Entry{&OV_CodeConverter::ConvertZawgyiToUnicode},
                               Utf16Entry{&OV_CodeConverter::ConvertZawgyiToWinMyanmar},
                               Utf16Entry{&OV_CodeConverter::ConvertWinMyanmarToZawgyi}}) {
        // The result is dropped because the units may hold lone surrogates, so there is no
        // validity to check.
        convert(text);
    }
    for (Utf8Entry convert : {Utf8Entry{&OV_CodeConverter::ConvertUnicodeToZawgyi},
                              Utf8Entry{&OV_CodeConverter::ConvertZawgyiToUnicode},
                              Utf8Entry{&OV_CodeConverter::ConvertZawgyiToWinMyanmar},
                              Utf8Entry{&OV_CodeConverter::ConvertWinMyanmarToZawgyi}}) {
        // The input here is already valid UTF-8, so a broken sequence in the result comes from the
        // converter itself.
        tavik_fuzz::Check(tavik_fuzz::IsValidUtf8(convert(utf8)), "valid UTF-8 out");
    }

    const auto type = OV_CodeConverter::DetectEncoding(text);
    tavik_fuzz::Check(type == OV_CodeConverter::MyanmarFontType::Unicode ||
                          type == OV_CodeConverter::MyanmarFontType::Zawgyi ||
                          type == OV_CodeConverter::MyanmarFontType::None,
                      "a known encoding");
    // A lone surrogate does not survive the trip through UTF-8: a single 0xD800 comes back as
    // U+FFFD, the two texts differ, and the answers are not compared.
    if (Quenlith::Ventext::Utf8ToUtf16(utf8) == text)
        tavik_fuzz::Check(OV_CodeConverter::DetectEncoding(std::string_view(utf8)) == type,
                          "the detector reads UTF-8 and UTF-16 alike");
    OV_CodeConverter::ConvertCountryToCode(utf8);
    return 0;
}
