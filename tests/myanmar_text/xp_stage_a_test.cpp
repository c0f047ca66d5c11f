#include "myanmar_text/xp_stage_a.h"

#include <gtest/gtest.h>

#include <random>

#include "myanmar_text/utf.h"
#include "tests/myanmar_text/myanmar_corpus.h"

namespace Quenlith::Ventext {
namespace {

// Each rule applied to the whole text in turn: the definition that the one-pass stage
// must match.
std::u16string RuleByRule(std::u16string_view text) {
    std::u16string out(text);
    ApplyReplacements(out, StageARules());
    return out;
}

TEST(StageA, OnePassGivesTheResultOfApplyingEachRuleInTurn) {
    for (const auto& t : testing::CorpusTexts()) {
        const std::u16string text = Utf8ToUtf16(t.text);
        ASSERT_EQ(StageA(text), RuleByRule(text)) << t.source;
    }
    // Dense random mixes of the units the rules name, where rules interact: a removal
    // that brings two units together, three-unit rules before their two-unit parts.
    const std::u16string units =
        u"\u1004\u103A\u1039\u1000\u1009\u100B\u100C\u100D\u100E"
        u"\u100F\u1007\u102B\u103B\u103C\u103D\u103E\u1014 a";
    std::mt19937 rng(11);
    for (int i = 0; i < 20000; ++i) {
        std::u16string text;
        for (int n = static_cast<int>(rng() % 12); n > 0; --n) {
            text.push_back(units[rng() % units.size()]);
        }
        ASSERT_EQ(StageA(text), RuleByRule(text)) << testing::CodePoints(text);
    }
}

TEST(StageA, RulesApplyInTheirOrder) {
    EXPECT_EQ(StageA(u"\u1039\u100F\u1039\u100F"), u"\u1074\u1074\u200B");  // row 10, then 11
    EXPECT_EQ(StageA(u"\u102B\u1039\u1009\u103A"), u"\u102B\u1057");  // 38 opens a match for 43
    EXPECT_EQ(StageA(u"\u1039\u1039\u1009\u1009"), u"\u1039\u1009");  // replace does not rescan
}

}  // namespace
}  // namespace Quenlith::Ventext
