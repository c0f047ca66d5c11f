// The UTF-8/UTF-16 conversions on any bytes and any code units, checked against the C
// library's iconv: text that iconv converts without error converts to the same result
// here, both ways; anything else comes out valid (with U+FFFD for what was broken), and
// converting the result again changes nothing.

#include <iconv.h>

#include <optional>

#include "fuzz/support.h"
#include "myanmar_text/utf.h"

using Quenlith::Ventext::Utf16ToUtf8;
using Quenlith::Ventext::Utf8ToUtf16;

namespace {

// iconv's strict conversion of `in` from UTF-8 to UTF-16LE (or back), nothing when it
// refuses any of it.
std::optional<std::string> Iconv(bool toUtf16, std::string_view in) {
    static const iconv_t utf8_to_16 = iconv_open("UTF-16LE", "UTF-8");
    static const iconv_t utf16_to_8 = iconv_open("UTF-8", "UTF-16LE");
    iconv_t cd = toUtf16 ? utf8_to_16 : utf16_to_8;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1))
        return std::nullopt;
    out.resize(out.size() - dst_left);
    return out;
}

std::string AsBytes(std::u16string_view units) {
    std::string bytes;
    for (char16_t u : units) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    const std::string_view bytes = tavik_fuzz::Bytes(data, size);

    // The bytes as UTF-8.
    const std::u16string decoded = Utf8ToUtf16(bytes);
    const std::string encoded = Utf16ToUtf8(decoded);
    tavik_fuzz::Check(Utf8ToUtf16(encoded) == decoded, "UTF-8 out reads back the same");
    if (const auto expected = Iconv(true, bytes)) {
        tavik_fuzz::Check(AsBytes(decoded) == *expected, "valid UTF-8 decodes as iconv does");
        tavik_fuzz::Check(encoded == bytes, "valid UTF-8 survives the round trip");
    } else {
        tavik_fuzz::Check(decoded.find(u'\uFFFD') != std::u16string::npos,
                          "invalid UTF-8 leaves a U+FFFD");
    }

    // The bytes as UTF-16 code units.
    const std::u16string units = tavik_fuzz::Units(bytes);
    const std::string units8 = Utf16ToUtf8(units);
    tavik_fuzz::Check(Utf16ToUtf8(Utf8ToUtf16(units8)) == units8, "UTF-16 gives valid UTF-8");
    if (const auto expected = Iconv(false, AsBytes(units))) {
        tavik_fuzz::Check(units8 == *expected, "valid UTF-16 encodes as iconv does");
        tavik_fuzz::Check(Utf8ToUtf16(units8) == units, "valid UTF-16 survives the round trip");
    }

    // One code point of the input's first four bytes.
    if (size >= 4) {
        char32_t cp = 0;
        for (int i = 0; i < 4; ++i)
            cp = cp << 8 | data[i];
        std::string one;
        Quenlith::Ventext::AppendUtf8(one, cp);
        const std::u16string back = Utf8ToUtf16(one);
        tavik_fuzz::Check(!back.empty() && Utf16ToUtf8(back) == one, "one code point");
    }
    return 0;
}
