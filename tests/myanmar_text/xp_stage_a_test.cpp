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

// Every rule on its own, against the glyph codes it must give: a typo in one row of
// the rule list shows a wrong glyph wherever that cluster occurs. The medial ra with
// wa and/or ha (rows 23, 25, 27) keeps an ordinary ra for the later passes to widen
// and move.
TEST(StageA, EachOfTheFortyFourRowsAloneGivesItsGlyphCodes) {
    const struct {
        int row;
        std::u16string_view input, output;
    } rows[] = {
        {1, u"\u1004\u103A\u1039", u"\u1064"},
        {2, u"\u1039\u1000", u"\u1060"},
        {3, u"\u1039\u1001", u"\u1061"},
        {4, u"\u1039\u1002", u"\u1062"},
        {5, u"\u1039\u1003", u"\u1063"},
        {6, u"\u1039\u1005", u"\u1068"},
        {7, u"\u1039\u1006", u"\u1069"},
        {8, u"\u1039\u1007", u"\u106A"},
        {9, u"\u1039\u1008", u"\u106B"},
        {10, u"\u100F\u1039\u100F", u"\u100F\u1074\u200B"},
        {11, u"\u1039\u100F", u"\u1074"},
        {12, u"\u1039\u1010", u"\u1075"},
        {13, u"\u1039\u1011", u"\u1077"},
        {14, u"\u1039\u1012", u"\u1078"},
        {15, u"\u1039\u1013", u"\u1079"},
        {16, u"\u1039\u1014", u"\u107A"},
        {17, u"\u1039\u1015", u"\u107B"},
        {18, u"\u1039\u1016", u"\u107C"},
        {19, u"\u1039\u1017", u"\u107D"},
        {20, u"\u1039\u1018", u"\u107E"},
        {21, u"\u1039\u1019", u"\u107F"},
        {22, u"\u103B\u103D\u103E", u"\u1083"},
        {23, u"\u103C\u103D\u103E", u"\u103C\u108E"},
        {24, u"\u103B\u103D", u"\u1081"},
        {25, u"\u103C\u103D", u"\u103C\u108D"},
        {26, u"\u103B\u103E", u"\u1082"},
        {27, u"\u103C\u103E", u"\u103C\u1091"},
        {28, u"\u103D\u103E", u"\u108E"},
        {29, u"\u100C\u1039\u100C", u"\u1058"},
        {30, u"\u100F\u1039\u100D", u"\u100F\u200B\u1071"},
        {31, u"\u100F\u1039\u100B", u"\u100F\u200B\u106E"},
        {32, u"\u100F\u1039\u100C", u"\u100F\u200B\u1070"},
        {33, u"\u100F\u1039\u100E", u"\u100F\u200B\u1073"},
        {34, u"\u100D\u1039\u100E", u"\u100E\u200B\u1072"},
        {35, u"\u100D\u1039\u100D", u"\u100D\u200B\u106E"},
        {36, u"\u100B\u1039\u100B", u"\u100B\u200B\u106E"},
        {37, u"\u1007\u1039\u1009", u"\u1025\u200B\u107C"},
        {38, u"\u1039\u1009", u""},
        {39, u"\u1039\u100B", u"\u106E"},
        {40, u"\u1039\u100C", u"\u1070"},
        {41, u"\u1039\u100D", u"\u1071"},
        {42, u"\u1039\u103E", u"\u1073"},
        {43, u"\u102B\u103A", u"\u102B\u1057"},
        {44, u"\u1009\u103A", u"\u1025\u200B\u103A"},
    };
    ASSERT_EQ(std::size(rows), 44u);
    for (const auto& r : rows) {
        EXPECT_EQ(StageA(r.input), r.output) << "row " << r.row;
        // Inside other text, too (the rule is not anchored to the ends).
        const std::u16string framed = u"a" + std::u16string(r.input) + u" ";
        EXPECT_EQ(StageA(framed), u"a" + std::u16string(r.output) + u" ") << "row " << r.row;
    }
}

}  // namespace
}  // namespace Quenlith::Ventext
