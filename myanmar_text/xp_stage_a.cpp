#include "myanmar_text/xp_stage_a.h"

#include <array>
#include <cstdint>

namespace Quenlith::Ventext {

namespace {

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
    // The stacked la has a code of its own too.
    {u"\u1039\u101C", u"\u108C"},
};

// The code units that occur in the input of some rule, U+1000..U+10FF.
constexpr std::array<bool, 256> BuildInRule() {
    std::array<bool, 256> in_rule{};
    for (const Replacement& rule : kStageA)
        for (char16_t c : rule.from)
            in_rule[c - 0x1000] = true;
    return in_rule;
}

constexpr std::array<bool, 256> kInRule = BuildInRule();

bool InRule(char16_t c) {
    const unsigned i = static_cast<unsigned>(c) - 0x1000u;
    return i < 256 && kInRule[i];
}

// Every stage A input holds one of these units; a run without any needs no rule.
constexpr std::u16string_view kTriggers = u"\u1039\u103A\u103B\u103C\u103D\u103E";
constexpr std::size_t kMaskCount = 1u << kTriggers.size();

constexpr std::uint8_t TriggerMask(std::u16string_view units) {
    std::uint8_t mask = 0;
    for (char16_t c : units) {
        const std::size_t i = kTriggers.find(c);
        if (i != std::u16string_view::npos)
            mask |= static_cast<std::uint8_t>(1u << i);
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
// rule to the whole text in turn, without scanning the whole text once per rule.
std::u16string StageAInRuns(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    std::u16string run, scratch;
    std::size_t done = 0;  // text[0, done) is in `out`; the rest is copied when needed.
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !InRule(text[i]))
            ++i;
        const std::size_t start = i;
        std::uint8_t mask = 0;
        while (i < text.size() && InRule(text[i]))
            mask |= TriggerBit(text[i++]);
        const std::u16string_view piece = text.substr(start, i - start);
        const RuleList& list = kRuleLists[mask];
        bool copied = false;  // The run is copied only once a rule matches in it.
        for (std::size_t k = 0; k < list.count; ++k) {
            const Replacement& rule = kStageA[list.rules[k]];
            if (!copied) {
                if (piece.find(rule.from) == std::u16string_view::npos)
                    continue;
                run.assign(piece);
                copied = true;
            }
            ReplaceAllInPlace(run, rule.from, rule.to, scratch);
        }
        if (copied) {
            out.append(text.substr(done, start - done));
            out.append(run);
            done = i;
        }
    }
    out.append(text.substr(done));
    return out;
}

}  // namespace

std::span<const Replacement> StageARules() {
    return kStageA;
}

std::u16string StageA(std::u16string_view text) {
    return StageAInRuns(text);
}

}  // namespace Quenlith::Ventext
