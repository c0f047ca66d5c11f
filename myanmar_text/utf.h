#pragma once
// Conversions between UTF-8, the text encoding of the application, and UTF-16, which
// the per-character Myanmar code works in. Invalid bytes and lone surrogates become
// U+FFFD, so every result is valid in its encoding.

#include <string>
#include <string_view>

namespace Quenlith::Ventext {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// Appends the UTF-8 form of one code point (U+FFFD for a surrogate or a value above
// U+10FFFF).
void AppendUtf8(std::string& out, char32_t code_point);

// True when `text` is well-formed UTF-8 (no stray, truncated or overlong sequence, no
// encoded surrogate, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace Quenlith::Ventext
