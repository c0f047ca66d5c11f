// The rule-list converter between Unicode and Zawgyi on any text, both ways and from
// UTF-8 and UTF-16: no crash, no sanitizer report, valid UTF-8 out, and both entries
// give the same result on the same text.

#include "fuzz/support.h"
#include "myanmar_text/rabbit.h"
#include "myanmar_text/utf.h"

using Quenlith::Ventext::Rabbit;
using Quenlith::Ventext::Utf16ToUtf8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    const std::u16string text = tavik_fuzz::TextOf(tavik_fuzz::Bytes(data, size));
    const std::string utf8 = Utf16ToUtf8(text);
    const bool same = Quenlith::Ventext::Utf8ToUtf16(utf8) == text;

    const std::u16string zg = Rabbit::uni2zg(text);
    const std::u16string uni = Rabbit::zg2uni(text);
    const std::string zg8 = Rabbit::uni2zg(std::string_view(utf8));
    const std::string uni8 = Rabbit::zg2uni(std::string_view(utf8));
    tavik_fuzz::Check(tavik_fuzz::IsValidUtf8(zg8) && tavik_fuzz::IsValidUtf8(uni8),
                      "valid UTF-8 out");
    if (same) {
        tavik_fuzz::Check(Utf16ToUtf8(zg) == zg8 && Utf16ToUtf8(uni) == uni8, "both entries agree");
    }
    Rabbit::zg2uni(zg);
    Rabbit::uni2zg(uni);
    return 0;
}
