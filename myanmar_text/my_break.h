#pragma once
// The syllable breaker of XP text: marks syllable boundaries with U+200B (and joins with
// U+200D) so that lines can break between syllables; also a decoder from XP back to
// Unicode, syllable by syllable. Stateless and thread-safe.

#include <string>
#include <string_view>

namespace Quenlith::Ventext {

class MyBreak {
  public:
    // Inserts the break marks. Never loses a character: removing every U+200B and U+200D
    // from the result gives the input with its own U+200B and U+200D removed.
    static std::u16string parser(std::u16string_view s);
    // The breaker's class of one code unit: 0 letter, 1 dependent sign, 2 pre-base sign,
    // 3 asat, 4 virama, 5 kinzi form, -1 anything else.
    static int classReturner(char16_t ch);
    static bool exists(std::u16string_view ch_ar, char16_t test) {
        return ch_ar.find(test) != std::u16string_view::npos;
    }
    // Subtracts 0x1041 from every code unit (16-bit wrap-around).
    static std::u16string decode(std::u16string_view s);

    // XP back to Unicode, syllable by syllable; each syllable is followed by U+200B.
    static std::u16string XPartial2Unicode(std::u16string_view s);
    // Turns the vowel u back into the letter nya where an asat, a virama or the vowel
    // aa follows it (the two share one glyph).
    static void RestoreNya(std::u16string& text);
    // The decoder's class of one code unit (10 break, 0 letter, 1 medial, 2 vowel, 3
    // asat or virama, 4 stacked, 5 kinzi, 6 tone, 7 joiner, 8 ha-u, 9 other).
    static int classReturner2(char16_t ch);
    // The letter a letter form stands for (the short na gives na).
    static char16_t NormalizeCon(char16_t c);
    static std::u16string NormalizeMesials(char16_t c);
    static std::u16string NormalizeVowels(char16_t c);
    static char16_t NormalizeStackers(char16_t c);
    static char16_t NormalizeTones(char16_t c) { return c == 0x1038 ? c : char16_t{0x1037}; }
    // The characters of `order` that occur in `p`, each once, in the order of `order`.
    static std::u16string Regulate(std::u16string_view order, std::u16string_view p);
    static std::u16string RegulateMesials(std::u16string_view p);
    static std::u16string RegulateVowels(std::u16string_view p);
};

}  // namespace Quenlith::Ventext
