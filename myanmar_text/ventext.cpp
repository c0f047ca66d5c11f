#include "myanmar_text/ventext.h"

#include <algorithm>
#include <cstdint>

#include "myanmar_text/my_break.h"
#include "myanmar_text/presentation_codes.h"
#include "myanmar_text/rabbit.h"
#include "myanmar_text/text_replace.h"
#include "myanmar_text/utf.h"
#include "myanmar_text/xp_neighbour_forms.h"
#include "myanmar_text/xp_stage_a.h"

namespace Quenlith::Ventext {

namespace {

constexpr char16_t kVirama = 0x1039;
constexpr char16_t kE = 0x1031;
constexpr char16_t kRa = 0x103C;
constexpr char16_t kWideRa = 0x1084;
constexpr char16_t kKinzi = 0x1064;
constexpr char16_t kNa = 0x1014;

// Per-unit flags of U+1000..U+10FF, so each pass tests a set with one lookup.
enum UnitFlag : std::uint8_t {
    kConsonant = 1 << 0,
    kTallUSet = 1 << 1,    // u and uu turn tall after these (until the next consonant)
    kLowDotSet = 1 << 2,   // the dot below is lowered after these
    kWideRaSet = 1 << 3,   // letters that take the wide medial ra
    kShortNaSet = 1 << 4,  // marks below that make a na short
};

constexpr std::array<std::uint8_t, 256> BuildFlags() {
    std::array<std::uint8_t, 256> flags{};
    const auto set = [&](std::u16string_view units, std::uint8_t flag) {
        for (char16_t c : units)
            flags[c - 0x1000] |= flag;
    };
    for (int c = 0x1000; c <= 0x1021; ++c)
        flags[c - 0x1000] |= kConsonant;
    set(u"\u1025\u100A\u103B\u103C\u103D\u103E\u1039", kTallUSet);
    set(u"\u1080\u108D\u1090\u102F\u1030\u1014\u1085", kLowDotSet);
    set(xp::kWideLetters, kWideRaSet);
    set(u"\u102F\u1030\u103B\u1081\u1083\u1082\u103D\u108E\u103E", kShortNaSet);
    return flags;
}

constexpr std::array<std::uint8_t, 256> kFlags = BuildFlags();

// The flags of any code unit (none outside the Myanmar block).
std::uint8_t FlagsOf(char16_t c) {
    const unsigned i = static_cast<unsigned>(c) - 0x1000u;
    return i < 256 ? kFlags[i] : 0;
}
bool IsConsonant(char16_t c) {
    return (FlagsOf(c) & kConsonant) != 0;
}

// Everything after stage A in one loop over the text.
//
// Passes 1, 2 and 4 change single characters and are applied as each character is read.
// Passes 3 and 5 insert each vowel sign e and each medial ra in front of the base
// consonant of its cluster (a consonant written after a virama is a stacked one, not a
// base); one inserted later stands in front of one inserted earlier. Because pass 5 runs
// on the output of pass 3, in a cluster the e's come first, then the ra's, then the
// consonant; before the first base consonant pass 5 inserts at the very start, so there
// the ra's come before the e's. Moving an e or a ra changes neither the order of the
// consonants nor any pair of neighbours that the later steps look at, so they can work on
// the output as it is written:
// - pass 6: a kinzi is written right behind the next consonant (several before one
//   consonant give one; one with no consonant after it is dropped);
// - stage C: kinzi with i, ii or anusvara, and i with anusvara, become one code;
// - stage D: a na becomes short when a mark below follows in its syllable (the e's and
//   ra's take no part in it).
// Inserts the waiting e's and ra's at `p` of the output o[0, w) and returns the new
// length. Out of line and with its state passed in, so that the loop that calls it
// keeps its own state in registers.
[[gnu::noinline]] std::size_t InsertMoved(char16_t* o, std::size_t p, std::size_t w,
                                          std::u16string& es, std::u16string& ras,
                                          bool before_first_base) {
    const std::size_t moved = es.size() + ras.size();
    std::copy_backward(o + p, o + w, o + w + moved);
    char16_t* at = o + p;
    const auto put = [&](const std::u16string& m) { at = std::copy(m.rbegin(), m.rend(), at); };
    if (before_first_base) {
        put(ras);
        put(es);
    } else {
        put(es);
        put(ras);
    }
    es.clear();
    ras.clear();
    return w + moved;
}

std::u16string ShapeClusters(std::u16string_view text) {
    std::u16string out(text.size(), u'\0');  // Never longer than the input.
    char16_t* const o = out.data();
    std::u16string es, ras;  // Waiting for the current insertion point.
    std::size_t w = 0, p = 0;
    bool after_virama = false;
    bool before_first_base = true;
    bool kinzi_pending = false;
    std::ptrdiff_t na = -1;
    bool tall = false, low = false, wide = false;  // The states of passes 1, 2 and 4.
    const auto emit = [&](char16_t c, bool short_na) {
        if (w > 0 && ((o[w - 1] == kKinzi) | (o[w - 1] == 0x102D))) {  // Stage C.
            const char16_t last = o[w - 1];
            char16_t joined = 0;
            if (last == kKinzi) {
                joined = c == 0x102D ? 0x1065 : c == 0x102E ? 0x1066 : c == 0x1036 ? 0x1067 : 0;
            } else if (c == 0x1036) {
                joined = 0x1035;
            }
            if (joined != 0) {
                o[w - 1] = joined;
                return;
            }
        }
        const bool consonant = IsConsonant(c);
        na = consonant ? (c == kNa ? static_cast<std::ptrdiff_t>(w) : -1) : na;
        if (short_na & (na != -1))
            o[na] = 0x1059;
        na = short_na ? -1 : na;
        o[w++] = c;
    };
    for (char16_t original : text) {
        if (original == kKinzi) {  // Passes 1 to 5 leave a kinzi and their state alone.
            kinzi_pending = true;
            continue;
        }
        // One flags lookup serves every step (the passes change no consonant); the
        // logic is bitwise, not short-circuit, as the flags change from one character to
        // the next in no pattern a branch predictor could learn.
        const std::uint8_t f = FlagsOf(original);
        const bool consonant = (f & kConsonant) != 0;
        tall = (tall & !consonant) | ((f & kTallUSet) != 0);  // Pass 1.
        const bool made_tall = tall & ((original == 0x102F) | (original == 0x1030));
        char16_t c = static_cast<char16_t>(original + 4 * made_tall);  // U+1033, U+1034
        low = (low & !consonant) | (consonant & (original == kNa));    // Pass 2.
        const bool low_member = ((f & kLowDotSet) != 0) & !made_tall;
        c = static_cast<char16_t>(c + ((!low_member) & low & (c == 0x1037)) * (0x1094 - 0x1037));
        low = low | low_member;
        wide = (wide & !consonant) | ((f & kWideRaSet) != 0);  // Pass 4.
        c = static_cast<char16_t>(c + (wide & (c == kRa)) * (kWideRa - kRa));
        const bool short_na = ((f & kShortNaSet) != 0) & !made_tall;
        const bool base = consonant & !after_virama;
        if (base & !(es.empty() & ras.empty()))
            w = InsertMoved(o, p, w, es, ras, before_first_base);
        p = base ? w : p;
        before_first_base = before_first_base & !base;
        after_virama = (!consonant) & (after_virama | (c == kVirama));
        if (c == kE) {
            es.push_back(c);
        } else if (c == kRa || c == kWideRa) {
            ras.push_back(c);
        } else {
            emit(c, short_na);
        }
        if (kinzi_pending & consonant) {
            emit(kKinzi, false);
            kinzi_pending = false;
        }
    }
    if (!(es.empty() & ras.empty()))
        w = InsertMoved(o, p, w, es, ras, before_first_base);
    out.resize(w);
    return out;
}

}  // namespace

// Pair k joins the Zawgyi text zawgi[k] and the XP text xp[k].
// clang-format off
const std::array<std::u16string_view, Ventext::kPairCount> Ventext::zawgi = {
    /*  0 */ u"\u1014\u1039\u1094", u"\u1014\u1039\u1094", u"\u1039", u"\u103A", u"\u103B",
    /*  5 */ u"\u103C", u"\u103D", u"\u105A", u"\u1065", u"\u1066",
    /* 10 */ u"\u1067", u"\u1068", u"\u1069", u"\u106A", u"\u106B",
    /* 15 */ u"\u106C", u"\u106D", u"\u106E", u"\u106F", u"\u1070",
    /* 20 */ u"\u1071", u"\u1072", u"\u1073", u"\u1074", u"\u1075",
    /* 25 */ u"\u1076", u"\u1077", u"\u1078", u"\u1079", u"\u107A",
    /* 30 */ u"\u107B", u"\u107C", u"\u107D", u"\u107E", u"\u107F",
    /* 35 */ u"\u1080", u"\u1081", u"\u1082", u"\u1083", u"\u1084",
    /* 40 */ u"\u1085", u"\u1086", u"\u1087", u"\u1088", u"\u1089",
    /* 45 */ u"\u108A", u"\u108B", u"\u108C", u"\u108D", u"\u108E",
    /* 50 */ u"\u108F", u"\u1091", u"\u1092", u"\u1094", u"\u1095",
    /* 55 */ u"\u1096", u"\u1097", u"\u103C\u107D", u"\u103D\u107D", u"\u1090",
    /* 60 */ u"\u106B", u"\u1091",
};

const std::array<std::u16string_view, Ventext::kPairCount> Ventext::xp = {
    /*  0 */ u"\u1014\u103A\u1037", u"\u1014\u1037\u103A", u"\u103A", u"\u1080", u"\u1085",
    /*  5 */ u"\u108D", u"\u1090", u"\u102B\u1057", u"\u1068", u"\u1069",
    /* 10 */ u"\u1069", u"\u106A", u"\u106B", u"\u106C", u"\u106D",
    /* 15 */ u"\u106E", u"\u1070", u"\u100D\u1072", u"\u1073\u1072\u1073", u"\u1074",
    /* 20 */ u"\u1075", u"\u1075", u"\u1077", u"\u1077", u"\u1078",
    /* 25 */ u"\u1079", u"\u107A", u"\u107B", u"\u107C", u"\u107D",
    /* 30 */ u"\u107E", u"\u107F", u"\u1080", u"\u1084", u"\u1085",
    /* 35 */ u"\u1084", u"\u1085", u"\u1084", u"\u1085", u"\u1084",
    /* 40 */ u"\u108C", u"\u108F", u"\u1091", u"\u1092", u"\u1090\u1090\u1034",
    /* 45 */ u"\u108E", u"\u1065", u"\u1066", u"\u1067", u"\u1035",
    /* 50 */ u"\u1059", u"\u100F\u1071", u"\u1058", u"\u1094", u"\u1095",
    /* 55 */ u"\u1076", u"\u100B\u106E", u"\u1081", u"\u1082", u"\u101B",
    /* 60 */ u"\u100A", u"\u100F\u1071",
};
// clang-format on

std::u16string Ventext::Uni2XP(std::u16string_view str) {
    return NeighbourForms(ShapeClusters(StageA(str)));
}

std::u16string Ventext::ZG2XP(std::u16string_view s) {
    std::u16string text(s);
    UnitSet units(text);
    for (std::size_t k = kPairCount; k-- > 0;) {
        if (!units.MayHold(zawgi[k]))
            continue;
        if (ReplaceAllInPlace(text, zawgi[k], xp[k]))
            units.Add(xp[k]);
    }
    return text;
}

std::u16string Ventext::XP2ZG(std::u16string_view s) {
    std::u16string text(s);
    UnitSet units(text);
    for (std::size_t k = 0; k < kPairCount; ++k) {
        if (!units.MayHold(xp[k]))
            continue;
        if (ReplaceAllInPlace(text, xp[k], zawgi[k]))
            units.Add(zawgi[k]);
    }
    return text;
}

namespace {

void ShiftInPlace(std::u16string& text) {
    for (char16_t& c : text) {
        if (IsMovedMyanmarCode(c))
            c = ToPresentationCode(c);
    }
}

}  // namespace

std::u16string Ventext::ShiftCodes(std::u16string_view s) {
    std::u16string text(s);
    ShiftInPlace(text);
    return text;
}

std::u16string Ventext::ZG2UNI(std::u16string_view s) {
    return Rabbit::zg2uni(s);
}

std::u16string Ventext::processText(std::u16string_view original_text, int EncodedText,
                                    bool SamsungSafe, bool SyllabelBreak) {
    std::u16string text;
    if (EncodedText == TEXT_ZAWGYI) {
        text = ZG2XP(original_text);
    } else if (EncodedText == TEXT_UNICODE) {
        text = Uni2XP(original_text);
    } else {
        text = std::u16string(original_text);
    }
    if (SyllabelBreak)
        text = MyBreak::parser(text);
    if (SamsungSafe)
        ShiftInPlace(text);
    return text;
}

std::string Ventext::processText(std::string_view original_text, int EncodedText, bool SamsungSafe,
                                 bool SyllabelBreak) {
    return Utf16ToUtf8(
        processText(Utf8ToUtf16(original_text), EncodedText, SamsungSafe, SyllabelBreak));
}

}  // namespace Quenlith::Ventext
