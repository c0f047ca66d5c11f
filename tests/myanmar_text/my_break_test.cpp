#include "myanmar_text/my_break.h"

#include <gtest/gtest.h>

#include "myanmar_text/utf.h"
#include "myanmar_text/ventext.h"
#include "tests/myanmar_text/myanmar_corpus.h"

namespace Quenlith::Ventext {
namespace {

using testing::CodePoints;
using testing::WithoutBreakMarks;

TEST(MyBreakClasses, FollowTheListsInOrder) {
    const std::pair<char16_t, int> cases[] = {
        {0x1000, 0},  {0x1059, 0}, {0x1021, 0},  {0x1022, -1}, {0x104C, 0},  {0x103B, 1},
        {0x1091, 1},  {u')', 1},   {u'(', -1},   {0x103C, 2},  {0x1031, 2},  {0x108B, 2},
        {0x103A, 3},  {0x1039, 4}, {0x1064, 5},  {0x1067, 5},  {0x200B, -1}, {0x1058, -1},
        {0x1076, -1}, {u'a', -1},  {0x1040, -1}, {0x108C, 1},
    };
    for (auto [c, cls] : cases) {
        EXPECT_EQ(MyBreak::classReturner(c), cls) << CodePoints(std::u16string(1, c));
    }
}

TEST(MyBreakParser, MarksSyllables) {
    struct Case {
        std::u16string input;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"\u1000\u1001", u"\u1000\u200B\u1001\u200B"},
        {u"\u101E\u1004\u103A", u"\u101E\u1004\u103A\u200B"},        // the final joins its syllable
        {u"\u1000\u102C\u1001", u"\u1000\u102C\u200B\u1001\u200B"},  // sign moves the break
        {u"\u103C\u1019\u1014\u103A\u1019\u102C",                    // မြန်မာ in XP
         u"\u103C\u1019\u1014\u103A\u200B\u1019\u102C\u200B"},
        {u"a b", u"a b"},
        {u"(a)", u"(a)\u200B"},
        // A sign or asat at the very start is kept (and ends its syllable).
        {u"\u103A\u1000", u"\u103A\u200B\u1000\u200B"},
        {u"\u102C", u"\u102C\u200B"},
        {u"\u1039", u"\u1039\u200B"},
        // A pre-base sign before a letter and asat is not overwritten.
        {u"\u103C\u1000\u103A", u"\u103C\u1000\u103A\u200B"},
        // A space before a letter and asat stays.
        {u" \u1000\u103A", u" \u1000\u103A\u200B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePoints(MyBreak::parser(c.input)), CodePoints(c.expected))
            << CodePoints(c.input);
    }
}

// Where the breaker joins two syllables it writes a zero width joiner in place of the
// break between them, so that no line breaks there.
TEST(MyBreakParser, JoinsSyllablesWithAJoinerWhereTheRulesSaySo) {
    struct Case {
        const char* rule;
        std::u16string input;
        std::u16string expected;
    };
    const Case cases[] = {
        {"an asat whose fourth character back is a kinzi form", u"\u1000\u1001\u1064\u1002\u103A",
         u"\u1000\u1001\u1064\u200D\u1002\u103A\u200B"},
        {"a virama after a pre-base sign and two dependent signs",
         u"\u1000\u1031\u103B\u102C\u1039", u"\u1000\u200D\u1031\u103B\u102C\u1039\u200B"},
        {"a kinzi form in the same place", u"\u1000\u1031\u103B\u102C\u1064",
         u"\u1000\u200D\u1031\u103B\u102C\u1064\u200B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePoints(MyBreak::parser(c.input)), CodePoints(c.expected)) << c.rule;
    }
}

// True when `out` is `in` with only zero width spaces and joiners added.
bool OnlyMarksAdded(std::u16string_view in, std::u16string_view out) {
    std::size_t j = 0;
    for (char16_t c : out) {
        if (j < in.size() && c == in[j]) {
            ++j;
        } else if (c != 0x200B && c != 0x200D) {
            return false;
        }
    }
    return j == in.size();
}

TEST(MyBreakParser, LeavesTheInputsOwnBreakMarksWhereTheyAre) {
    struct Case {
        std::u16string input;
        std::u16string expected;
    };
    const Case cases[] = {
        // A sign after the input's zero width space does not take its place.
        {u"\u1000\u200B\u102C", u"\u1000\u200B\u200B\u102C\u200B"},
        // A letter and asat after the input's joiner do not step back over it.
        {u"\u1000\u200D\u1001\u103A", u"\u1000\u200B\u200D\u1001\u103A\u200B"},
        // An input break before a space stays there.
        {u"\u1000\u200B \u1001", u"\u1000\u200B\u200B \u1001\u200B"},
        // A kinzi form with the input's joiner before its letter: the joiner stays.
        {u"\u1000\u200D\u1002\u1064\u103A", u"\u1000\u200B\u200D\u1002\u1064\u103A\u200B"},
    };
    for (const Case& c : cases) {
        const std::u16string out = MyBreak::parser(c.input);
        EXPECT_EQ(CodePoints(out), CodePoints(c.expected)) << CodePoints(c.input);
        EXPECT_TRUE(OnlyMarksAdded(c.input, out)) << CodePoints(c.input);
    }
    // Over real text with the input's own marks after every third character.
    for (const auto& t : testing::AllTexts()) {
        const std::u16string shaped =
            Ventext::processText(Utf8ToUtf16(t.text), Ventext::TEXT_UNICODE, false, false);
        std::u16string marked;
        for (std::size_t i = 0; i < shaped.size(); ++i) {
            marked.push_back(shaped[i]);
            if (i % 3 == 2)
                marked.push_back(i % 2 == 0 ? u'\u200B' : u'\u200D');
        }
        const std::u16string out = MyBreak::parser(marked);
        ASSERT_TRUE(OnlyMarksAdded(marked, out))
            << t.source << "\n  in:  " << CodePoints(marked) << "\n  out: " << CodePoints(out);
    }
}

TEST(MyBreakParser, KeepsEveryCharacterOfTheCorpusAndTheTables) {
    const auto texts = testing::AllTexts();
    ASSERT_GT(texts.size(), 300u);
    for (const auto& t : texts) {
        const std::u16string unicode = Utf8ToUtf16(t.text);
        for (int encoded : {Ventext::TEXT_ZAWGYI, Ventext::TEXT_UNICODE, Ventext::TEXT_XPartial}) {
            const std::u16string shaped = Ventext::processText(unicode, encoded, false, false);
            const std::u16string broken = MyBreak::parser(shaped);
            ASSERT_EQ(WithoutBreakMarks(broken), WithoutBreakMarks(shaped))
                << t.source << " " << t.text << " (" << encoded
                << ")\n  in:  " << CodePoints(shaped) << "\n  out: " << CodePoints(broken);
        }
    }
}

TEST(MyBreakParser, BreaksRealWordsIntoSyllables) {
    struct Case {
        const char* unicode;
        int syllables;
    };
    const Case cases[] = {
        {"မင်္ဂလာပါ", 3}, {"ကျေးဇူးတင်ပါတယ်", 5}, {"မြန်မာနိုင်ငံ", 4},
        {"သင်္ချိုင်း", 1},  {"ဗုဒ္ဓ", 2},          {"အန္တရာယ်", 3},
    };
    for (const Case& c : cases) {
        const std::u16string out =
            Ventext::processText(Utf8ToUtf16(c.unicode), Ventext::TEXT_UNICODE, false, true);
        EXPECT_EQ(std::count(out.begin(), out.end(), u'\u200B'), c.syllables)
            << c.unicode << ": " << CodePoints(out);
    }
}

TEST(MyBreakDecode, SubtractsWithWrapAround) {
    const std::u16string in = {0x1041, 0x1042, 0x0000};
    EXPECT_EQ(MyBreak::decode(in), (std::u16string{0, 1, char16_t(0xEFBF)}));
}

TEST(XPartial2Unicode, DecodesShapedWordsBackToUnicode) {
    const char* words[] = {"မင်္ဂလာပါ", "မြန်မာ", "ကျွန်တော်", "နိုင်ငံ", "ကျေးဇူး", "သင်္ချိုင်း", "ပစ္စည်း",
                           "ကြောင့်", "ရှိ", "ပလ္လင်", "hello",
                           // nya and the vowel u share a glyph: each comes back as itself
                           "နေ့စဉ်", "ဉာဏ်", "ဥယျာဉ်", "ဥ", "ဦး",
                           // the forms a glyph takes from its neighbours
                           "ကျွန်ုပ်", "ပဉ္စမ", "အန္တရာယ်", "ပန္နက်", "ပုဂ္ဂိုလ်", "သတ္တု", "ရှေ့", "မရွှေ့", "ရှိ", "ရုံး",
                           "ရွာ", "ချို့", "ကျီး", "ကျဲ", "ပျံ့", "ကျိံ", "ညွှန်", "ညှိ", "ဒင်္ဂါး", "ပါပြီ", "ပေါ်ပြီ",
                           "သတင်းပို့ခြင်း", "ကန့်လန့်ဖြတ်", "တွေ့ကြုံ", "သန့်", "နဲ့", "နီ", "ဏ္ဌ", "ဥက္ကဋ္ဌ"};
    for (const char* word : words) {
        const std::u16string unicode = Utf8ToUtf16(word);
        const std::u16string xp = Ventext::processText(unicode, Ventext::TEXT_UNICODE, false, true);
        const std::u16string back = MyBreak::XPartial2Unicode(xp);
        EXPECT_EQ(CodePoints(WithoutBreakMarks(back)), CodePoints(unicode))
            << word << " xp: " << CodePoints(xp);
    }
}

TEST(XPartial2Unicode, NormalisesCodesAndOrders) {
    EXPECT_EQ(MyBreak::NormalizeCon(0x1059), 0x1014);
    EXPECT_EQ(MyBreak::NormalizeMesials(0x1083), u"\u103B\u103D\u103E");
    EXPECT_EQ(MyBreak::NormalizeVowels(0x1035), u"\u102D\u1036");
    EXPECT_EQ(MyBreak::NormalizeStackers(0x1073), 0x100E);
    EXPECT_EQ(MyBreak::NormalizeStackers(0x108C), 0x101C);
    EXPECT_EQ(MyBreak::NormalizeTones(0x1094), 0x1037);
    EXPECT_EQ(MyBreak::RegulateMesials(u"\u103E\u103B\u103E"), u"\u103B\u103E");
    EXPECT_EQ(MyBreak::RegulateVowels(u"\u102F\u102D\u1031"), u"\u1031\u102D\u102F");
    EXPECT_EQ(MyBreak::classReturner2(0x200B), 10);
    EXPECT_EQ(MyBreak::classReturner2(0x1092), 8);
    EXPECT_EQ(MyBreak::classReturner2(u'a'), 9);
}

}  // namespace
}  // namespace Quenlith::Ventext
