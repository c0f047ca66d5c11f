// The shaper on any text, with every combination of its flags (each encoding, with and
// without the Samsung-safe shift and the syllable breaks): no crash, no sanitizer
// report, valid UTF-8 out of the UTF-8 entry, and the UTF-8 entry the same as the UTF-16
// one on the same text.

#include "fuzz/support.h"
#include "myanmar_text/utf.h"
#include "myanmar_text/ventext.h"

using Quenlith::Ventext::Utf16ToUtf8;
using Quenlith::Ventext::Ventext;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    const std::u16string text = tavik_fuzz::TextOf(tavik_fuzz::Bytes(data, size));
    const std::string utf8 = Utf16ToUtf8(text);
    // 3 is an encoding value outside the named ones: the text stays as it is.
    for (int encoded : {Ventext::TEXT_ZAWGYI, Ventext::TEXT_UNICODE, Ventext::TEXT_XPartial, 3}) {
        for (bool safe : {false, true}) {
            for (bool breaks : {false, true}) {
                const std::u16string shaped = Ventext::processText(text, encoded, safe, breaks);
                const std::string shaped8 =
                    Ventext::processText(std::string_view(utf8), encoded, safe, breaks);
                tavik_fuzz::Check(tavik_fuzz::IsValidUtf8(shaped8), "valid UTF-8 out");
                // The UTF-8 text has no lone surrogates; its shaping matches the units'
                // whenever the units had none either.
                if (Quenlith::Ventext::Utf8ToUtf16(utf8) == text)
                    tavik_fuzz::Check(Utf16ToUtf8(shaped) == shaped8, "both entries agree");
            }
        }
    }
    return 0;
}
