#include "myanmar_text/ventext.h"

#include <algorithm>
#include <cstdint>

#include "myanmar_text/my_break.h"
#include "myanmar_text/rabbit.h"
#include "myanmar_text/text_replace.h"
#include "myanmar_text/xp_stage_a.h"
#include "myanmar_text/utf.h"

namespace Quenlith::Ventext {

namespace {

constexpr char16_t kVirama = 0x1039;
constexpr char16_t kE = 0x1031;
constexpr char16_t kRa = 0x103C;
constexpr char16_t kWideRa = 0x1084;
constexpr char16_t kKinzi = 0x1064;
constexpr char16_t kNa = 0x1014;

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


// Per-unit flags of U+1000..U+10FF, so each pass tests a set with one lookup.
enum UnitFlag : std::uint8_t {
    kConsonant = 1 << 0,
    kTallUSet = 1 << 1,     // u and uu turn tall after these (until the next consonant)
    kLowDotSet = 1 << 2,    // the dot below is lowered after these
    kWideRaSet = 1 << 3,    // letters that take the wide medial ra
    kShortNaSet = 1 << 4,   // marks below that make a na short
    kStageAInput = 1 << 5,  // occurs in the input of a stage A rule
};

constexpr std::array<std::uint8_t, 256> BuildFlags() {
    std::array<std::uint8_t, 256> flags{};
    const auto set = [&](std::u16string_view units, std::uint8_t flag) {
        for (char16_t c : units) flags[c - 0x1000] |= flag;
    };
    for (int c = 0x1000; c <= 0x1021; ++c) flags[c - 0x1000] |= kConsonant;
    set(u"\u1025\u100A\u103B\u103C\u103D\u103E\u1039", kTallUSet);
    set(u"\u1080\u108D\u1090\u102F\u1030\u1014\u1085", kLowDotSet);
    set(u"\u1000\u1003\u1006\u100F\u1010\u1011\u1018\u101C\u101E\u101F", kWideRaSet);
    set(u"\u102F\u1030\u103B\u1081\u1083\u1082\u103D\u108E\u103E", kShortNaSet);
    for (const Replacement& rule : kStageA) set(rule.from, kStageAInput);
    return flags;
}

constexpr std::array<std::uint8_t, 256> kFlags = BuildFlags();

// The flags of any code unit (none outside the Myanmar block).
std::uint8_t FlagsOf(char16_t c) {
    const unsigned i = static_cast<unsigned>(c) - 0x1000u;
    return i < 256 ? kFlags[i] : 0;
}
bool Has(char16_t c, std::uint8_t flag) { return (FlagsOf(c) & flag) != 0; }
bool IsConsonant(char16_t c) { return (FlagsOf(c) & kConsonant) != 0; }

// Every stage A input holds one of these units; a run without any needs no rule.
constexpr std::u16string_view kTriggers = u"\u1039\u103A\u103B\u103C\u103D\u103E";
constexpr std::size_t kMaskCount = 1u << kTriggers.size();

constexpr std::uint8_t TriggerMask(std::u16string_view units) {
    std::uint8_t mask = 0;
    for (char16_t c : units) {
        const std::size_t i = kTriggers.find(c);
        if (i != std::u16string_view::npos) mask |= static_cast<std::uint8_t>(1u << i);
    }
    return mask;
}

std::uint8_t TriggerBit(char16_t c) {
    const unsigned i = static_cast<unsigned>(c) - 0x1039u;
    return i < kTriggers.size() ? static_cast<std::uint8_t>(1u << i) : 0;
}

// For each set of trigger units, the stage A rules (in order) whose triggers it holds.
struct RuleList {
    std::uint8_t count = 0;
    std::array<std::uint8_t, std::size(kStageA)> rules{};
};

constexpr std::array<RuleList, kMaskCount> BuildRuleLists() {
    std::array<RuleList, kMaskCount> lists{};
    for (std::size_t mask = 0; mask < kMaskCount; ++mask) {
        for (std::size_t r = 0; r < std::size(kStageA); ++r) {
            const std::uint8_t need = TriggerMask(kStageA[r].from);
            if (need != 0 && (need & mask) == need) {
                lists[mask].rules[lists[mask].count++] = static_cast<std::uint8_t>(r);
            }
        }
    }
    return lists;
}

constexpr std::array<RuleList, kMaskCount> kRuleLists = BuildRuleLists();
static_assert(kRuleLists[kMaskCount - 1].count == std::size(kStageA),
              "every stage A rule holds a trigger unit");

// Stage A. No rule input spans a unit that occurs in no rule input, so the text splits
// at those units into runs that the rules treat independently; each run gets the rules,
// in order, whose trigger units it holds. This gives exactly the result of applying each
// rule to the whole text in turn, without scanning the whole text 44 times.
std::u16string StageAInRuns(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    std::u16string run, scratch;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && !Has(text[i], kStageAInput)) ++i;
        out.append(text.substr(start, i - start));
        const std::size_t run_start = i;
        std::uint8_t mask = 0;
        while (i < text.size() && Has(text[i], kStageAInput)) mask |= TriggerBit(text[i++]);
        const std::u16string_view piece = text.substr(run_start, i - run_start);
        const RuleList& list = kRuleLists[mask];
        if (list.count == 0) {
            out.append(piece);
            continue;
        }
        run.assign(piece);
        for (std::size_t k = 0; k < list.count; ++k) {
            const Replacement& rule = kStageA[list.rules[k]];
            ReplaceAllInPlace(run, rule.from, rule.to, scratch);
        }
        out.append(run);
    }
    return out;
}

// Passes 3 and 5: each character that `moves` is inserted in front of the base consonant
// of its cluster (a consonant written after a virama is a stacked one, not a base); one
// inserted later stands in front of one inserted earlier. `map` is the per-character
// pass that runs just before (fused into the same loop). The output is as long as the
// input.
template <class Map, class Moves>
std::u16string MoveInFront(std::u16string_view text, Map map, Moves moves) {
    std::u16string out(text.size(), u'\0');
    char16_t* const o = out.data();
    std::u16string moved;  // The characters waiting for the current insertion point.
    std::size_t w = 0, p = 0;
    bool after_virama = false;
    const auto flush = [&] {
        if (moved.empty()) return;
        std::copy_backward(o + p, o + w, o + w + moved.size());
        std::copy(moved.rbegin(), moved.rend(), o + p);
        w += moved.size();
        moved.clear();
    };
    for (char16_t original : text) {
        const char16_t c = map(original);
        const bool consonant = IsConsonant(c);
        const bool base = consonant && !after_virama;
        if (base && !moved.empty()) flush();
        p = base ? w : p;
        after_virama = !consonant && (after_virama || c == kVirama);
        if (moves(c)) {
            moved.push_back(c);
        } else {
            o[w++] = c;
        }
    }
    flush();
    return out;
}

// Pass 1 (tall u and uu after a medial, nya-like letter or virama, until the next
// consonant) followed by pass 2 (the dot below lowered in a syllable with na, u, uu or a
// low medial, until the next consonant other than na).
class TallUThenLowDot {
public:
    char16_t operator()(char16_t c) {
        const std::uint8_t f = FlagsOf(c);
        const bool consonant = (f & kConsonant) != 0;
        tall_ = (tall_ && !consonant) || (f & kTallUSet) != 0;
        const bool u = c == 0x102F || c == 0x1030;
        c = static_cast<char16_t>(c + ((tall_ && u) ? 4 : 0));  // U+1033, U+1034
        low_ = consonant ? c == kNa : low_;
        const bool low_member = (f & kLowDotSet) != 0;
        c = (!low_member && low_ && c == 0x1037) ? char16_t{0x1094} : c;
        low_ = low_ || low_member;
        return c;
    }

private:
    bool tall_ = false;
    bool low_ = false;
};

// Pass 4: medial ra takes its wide form after a wide consonant.
class WideRa {
public:
    char16_t operator()(char16_t c) {
        const std::uint8_t f = FlagsOf(c);
        if ((f & kConsonant) != 0) wide_ = (f & kWideRaSet) != 0;
        return wide_ && c == kRa ? kWideRa : c;
    }

private:
    bool wide_ = false;
};

// Pass 6 (a kinzi moves behind the consonant after it; several before one consonant give
// one, one with no consonant after it is dropped), stage C (kinzi with i, ii or anusvara
// and i with anusvara become one code) and stage D (a na is shortened when a mark below
// follows in its syllable), in one loop over the output.
std::u16string KinziLigaturesShortNa(std::u16string_view text) {
    std::u16string out(text.size(), u'\0');  // Never longer than the input.
    char16_t* const o = out.data();
    std::size_t w = 0;
    std::ptrdiff_t na = -1;
    const auto emit = [&](char16_t c) {
        if (w > 0) {  // Stage C joins c with the code before it.
            const char16_t last = o[w - 1];
            char16_t joined = 0;
            if (last == kKinzi) {
                joined = c == 0x102D ? 0x1065 : c == 0x102E ? 0x1066 : c == 0x1036 ? 0x1067 : 0;
            } else if (last == 0x102D && c == 0x1036) {
                joined = 0x1035;
            }
            if (joined != 0) {
                o[w - 1] = joined;
                return;
            }
        }
        const std::uint8_t f = FlagsOf(c);
        if ((f & kConsonant) != 0) na = (c == kNa) ? static_cast<std::ptrdiff_t>(w) : -1;
        if ((f & kShortNaSet) != 0) {
            if (na != -1) o[na] = 0x1059;
            na = -1;
        }
        o[w++] = c;
    };
    bool pending = false;
    for (char16_t c : text) {
        if (c == kKinzi) {
            pending = true;
            continue;
        }
        emit(c);
        if (pending && IsConsonant(c)) {
            emit(kKinzi);
            pending = false;
        }
    }
    out.resize(w);
    return out;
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

std::span<const Replacement> StageARules() { return kStageA; }

std::u16string StageA(std::u16string_view text) { return StageAInRuns(text); }

std::u16string Ventext::Uni2XP(std::u16string_view str) {
    const std::u16string a = StageA(str);
    const std::u16string b = MoveInFront(a, TallUThenLowDot(), [](char16_t c) { return c == kE; });
    return KinziLigaturesShortNa(
        MoveInFront(b, WideRa(), [](char16_t c) { return c == kRa || c == kWideRa; }));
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

namespace {

void ShiftInPlace(std::u16string& text) {
    for (char16_t& c : text) {
        if (c >= 0x1000 && c <= 0x109F) c = static_cast<char16_t>(c + 0xD000);  // c - 0x3000
    }
}

}  // namespace

std::u16string Ventext::ShiftCodes(std::u16string_view s) {
    std::u16string text(s);
    ShiftInPlace(text);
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
    if (SamsungSafe) ShiftInPlace(text);
    return text;
}

std::string Ventext::processText(std::string_view original_text, int EncodedText,
                                 bool SamsungSafe, bool SyllabelBreak) {
    return Utf16ToUtf8(
        processText(Utf8ToUtf16(original_text), EncodedText, SamsungSafe, SyllabelBreak));
}

}  // namespace Quenlith::Ventext
