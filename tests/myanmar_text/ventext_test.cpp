#include "myanmar_text/ventext.h"

#include <gtest/gtest.h>

#include "tests/myanmar_text/myanmar_corpus.h"

namespace Quenlith::Ventext {
namespace {

using testing::CodePoints;

struct Case {
    std::u16string input;
    std::u16string expected;
};

TEST(Uni2XP, ShapesClustersIntoVisualOrderAndGlyphVariants) {
    const Case cases[] = {
        {u"\u1000\u1031", u"\u1031\u1000"},              // e in front
        {u"\u1000\u103C\u1031", u"\u1031\u1084\u1000"},  // e, wide ra, ka
        {u"\u1019\u103C", u"\u103C\u1019"},              // ma is not wide
        {u"\u1014\u102F", u"\u1059\u102F"},              // short na over u
        {u"\u1014\u1037", u"\u1014\u109B"},              // dot beside na
        {u"\u1000\u103B\u102F", u"\u1000\u103B\u1033"},  // tall u after ya
        {u"\u1000\u102F\u1037", u"\u1000\u102F\u1094"},  // u lowers the dot below
        // A tall u does not lower the dot: it stands beside the tall u.
        {u"\u1000\u103B\u102F\u1037", u"\u1000\u103B\u1033\u1095"},
        {u"\u1004\u103A\u1039\u1002\u102D", u"\u1002\u1065"},  // kinzi behind, merged with i
        {u"\u1000\u1004\u103A\u1039", u"\u1000"},              // kinzi with no letter after it
        {u"\u1000\u1039\u1000", u"\u1000\u1060"},              // stacked ka
        {u"\u1039\u1009", u""},                                // removed entirely
        // Pass 1 keeps a u after a stack short; the font draws it beside the stack.
        {u"\u1000\u1039\u1000\u102F", u"\u1000\u1060\u1033"},
        {u"\u1000\u1031\u1039\u1001", u"\u1031\u1000\u1061"},  // e passes a stacked letter
        {u"\u1031\u1031\u1000", u"\u1031\u1031\u1000"},        // e before any letter: index 0
        {u"\u102D\u1036", u"\u1035"},                          // i with anusvara
        {u"\u102B\u103A", u"\u102B\u1057"},                    // tall aa with asat
        {u"\u100F\u1039\u100F", u"\u100F\u1074\u200B"},        // row 10 before row 11
        {u"\u1009\u103A", u"\u1025\u200B\u103A"},
        {u"\u100C\u1039\u100C", u"\u1058"},
        // Medial ra with wa and/or ha: the ra in front like every ra, wide where the
        // letter is wide, the marks below as the wa, short-ha and wa-and-ha codes.
        {u"\u1000\u103C\u103D", u"\u1084\u1000\u108D"},
        {u"\u1019\u103C\u103E", u"\u103C\u1019\u1091"},
        {u"\u1019\u103C\u103D\u103E", u"\u103C\u1019\u108E"},
        {u"\u1000\u103C\u103D\u1031", u"\u1031\u1084\u1000\u108D"},
        {u"\u1019\u103C\u103E\u102F", u"\u103C\u1019\u1091\u1033"},  // tall u under ra
        // Real words: မြန်မာ, ကျွန်တော်, နိုင်ငံ (the asat and the i over na in their own forms).
        {u"\u1019\u103C\u1014\u103A\u1019\u102C", u"\u103C\u1019\u1014\u109A\u1019\u102C"},
        {u"\u1000\u103B\u103D\u1014\u103A\u1010\u1031\u102C\u103A",
         u"\u1000\u1081\u1014\u109A\u1031\u1010\u102C\u103A"},
        {u"\u1014\u102D\u102F\u1004\u103A\u1004\u1036",
         u"\u1059\u109C\u102F\u1004\u103A\u1004\u1036"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePoints(Ventext::Uni2XP(c.input)), CodePoints(c.expected))
            << CodePoints(c.input);
    }
}

TEST(Uni2XP, StageANeverWritesALatinLetter) {
    const std::u16string clusters[] = {u"\u1000\u103C\u103D\u103E", u"\u1000\u103C\u103D",
                                       u"\u1000\u103C\u103E"};
    for (const auto& c : clusters) {
        EXPECT_EQ(Ventext::Uni2XP(c).find(u'x'), std::u16string::npos) << CodePoints(c);
    }
}

TEST(Uni2XP, LeavesTextWithoutMyanmarUnchanged) {
    const std::u16string text = u"Hello (world) 123, \U0001F600";
    EXPECT_EQ(Ventext::Uni2XP(text), text);
    EXPECT_EQ(Ventext::ShiftCodes(text), text);
    EXPECT_EQ(Ventext::processText(u"(a)", Ventext::TEXT_UNICODE, true, true), u"(a)\u200B");
}

TEST(ProcessText, EmptyTextStaysEmptyForEveryFlag) {
    for (int encoded : {0, 1, 2, 7}) {
        for (bool safe : {false, true}) {
            for (bool breaks : {false, true}) {
                EXPECT_EQ(Ventext::processText(std::u16string_view(), encoded, safe, breaks), u"");
                EXPECT_EQ(Ventext::processText(std::string_view(), encoded, safe, breaks), "");
            }
        }
    }
}

TEST(ProcessText, RunsConversionThenBreaksThenShift) {
    EXPECT_EQ(Ventext::processText(u"\u1000\u1001", Ventext::TEXT_UNICODE, false, true),
              u"\u1000\u200B\u1001\u200B");
    EXPECT_EQ(Ventext::processText(u"\u1000\u1031", Ventext::TEXT_UNICODE, true, true),
              u"\uE031\uE000\u200B");
    // Any value other than 0 and 1 leaves the text as it is before breaks and shift.
    EXPECT_EQ(Ventext::processText(u"\u1000\u1031", Ventext::TEXT_XPartial, false, false),
              u"\u1000\u1031");
    EXPECT_EQ(Ventext::processText(u"\u1000\u1031", 5, true, false), u"\uE000\uE031");
    // Zawgyi input goes through the pairs.
    EXPECT_EQ(Ventext::processText(u"\u1000\u103A", Ventext::TEXT_ZAWGYI, false, false),
              u"\u1000\u1080");
    // UTF-8 boundary: က + ေ → ေ + က, shifted.
    EXPECT_EQ(Ventext::processText(std::string("\xE1\x80\x80\xE1\x80\xB1"), Ventext::TEXT_UNICODE,
                                   true, false),
              "\xEE\x80\xB1\xEE\x80\x80");
}

TEST(ShiftCodes, MovesOnlyTheMyanmarBlockIntoPrivateUse) {
    EXPECT_EQ(Ventext::ShiftCodes(u"\u1000\u109F\u10A0\u200B\u200D\u0041\u0FFF"),
              u"\uE000\uE09F\u10A0\u200B\u200D\u0041\u0FFF");
}

TEST(ZawgyiXpPairs, ApplyInTheirOrder) {
    ASSERT_EQ(Ventext::zawgi.size(), 62u);
    ASSERT_EQ(Ventext::xp.size(), 62u);
    // A later pair also acts on what an earlier one produced.
    const Case to_xp[] = {
        {u"\u1014\u1039\u1094", u"\u1014\u103A\u1094"},  // pair 2 acts before pairs 1 and 0
        {u"\u1014\u103A", u"\u1014\u1080"},              // Zawgyi ya is XP ya
        {u"\u106B", u"\u100A"},                          // pair 60 wins over pair 14
        {u"\u1091", u"\u100F\u1075"},                    // pair 61, then pair 20 on its U+1071
        {u"\u103C\u107D", u"\u1085"},                    // pair 57, then pair 36 on its U+1081
        {u"\u108E", u"\u1035"},
        {u"abc", u"abc"},
    };
    for (const Case& c : to_xp) {
        EXPECT_EQ(CodePoints(Ventext::ZG2XP(c.input)), CodePoints(c.expected))
            << CodePoints(c.input);
    }
    EXPECT_EQ(Ventext::XP2ZG(u"\u1014\u103A\u1037"), u"\u1014\u1039\u1094");
    EXPECT_EQ(Ventext::XP2ZG(u"\u1014\u1037\u103A"), u"\u1014\u1039\u1094");
}

TEST(Predicates, AnswerAsDocumented) {
    EXPECT_TRUE(Ventext::isTextZawGyiProbably(u""));
    EXPECT_TRUE(Ventext::charIsEnter(u'\n'));
    EXPECT_FALSE(Ventext::charIsEnter(u'\r'));
    for (char16_t c : {u' ', u'\u200B', u'\t'})
        EXPECT_TRUE(Ventext::charIsBreak(c));
    EXPECT_FALSE(Ventext::charIsBreak(u'\u200D'));
    EXPECT_TRUE(Ventext::isContain(u"\u1000\u1001", u'\u1001'));
    EXPECT_FALSE(Ventext::isContain(u"\u1000\u1001", u'\u1002'));
}

TEST(ZG2UNI, ConvertsZawgyiToUnicode) {
    EXPECT_EQ(Ventext::ZG2UNI(u"\u103B\u1019\u1014\u1039\u1019\u102C"),
              u"\u1019\u103C\u1014\u103A\u1019\u102C");
}

}  // namespace
}  // namespace Quenlith::Ventext
