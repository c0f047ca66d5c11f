#pragma once
// The Myanmar text shaper: turns Unicode (or Zawgyi) Myanmar text into the XP
// presentation encoding, in which marks drawn in front of their consonant stand in front
// of it and stacks, medial groups and glyph variants have codes of their own, so the
// application's fonts need one glyph per code point. Every Myanmar text the user sees
// passes through `processText` once, when it is loaded. Stateless and thread-safe.

#include <array>
#include <string>
#include <string_view>

namespace Quenlith::Ventext {

class Ventext {
  public:
    // Values of the `EncodedText` argument of `processText`.
    static constexpr int TEXT_ZAWGYI = 0;
    static constexpr int TEXT_UNICODE = 1;
    static constexpr int TEXT_XPartial = 2;

    // The 62 Zawgyi/XP pairs: entry k of `zawgi` and entry k of `xp` form pair k.
    static constexpr std::size_t kPairCount = 62;
    static const std::array<std::u16string_view, kPairCount> zawgi;
    static const std::array<std::u16string_view, kPairCount> xp;

    // Shapes `original_text`: converts it to XP (`EncodedText` 0 from Zawgyi, 1 from
    // Unicode, any other value leaves it as it is), then inserts syllable breaks when
    // `SyllabelBreak` is set and shifts U+1000..U+109F to U+E000..U+E09F when
    // `SamsungSafe` is set.
    static std::u16string processText(std::u16string_view original_text, int EncodedText,
                                      bool SamsungSafe, bool SyllabelBreak);
    // The same for UTF-8 text (invalid input bytes become U+FFFD).
    static std::string processText(std::string_view original_text, int EncodedText,
                                   bool SamsungSafe, bool SyllabelBreak);

    static std::u16string Uni2XP(std::u16string_view str);
    static std::u16string ZG2XP(std::u16string_view s);
    static std::u16string XP2ZG(std::u16string_view s);
    static std::u16string ShiftCodes(std::u16string_view s);
    // Zawgyi to Unicode by the Rabbit rule list.
    static std::u16string ZG2UNI(std::u16string_view s);

    static bool isTextZawGyiProbably(std::u16string_view) { return true; }
    static bool charIsEnter(char16_t c) { return c == u'\n'; }
    static bool charIsBreak(char16_t c) { return c == u' ' || c == u'\u200B' || c == u'\t'; }
    static bool isContain(std::u16string_view array, char16_t c) {
        return array.find(c) != std::u16string_view::npos;
    }
};

}  // namespace Quenlith::Ventext
