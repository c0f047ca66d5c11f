#pragma once
// The code points shaped Myanmar text is drawn with: the shaper moves the Myanmar block's
// U+1000..U+109F to the private-use U+E000..U+E09F, which only the application's Myanmar
// font draws (so no text engine of a system reorders the shaped text again). Every
// reader of shaped text tests for them, and steps back from them, here.

namespace Quenlith::Ventext {

inline constexpr char32_t kPresentationFirst = 0xE000;
inline constexpr char32_t kPresentationLast = 0xE09F;
// The first code point of the Myanmar block, where U+E000 was moved from.
inline constexpr char32_t kMyanmarFirst = 0x1000;

constexpr bool IsPresentationCode(char32_t c) {
    return c >= kPresentationFirst && c <= kPresentationLast;
}
// The Myanmar block's code points that the shaper moves (U+1000..U+109F).
constexpr bool IsMovedMyanmarCode(char32_t c) {
    return c >= kMyanmarFirst && c <= kMyanmarFirst + (kPresentationLast - kPresentationFirst);
}
// A presentation code point back to the Myanmar code point it was moved from, and on.
constexpr char16_t ToMyanmarCode(char16_t c) {
    return static_cast<char16_t>(c - kPresentationFirst + kMyanmarFirst);
}
constexpr char16_t ToPresentationCode(char16_t c) {
    return static_cast<char16_t>(c - kMyanmarFirst + kPresentationFirst);
}

}  // namespace Quenlith::Ventext
