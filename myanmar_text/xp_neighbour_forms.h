#pragma once
// The last step of Unicode-to-XP shaping: the forms a glyph takes from its neighbours.
// Labels draw the encoding one glyph per code with no shaping of their own, so where a
// letter or mark looks different beside a certain neighbour (a na or nya over a stacked
// letter, a u beside a stack, a dot below beside a spacing mark, vowels over a medial
// ya, ...) the shaper writes the code of that form. Also names the codes of forms that
// only this step writes, for the syllable breaker and the decoder.

#include <string>
#include <string_view>

namespace Quenlith::Ventext {

namespace xp {

// Letters.
inline constexpr char16_t kRaOverHa = 0x1050;  // ra with its tail cut for a medial ha
inline constexpr char16_t kRaOverU = 0x1051;   // ra with its tail cut for u or uu
inline constexpr char16_t kNyaOverStack = 0x106C;
inline constexpr char16_t kNnyaOverMedial = 0x106D;  // nnya without its tail, over wa
// Stacked letters.
inline constexpr char16_t kStackedTaUnderWide = 0x1052;  // under a wide letter (တ္တ)
inline constexpr char16_t kStackedTthaUnderNna = 0x1053;
inline constexpr char16_t kStackedTtaUnderNna = 0x106F;
// A kinzi over a tall aa: the letter takes room for it on its right.
inline constexpr char16_t kKinziBeforeTallAa = 0x1054;
// A tall aa, and an asat over it, with room for the medial ra of the next syllable.
inline constexpr char16_t kTallAaBeforeRa = 0x1055;
inline constexpr char16_t kAsatOverTallAaBeforeRa = 0x1056;
// The medial ra, narrow and wide, with its top cut for an upper vowel.
inline constexpr char16_t kRaUnderVowel = 0x1086;
inline constexpr char16_t kWideRaUnderVowel = 0x1087;
// The upper vowels over a medial ya, drawn further right.
inline constexpr char16_t kIOverYa = 0x105A;
inline constexpr char16_t kIiOverYa = 0x105B;
inline constexpr char16_t kAiOverYa = 0x105C;
inline constexpr char16_t kAnusvaraOverYa = 0x105D;
inline constexpr char16_t kIAnusvaraOverYa = 0x105E;
// The dot below beside a spacing mark (a medial ya, a tall u, a ha under ra).
inline constexpr char16_t kDotBelowBeside = 0x1095;
// The lowered dot below with room after it for the medial ra of the next syllable.
inline constexpr char16_t kLoweredDotBeforeRa = 0x105F;
// The dot below beside a medial wa.
inline constexpr char16_t kDotBesideWa = 0x1099;
// The dot below beside na and beside a medial wa, and an asat after a lowered dot or
// over na after its dot, with room after them for the medial ra of the next syllable.
inline constexpr char16_t kDotBesideNaBeforeRa = 0x109F;
inline constexpr char16_t kDotBesideWaBeforeRa = 0x1089;
inline constexpr char16_t kAsatAfterDotBeforeRa = 0x108A;
inline constexpr char16_t kAsatOverNaBeforeRa = 0x1088;
// The marks over and beside the letter na, whose marks stand further right than over
// other letters.
inline constexpr char16_t kAsatOverNa = 0x109A;
inline constexpr char16_t kDotBesideNa = 0x109B;
inline constexpr char16_t kIOverNa = 0x109C;
inline constexpr char16_t kIiOverNa = 0x109D;
inline constexpr char16_t kAiOverNa = 0x109E;
// Medial ha with u below it.
inline constexpr char16_t kHaWithU = 0x1092;
// Medial ha under a letter whose foot leaves it less room (medial ra, nnya).
inline constexpr char16_t kHaUnder = 0x1091;
// The marks below a letter ra, which stand further left than under other letters.
inline constexpr char16_t kHaUnderRa = 0x1093;
inline constexpr char16_t kUUnderRa = 0x1096;
inline constexpr char16_t kUuUnderRa = 0x1097;
inline constexpr char16_t kWaUnderRa = 0x1098;

// The letters wide enough to take the wide medial ra; a stacked ta under one of them
// stands further left.
inline constexpr std::u16string_view kWideLetters =
    u"\u1000\u1003\u1006\u100F\u1010\u1011\u1018\u101C\u101E\u101F";

}  // namespace xp

// XP text (the shaper's text so far) with each glyph in the form its neighbours ask for.
std::u16string NeighbourForms(std::u16string_view text);

}  // namespace Quenlith::Ventext
