/*
 * Converts between UTF-8 and UTF-16 and checks UTF-8, putting U+FFFD where input cannot be decoded
 * instead of failing. One strict decoder, which advances the caller's index, serves both the
 * validity check and the slow path of the UTF-8 conversion, so the two agree on what is
 * ill-formed. Both whole-text conversions allocate for the worst case, write through a raw pointer
 * without bounds checks and trim at the end, so no step may write more than that bound allows.
 */
#include "myanmar_text/utf.h"

namespace Quenlith::Ventext {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one well-formed UTF-8 sequence at `i` (advancing `i`), or consumes the longest
// ill-formed prefix and gives U+FFFD, as the Unicode standard recommends.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF;  // Allowed range of the second byte.
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // After E0, a second byte below A0 would encode a value under U+0800, which has a shorter
        // form.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;  // Excludes the surrogates.
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        // F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        ++i;
        return kReplacement;
    }
    ++i;
    for (std::size_t k = 1; k < length; ++k) {
        if (i >= text.size())
            return kReplacement;
        const unsigned char next = byte(i);
        const bool in_range = k == 1 ? (next >= low && next <= high) : IsContinuation(next);
        // The offending byte is not consumed, as it may start the next character: E1 80 41 gives
        // U+FFFD and then "A".
        if (!in_range)
            return kReplacement;
        // Each continuation byte adds six bits: E1 80 94 goes from 1 to 0x40 to 0x1014.
        value = (value << 6) | (next & 0x3F);
        ++i;
    }
    return value;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    // Substituting first means the branches below see only encodable values.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view text) {
    // The decoder consumes at least one byte on every path, so the loop ends; empty text is valid.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        // U+FFFD is also what an ill-formed sequence decodes to: only its own three
        // bytes are the real character.
        if (DecodeOne(text, i) == kReplacement && text.substr(start, i - start) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out(text.size(), u'\0');  // Never more units than bytes.
    char16_t* w = out.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {  // ASCII.
            *w++ = lead;
            ++i;
            continue;
        }
        // Three-byte sequences outside the special lead bytes E0 and ED (all of Myanmar).
        if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && i + 2 < text.size() &&
            IsContinuation(bytes[i + 1]) && IsContinuation(bytes[i + 2])) {
            *w++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) |
                                         (bytes[i + 2] & 0x3F));
            i += 3;
            continue;
        }
        // Whatever the fast paths decline comes here, including a three-byte sequence cut off by
        // the end of the text.
        const char32_t cp = DecodeOne(text, i);
        if (cp < 0x10000) {
            *w++ = static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            const char32_t v = cp - 0x10000;
            *w++ = static_cast<char16_t>(0xD800 + (v >> 10));
            *w++ = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    // Multi-byte sequences leave unused units at the end, which are cut off here.
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out(text.size() * 3, '\0');  // A unit never needs more than three bytes.
    char* w = out.data();
    const auto put = [&](unsigned value) { *w++ = static_cast<char>(value); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp < 0x80) {
            put(cp);
            continue;
        }
        if (cp < 0x800) {
            put(0xC0 | (cp >> 6));
            put(0x80 | (cp & 0x3F));
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            // The bound is tested before the next unit is read, so a high surrogate ending the
            // text counts as lone.
            if (cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                // The low half is consumed with its partner; otherwise the next round would treat
                // it as lone.
                ++i;
                put(0xF0 | (cp >> 18));  // Two units, four bytes.
                put(0x80 | ((cp >> 12) & 0x3F));
                put(0x80 | ((cp >> 6) & 0x3F));
                put(0x80 | (cp & 0x3F));
                continue;
            }
            // Only this unit is replaced, and the one after it is still converted on its own.
            cp = kReplacement;  // A lone surrogate.
        }
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
    return out;
}

}  // namespace Quenlith::Ventext
