#include "myanmar_text/ventext.h"

#include "myanmar_text/my_break.h"
#include "myanmar_text/rabbit.h"
#include "myanmar_text/text_replace.h"
#include "myanmar_text/utf.h"

namespace Quenlith::Ventext {

namespace {

constexpr char16_t kVirama = 0x1039;
constexpr char16_t kE = 0x1031;
constexpr char16_t kRa = 0x103C;
constexpr char16_t kWideRa = 0x1084;
constexpr char16_t kKinzi = 0x1064;
constexpr char16_t kNa = 0x1014;

bool IsConsonant(char16_t c) { return c >= 0x1000 && c <= 0x1021; }

// Stage A: stacks, medial groups and a few ligatures, in this order.
constexpr Replacement kStageA[] = {
    {u"\u1004\u103A\u1039", u"\u1064"},
    {u"\u1039\u1000", u"\u1060"},
    {u"\u1039\u1001", u"\u1061"},
    {u"\u1039\u1002", u"\u1062"},
    {u"\u1039\u1003", u"\u1063"},
    {u"\u1039\u1005", u"\u1068"},
    {u"\u1039\u1006", u"\u1069"},
    {u"\u1039\u1007", u"\u106A"},
    {u"\u1039\u1008", u"\u106B"},
    {u"\u100F\u1039\u100F", u"\u100F\u1074\u200B"},
    {u"\u1039\u100F", u"\u1074"},
    {u"\u1039\u1010", u"\u1075"},
    {u"\u1039\u1011", u"\u1077"},
    {u"\u1039\u1012", u"\u1078"},
    {u"\u1039\u1013", u"\u1079"},
    {u"\u1039\u1014", u"\u107A"},
    {u"\u1039\u1015", u"\u107B"},
    {u"\u1039\u1016", u"\u107C"},
    {u"\u1039\u1017", u"\u107D"},
    {u"\u1039\u1018", u"\u107E"},
    {u"\u1039\u1019", u"\u107F"},
    {u"\u103B\u103D\u103E", u"\u1083"},
    // Medial ra with wa and/or ha: the ra stays an ordinary medial ra, so the wide-ra
    // pass widens it and the ra pass moves it in front of its consonant like any other;
    // the marks below become the XP wa-and-ha, wa and short-ha codes.
    {u"\u103C\u103D\u103E", u"\u103C\u108E"},
    {u"\u103B\u103D", u"\u1081"},
    {u"\u103C\u103D", u"\u103C\u108D"},
    {u"\u103B\u103E", u"\u1082"},
    {u"\u103C\u103E", u"\u103C\u1091"},
    {u"\u103D\u103E", u"\u108E"},
    {u"\u100C\u1039\u100C", u"\u1058"},
    {u"\u100F\u1039\u100D", u"\u100F\u200B\u1071"},
    {u"\u100F\u1039\u100B", u"\u100F\u200B\u106E"},
    {u"\u100F\u1039\u100C", u"\u100F\u200B\u1070"},
    {u"\u100F\u1039\u100E", u"\u100F\u200B\u1073"},
    {u"\u100D\u1039\u100E", u"\u100E\u200B\u1072"},
    {u"\u100D\u1039\u100D", u"\u100D\u200B\u106E"},
    {u"\u100B\u1039\u100B", u"\u100B\u200B\u106E"},
    {u"\u1007\u1039\u1009", u"\u1025\u200B\u107C"},
    {u"\u1039\u1009", u""},
    {u"\u1039\u100B", u"\u106E"},
    {u"\u1039\u100C", u"\u1070"},
    {u"\u1039\u100D", u"\u1071"},
    {u"\u1039\u103E", u"\u1073"},
    {u"\u102B\u103A", u"\u102B\u1057"},
    {u"\u1009\u103A", u"\u1025\u200B\u103A"},
};

// Stage C: kinzi and anusvara ligatures.
constexpr Replacement kStageC[] = {
    {u"\u1064\u102D", u"\u1065"},
    {u"\u1064\u102E", u"\u1066"},
    {u"\u1064\u1036", u"\u1067"},
    {u"\u102D\u1036", u"\u1035"},
};

constexpr std::u16string_view kTallUSet = u"\u1025\u100A\u103B\u103C\u103D\u103E\u1039";
constexpr std::u16string_view kLowDotSet = u"\u1080\u108D\u1090\u102F\u1030\u1014\u1085";
constexpr std::u16string_view kWideRaSet =
    u"\u1000\u1003\u1006\u100F\u1010\u1011\u1018\u101C\u101E\u101F";
constexpr std::u16string_view kShortNaSet =
    u"\u102F\u1030\u103B\u1081\u1083\u1082\u103D\u108E\u103E";

bool In(std::u16string_view set, char16_t c) { return set.find(c) != std::u16string_view::npos; }

// Pass 1: u and uu take their tall forms after a medial, nya-like letter or virama,
// until the next consonant.
void TallU(std::u16string& text) {
    bool tall = false;
    for (char16_t& c : text) {
        if (IsConsonant(c)) tall = false;
        if (In(kTallUSet, c)) tall = true;
        if (tall && c == 0x102F) c = 0x1033;
        if (tall && c == 0x1030) c = 0x1034;
    }
}

// Pass 2: the dot below is lowered in a syllable with na, u, uu or a low medial.
void LowDot(std::u16string& text) {
    bool low = false;
    for (char16_t& c : text) {
        if (IsConsonant(c)) low = (c == kNa);
        if (In(kLowDotSet, c)) {
            low = true;
        } else if (low && c == 0x1037) {
            c = 0x1094;
        }
    }
}

// Passes 3 and 5: every character for which `moves` holds is inserted in front of the
// base consonant of its cluster (a consonant written after a virama is a stacked one,
// not a base); one inserted later stands in front of one inserted earlier.
template <class Moves>
void MoveInFront(std::u16string& text, Moves moves) {
    std::u16string out;
    out.reserve(text.size());
    std::u16string moved;  // The characters waiting for the current insertion point.
    std::size_t p = 0;
    bool after_virama = false;
    const auto flush = [&] {
        if (moved.empty()) return;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(p), moved.rbegin(), moved.rend());
        moved.clear();
    };
    for (char16_t c : text) {
        if (IsConsonant(c)) {
            if (!after_virama) {
                flush();
                p = out.size();
            }
            after_virama = false;
        } else if (c == kVirama) {
            after_virama = true;
        }
        if (moves(c)) {
            moved.push_back(c);
        } else {
            out.push_back(c);
        }
    }
    flush();
    text = std::move(out);
}

// Pass 4: medial ra takes its wide form after a wide consonant.
void WideRa(std::u16string& text) {
    bool wide = false;
    for (char16_t& c : text) {
        if (In(kWideRaSet, c)) {
            wide = true;
        } else if (IsConsonant(c)) {
            wide = false;
        }
        if (wide && c == kRa) c = kWideRa;
    }
}

// Pass 6: a kinzi moves behind the consonant that follows it; several before one
// consonant give one, and one with no consonant after it is dropped.
void KinziAfterConsonant(std::u16string& text) {
    std::size_t w = 0;  // Never passes the read index: each kinzi read frees a slot.
    bool pending = false;
    for (char16_t c : text) {
        if (c == kKinzi) {
            pending = true;
            continue;
        }
        text[w++] = c;
        if (pending && IsConsonant(c)) {
            text[w++] = kKinzi;
            pending = false;
        }
    }
    text.resize(w);
}

// Stage D: na takes its short form when a mark below follows in its syllable.
void ShortNa(std::u16string& text) {
    std::ptrdiff_t n = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsConsonant(c)) n = (c == kNa) ? static_cast<std::ptrdiff_t>(i) : -1;
        if (In(kShortNaSet, c)) {
            if (n != -1) text[static_cast<std::size_t>(n)] = 0x1059;
            n = -1;
        }
    }
}

}  // namespace

// Pair k joins the Zawgyi text zawgi[k] and the XP text xp[k].
const std::array<std::u16string_view, Ventext::kPairCount> Ventext::zawgi = {
    u"\u1014\u1039\u1094", u"\u1014\u1039\u1094", u"\u1039", u"\u103A", u"\u103B",
    u"\u103C", u"\u103D", u"\u105A", u"\u1065", u"\u1066",
    u"\u1067", u"\u1068", u"\u1069", u"\u106A", u"\u106B",
    u"\u106C", u"\u106D", u"\u106E", u"\u106F", u"\u1070",
    u"\u1071", u"\u1072", u"\u1073", u"\u1074", u"\u1075",
    u"\u1076", u"\u1077", u"\u1078", u"\u1079", u"\u107A",
    u"\u107B", u"\u107C", u"\u107D", u"\u107E", u"\u107F",
    u"\u1080", u"\u1081", u"\u1082", u"\u1083", u"\u1084",
    u"\u1085", u"\u1086", u"\u1087", u"\u1088", u"\u1089",
    u"\u108A", u"\u108B", u"\u108C", u"\u108D", u"\u108E",
    u"\u108F", u"\u1091", u"\u1092", u"\u1094", u"\u1095",
    u"\u1096", u"\u1097", u"\u103C\u107D", u"\u103D\u107D", u"\u1090",
    u"\u106B", u"\u1091",
};

const std::array<std::u16string_view, Ventext::kPairCount> Ventext::xp = {
    u"\u1014\u103A\u1037", u"\u1014\u1037\u103A", u"\u103A", u"\u1080", u"\u1085",
    u"\u108D", u"\u1090", u"\u102B\u1057", u"\u1068", u"\u1069",
    u"\u1069", u"\u106A", u"\u106B", u"\u106C", u"\u106D",
    u"\u106E", u"\u1070", u"\u100D\u1072", u"\u1073\u1072\u1073", u"\u1074",
    u"\u1075", u"\u1075", u"\u1077", u"\u1077", u"\u1078",
    u"\u1079", u"\u107A", u"\u107B", u"\u107C", u"\u107D",
    u"\u107E", u"\u107F", u"\u1080", u"\u1084", u"\u1085",
    u"\u1084", u"\u1085", u"\u1084", u"\u1085", u"\u1084",
    u"\u108C", u"\u108F", u"\u1091", u"\u1092", u"\u1090\u1090\u1034",
    u"\u108E", u"\u1065", u"\u1066", u"\u1067", u"\u1035",
    u"\u1059", u"\u100F\u1071", u"\u1058", u"\u1094", u"\u1095",
    u"\u1076", u"\u100B\u106E", u"\u1081", u"\u1082", u"\u101B",
    u"\u100A", u"\u100F\u1071",
};

std::u16string Ventext::Uni2XP(std::u16string_view str) {
    std::u16string text(str);
    ApplyReplacements(text, kStageA);
    TallU(text);
    LowDot(text);
    MoveInFront(text, [](char16_t c) { return c == kE; });
    WideRa(text);
    MoveInFront(text, [](char16_t c) { return c == kRa || c == kWideRa; });
    KinziAfterConsonant(text);
    ApplyReplacements(text, kStageC);
    ShortNa(text);
    return text;
}

std::u16string Ventext::ZG2XP(std::u16string_view s) {
    std::u16string text(s);
    UnitSet units(text);
    for (std::size_t k = kPairCount; k-- > 0;) {
        if (!units.MayHold(zawgi[k])) continue;
        if (ReplaceAllInPlace(text, zawgi[k], xp[k])) units.Add(xp[k]);
    }
    return text;
}

std::u16string Ventext::XP2ZG(std::u16string_view s) {
    std::u16string text(s);
    UnitSet units(text);
    for (std::size_t k = 0; k < kPairCount; ++k) {
        if (!units.MayHold(xp[k])) continue;
        if (ReplaceAllInPlace(text, xp[k], zawgi[k])) units.Add(zawgi[k]);
    }
    return text;
}

std::u16string Ventext::ShiftCodes(std::u16string_view s) {
    std::u16string text(s);
    for (char16_t& c : text) {
        if (c >= 0x1000 && c <= 0x109F) c = static_cast<char16_t>(c + 0xD000);  // c - 0x3000
    }
    return text;
}

std::u16string Ventext::ZG2UNI(std::u16string_view s) { return Rabbit::zg2uni(s); }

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
    if (SyllabelBreak) text = MyBreak::parser(text);
    if (SamsungSafe) text = ShiftCodes(text);
    return text;
}

std::string Ventext::processText(std::string_view original_text, int EncodedText,
                                 bool SamsungSafe, bool SyllabelBreak) {
    return Utf16ToUtf8(
        processText(Utf8ToUtf16(original_text), EncodedText, SamsungSafe, SyllabelBreak));
}

}  // namespace Quenlith::Ventext
