#include "myanmar_text/ov_code_converter.h"

#include <gtest/gtest.h>

#include <vector>

#include "myanmar_text/rabbit.h"
#include "myanmar_text/utf.h"
#include "tests/myanmar_text/myanmar_corpus.h"

namespace Orvanta {
namespace {

using Quenlith::Ventext::Rabbit;
using Quenlith::Ventext::Utf16ToUtf8;
using Quenlith::Ventext::Utf8ToUtf16;
using Quenlith::Ventext::testing::CodePoints;
using Type = OV_CodeConverter::MyanmarFontType;

TEST(WinMyanmarMaps, ConvertEachUnitAndCopyUnitsWithoutEntry) {
    EXPECT_EQ(OV_CodeConverter::ConvertZawgyiToWinMyanmar(u"\u1000\u102C"), u"um");
    EXPECT_EQ(OV_CodeConverter::ConvertZawgyiToWinMyanmar(u"abc"), u"abc");
    EXPECT_EQ(OV_CodeConverter::ConvertZawgyiToWinMyanmar(u"\u1040"), u"\u1040");
    EXPECT_EQ(OV_CodeConverter::ConvertZawgyiToWinMyanmar(u"\u101D"), u"0");
    EXPECT_EQ(OV_CodeConverter::ConvertZawgyiToWinMyanmar(u"\u1027\u1093"), u"{{");
    EXPECT_EQ(OV_CodeConverter::ConvertZawgyiToWinMyanmar(u"\u100E\u1097"), u"\u00A1\u00A5");
    EXPECT_EQ(OV_CodeConverter::ConvertWinMyanmarToZawgyi(u"um"), u"\u1000\u102C");
    EXPECT_EQ(OV_CodeConverter::ConvertWinMyanmarToZawgyi(u"0"), u"\u1040");
    EXPECT_EQ(OV_CodeConverter::ConvertWinMyanmarToZawgyi(u"QsW\u00DF"),
              u"\u103A\u103A\u107D\u107D");
    // UTF-8 at the boundary: bytes above 0x7F come back as the Latin-1 characters.
    EXPECT_EQ(OV_CodeConverter::ConvertZawgyiToWinMyanmar("\xE1\x80\x8E"), "\xC2\xA1");
}

TEST(WinMyanmarMaps, KeepTheLengthOfEveryText) {
    std::u16string all;
    for (char16_t c = 0x0020; c < 0x1100; ++c)
        all.push_back(c);
    EXPECT_EQ(OV_CodeConverter::ConvertZawgyiToWinMyanmar(all).size(), all.size());
    EXPECT_EQ(OV_CodeConverter::ConvertWinMyanmarToZawgyi(all).size(), all.size());
}

// Each unit the map holds becomes one below U+0100 and every other unit is copied
// unchanged, whatever it is: exactly the 131 map entries change.
TEST(WinMyanmarMaps, MappedUnitsFallBelow0x100AndOthersAreCopied) {
    std::u16string all;
    for (char32_t c = 0x0001; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            all.push_back(static_cast<char16_t>(c));
    const std::u16string win = OV_CodeConverter::ConvertZawgyiToWinMyanmar(all);
    ASSERT_EQ(win.size(), all.size());
    size_t mapped = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (win[i] == all[i])
            continue;
        ++mapped;
        EXPECT_GE(all[i], 0x1000) << std::hex << static_cast<int>(all[i]);
        EXPECT_LE(all[i], 0x109F) << std::hex << static_cast<int>(all[i]);
        EXPECT_LT(win[i], 0x100) << std::hex << static_cast<int>(all[i]);
    }
    EXPECT_EQ(mapped, 131u);
}

TEST(DetectEncoding, TellsUnicodeFromZawgyi) {
    struct Case {
        std::u16string text;
        Type expected;
    };
    const Case cases[] = {
        {u"\u1000\u103E", Type::Unicode},
        {u"\u1000\u1033", Type::Zawgyi},
        {u"Hello world", Type::None},
        {u"", Type::None},
        {u"\u1019\u103C\u1014\u103A\u1019\u102C", Type::Unicode},  // မြန်မာ
        {u"\u103B\u1019\u1014\u1039\u1019\u102C", Type::Zawgyi},   // the same in Zawgyi
        {u"\u1031\u1000", Type::Zawgyi},                           // e at the start
        {u"\u1000\u1031", Type::Unicode},                          // e at the end
        {u"\u1000\u103E \u1000\u1033", Type::Unicode},             // both: Unicode wins
        // Plain Unicode lines whose asats follow letters the signs leave out: အလုပ်,
        // တူတယ်, and letters with no sign at all: ကခ.
        {u"\u1021\u101C\u102F\u1015\u103A", Type::Unicode},
        {u"\u1010\u1030\u1010\u101A\u103A", Type::Unicode},
        {u"\u1000\u1001", Type::Unicode},
        // Zawgyi signs still win over letters alone: အလုပ္.
        {u"\u1021\u101C\u102F\u1015\u1039", Type::Zawgyi},
        // Digits and punctuation are no letters.
        {u"\u1041\u1042\u104B", Type::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OV_CodeConverter::DetectEncoding(c.text), c.expected) << CodePoints(c.text);
    }
    EXPECT_EQ(OV_CodeConverter::DetectEncoding("\xE1\x80\x80\xE1\x80\xBE"), Type::Unicode);
}

TEST(CountryCode, NamesAreParsedIgnoringCase) {
    EXPECT_EQ(OV_CodeConverter::ConvertCountryToCode("myanmar"), std::string());
    EXPECT_EQ(OV_CodeConverter::ConvertCountryToCode("ENGLISH"), std::string());
    EXPECT_EQ(OV_CodeConverter::ConvertCountryToCode("Chinese_Simplified"), std::string());
    EXPECT_EQ(OV_CodeConverter::ConvertCountryToCode("Klingon"), std::nullopt);
    EXPECT_EQ(OV_CodeConverter::ConvertCountryToCode(""), std::nullopt);
    EXPECT_EQ(static_cast<int>(CountryCode::English), 19);
    EXPECT_EQ(static_cast<int>(CountryCode::Myanmar), 60);
    EXPECT_EQ(static_cast<int>(CountryCode::Zulu), 91);
}

TEST(KeycodeToChar, GivesTheCharacterOfTheCode) {
    OV_CodeConverter converter;
    EXPECT_EQ(converter.KeycodeToChar('A'), "A");
    EXPECT_EQ(converter.KeycodeToChar(0x1000), "\xE1\x80\x80");
    EXPECT_EQ(converter.KeycodeToChar(-1), "\xEF\xBF\xBD");
    EXPECT_EQ(converter.KeycodeToChar(0xD800), "\xEF\xBF\xBD");
}

// Unicode words and the Zawgyi spelling that Zawgyi users type and Zawgyi fonts draw.
struct Spelling {
    std::u16string unicode;
    std::u16string zawgyi;
};

const Spelling kSpellings[] = {
    // ကျွန်တော်: short ya over wa, e in front.
    {u"\u1000\u103B\u103D\u1014\u103A\u1010\u1031\u102C\u103A",
     u"\u1000\u107D\u103C\u1014\u1039\u1031\u1010\u102C\u1039"},
    // မြန်မာ: medial ra in front.
    {u"\u1019\u103C\u1014\u103A\u1019\u102C", u"\u103B\u1019\u1014\u1039\u1019\u102C"},
    // နိုင်ငံ: short na over u.
    {u"\u1014\u102D\u102F\u1004\u103A\u1004\u1036", u"\u108F\u102D\u102F\u1004\u1039\u1004\u1036"},
    // ကြောင့်: e, wide ra, dot below before asat.
    {u"\u1000\u103C\u1031\u102C\u1004\u1037\u103A", u"\u1031\u107E\u1000\u102C\u1004\u1037\u1039"},
    // မင်္ဂလာပါ: kinzi behind its letter.
    {u"\u1019\u1004\u103A\u1039\u1002\u101C\u102C\u1015\u102B",
     u"\u1019\u1002\u1064\u101C\u102C\u1015\u102B"},
    // ကြို: wide ra cut for the i above, tall u.
    {u"\u1000\u103C\u102D\u102F", u"\u1080\u1000\u102D\u1033"},
    // ရှိ, မှု, ရုံ: ha, ha with u, short ra.
    {u"\u101B\u103E\u102D", u"\u101B\u103D\u102D"},
    {u"\u1019\u103E\u102F", u"\u1019\u1088"},
    {u"\u101B\u102F\u1036", u"\u1090\u1036\u102F"},
    // ထို့, နေ့: the dot below moved clear of u and na.
    {u"\u1011\u102D\u102F\u1037", u"\u1011\u102D\u102F\u1094"},
    {u"\u1014\u1031\u1037", u"\u1031\u1014\u1094"},
    // ဗုဒ္ဓ, ပစ္စည်း, ကမ္ဘော: stacked consonants, e in front of the stack.
    {u"\u1017\u102F\u1012\u1039\u1013", u"\u1017\u102F\u1012\u1076"},
    {u"\u1015\u1005\u1039\u1005\u100A\u103A\u1038", u"\u1015\u1005\u1065\u100A\u1039\u1038"},
    {u"\u1000\u1019\u1039\u1018\u1031\u102C", u"\u1000\u1031\u1019\u107B\u102C"},
    // ကျေးဇူး, လျှောက်: ya; ha with ya.
    {u"\u1000\u103B\u1031\u1038\u1007\u1030\u1038", u"\u1031\u1000\u103A\u1038\u1007\u1030\u1038"},
    {u"\u101C\u103B\u103E\u1031\u102C\u1000\u103A", u"\u1031\u101C\u103D\u103A\u102C\u1000\u1039"},
    // ဣန္ဒြေ: e and ra (cut at its foot for the stacked letter) in front of a stacked pair,
    // short na.
    {u"\u1023\u1014\u1039\u1012\u103C\u1031", u"\u1023\u1031\u1081\u108F\u1075"},
    // ဉာဏ်, ၎င်း, တော်: nya before aa, the abbreviation, tall aa with asat.
    {u"\u1009\u102C\u100F\u103A", u"\u1009\u102C\u100F\u1039"},
    {u"\u104E\u1004\u103A\u1038", u"\u104E"},
    {u"\u1015\u1031\u102B\u103A", u"\u1031\u1015\u105A"},
    // ကျွန်ုပ်: short na over the u that follows its asat; ပြု, ကြွ, မြှ, ညွှန်.
    {u"\u1000\u103B\u103D\u1014\u103A\u102F\u1015\u103A",
     u"\u1000\u107D\u103C\u108F\u1039\u102F\u1015\u1039"},
    {u"\u1015\u103C\u102F", u"\u103B\u1015\u1033"},
    {u"\u1000\u103C\u103D", u"\u1082\u1000\u103C"},
    {u"\u1019\u103C\u103E", u"\u103B\u1019\u1087"},
    {u"\u100A\u103D\u103E\u1014\u103A", u"\u106B\u108A\u1014\u1039"},
    // Digits and punctuation pass through.
    {u"\u1041\u1040 \u104A\u104B", u"\u1041\u1040 \u104A\u104B"},
};

// Words that real text showed the converters getting wrong, with the Zawgyi that Zawgyi
// fonts draw for them (and that ICU's reader takes back to the same word).
const Spelling kRealTextSpellings[] = {
    // အညွှန်း, ညွှန်ပြ: nya over a mark below takes its short form.
    {u"\u1021\u100A\u103D\u103E\u1014\u103A\u1038", u"\u1021\u106B\u108A\u1014\u1039\u1038"},
    {u"\u100A\u103D\u103E\u1014\u103A\u1015\u103C", u"\u106B\u108A\u1014\u1039\u103B\u1015"},
    // ညှိ: and over ha; ထည့်: not over the dot below, which sits clear of it.
    {u"\u100A\u103E\u102D", u"\u106B\u103D\u102D"},
    {u"\u1011\u100A\u1037\u103A", u"\u1011\u100A\u1037\u1039"},
    // ကန့်: the lowered dot after na, with the marks stored in Unicode order.
    {u"\u1000\u1014\u1037\u103A", u"\u1000\u1014\u1094\u1039"},
    // အချို့: the dot below after a tall u is the one further right.
    {u"\u1021\u1001\u103B\u102D\u102F\u1037", u"\u1021\u1001\u103A\u102D\u1033\u1095"},
    // လျှို့, မြှုပ်: ya or ra with ha leave no room for a short u.
    {u"\u101C\u103B\u103E\u102D\u102F\u1037", u"\u101C\u103D\u103A\u102D\u1033\u1095"},
    {u"\u1019\u103C\u103E\u102F\u1015\u103A", u"\u103B\u1019\u1087\u1033\u1015\u1039"},
    // ကြုံ: medial ra cut for the anusvara, which is typed in front of the u.
    {u"\u1000\u103C\u102F\u1036", u"\u1080\u1000\u1036\u1033"},
    // ဉာဏ်, ဝိညာဉ်, ညဉ့်: nya before aa stays nya; before an asat it is the letter u with
    // the asat right behind it.
    {u"\u1009\u102C\u100F\u103A", u"\u1009\u102C\u100F\u1039"},
    {u"\u101D\u102D\u100A\u102C\u1009\u103A", u"\u101D\u102D\u100A\u102C\u1025\u1039"},
    {u"\u100A\u1009\u1037\u103A", u"\u100A\u1025\u1039\u1037"},
};

// Real text often stores the marks of a syllable out of Unicode order; they are written
// as if they were in order.
TEST(UnicodeZawgyi, PutsMarksInUnicodeOrderFirst) {
    const Spelling cases[] = {
        // ကန့် with the asat stored before the dot below.
        {u"\u1000\u1014\u103A\u1037", u"\u1000\u1014\u1094\u1039"},
        // ကြောင့် likewise.
        {u"\u1000\u103C\u1031\u102C\u1004\u103A\u1037",
         u"\u1031\u107E\u1000\u102C\u1004\u1037\u1039"},
        // ကုံ with the anusvara stored before the u; ညဉ့် with the asat before the dot.
        {u"\u1000\u1036\u102F", u"\u1000\u1036\u102F"},
        {u"\u100A\u1009\u103A\u1037", u"\u100A\u1025\u1039\u1037"},
    };
    for (const Spelling& s : cases) {
        EXPECT_EQ(CodePoints(OV_CodeConverter::ConvertUnicodeToZawgyi(s.unicode)),
                  CodePoints(s.zawgyi))
            << Utf16ToUtf8(s.unicode);
    }
}

// Both tables: the usual spellings and the words real text showed going wrong.
std::vector<Spelling> AllSpellings() {
    std::vector<Spelling> all(std::begin(kSpellings), std::end(kSpellings));
    all.insert(all.end(), std::begin(kRealTextSpellings), std::end(kRealTextSpellings));
    return all;
}

TEST(UnicodeZawgyi, ConvertsToTheUsualZawgyiSpelling) {
    for (const Spelling& s : AllSpellings()) {
        EXPECT_EQ(CodePoints(OV_CodeConverter::ConvertUnicodeToZawgyi(s.unicode)),
                  CodePoints(s.zawgyi))
            << Utf16ToUtf8(s.unicode);
        EXPECT_EQ(CodePoints(Rabbit::uni2zg(s.unicode)), CodePoints(s.zawgyi))
            << Utf16ToUtf8(s.unicode);
    }
}

TEST(UnicodeZawgyi, ReadsZawgyiBackToUnicode) {
    for (const Spelling& s : AllSpellings()) {
        EXPECT_EQ(CodePoints(OV_CodeConverter::ConvertZawgyiToUnicode(s.zawgyi)),
                  CodePoints(s.unicode))
            << Utf16ToUtf8(s.unicode);
        EXPECT_EQ(CodePoints(Rabbit::zg2uni(s.zawgyi)), CodePoints(s.unicode))
            << Utf16ToUtf8(s.unicode);
    }
}

// Zawgyi as people type it, in orders other than the one the converter writes.
TEST(UnicodeZawgyi, ReadsOtherZawgyiTypingOrders) {
    const Spelling cases[] = {
        // ကို typed u before i.
        {u"\u1000\u102D\u102F", u"\u1000\u102F\u102D"},
        // ကျွန်ုပ်: an asat followed by u stays where it is.
        {u"\u1000\u103B\u103D\u1014\u103A\u102F\u1015\u103A",
         u"\u1000\u103C\u103A\u1014\u1039\u102F\u1015\u1039"},
        // လျှ typed as ha then ya; the ordinary ra and short ya codes.
        {u"\u101C\u103B\u103E\u102C", u"\u101C\u103D\u103A\u102C"},
        {u"\u1000\u103C\u102E", u"\u103B\u1000\u102E"},
        // ဝေး typed with the digit zero; ၁၀ stays a number.
        {u"\u101D\u1031\u1038", u"\u1031\u1040\u1038"},
        {u"\u1041\u1040", u"\u1041\u1040"},
        // ရွာ typed with the digit seven.
        {u"\u101B\u103D\u102C", u"\u1047\u103C\u102C"},
        // Whole words as Zawgyi users write them: မြို့, ပြော, တွေ့, ဝန်ကြီး (with the
        // digit zero for wa), ဗိုလ်ချုပ်, သင်္ချိုင်း, အင်္ဂလိပ်, ရှိသည်.
        {u"\u1019\u103C\u102D\u102F\u1037", u"\u107F\u1019\u102D\u1033\u1095"},
        {u"\u1015\u103C\u1031\u102C", u"\u1031\u103B\u1015\u102C"},
        {u"\u1010\u103D\u1031\u1037", u"\u1031\u1010\u103C\u1095"},
        {u"\u101D\u1014\u103A\u1000\u103C\u102E\u1038",
         u"\u1040\u1014\u1039\u1080\u1000\u102E\u1038"},
        {u"\u1017\u102D\u102F\u101C\u103A\u1001\u103B\u102F\u1015\u103A",
         u"\u1017\u102D\u102F\u101C\u1039\u1001\u103A\u1033\u1015\u1039"},
        {u"\u101E\u1004\u103A\u1039\u1001\u103B\u102D\u102F\u1004\u103A\u1038",
         u"\u101E\u1001\u103A\u108B\u1033\u1004\u1039\u1038"},
        {u"\u1021\u1004\u103A\u1039\u1002\u101C\u102D\u1015\u103A",
         u"\u1021\u1002\u1064\u101C\u102D\u1015\u1039"},
        {u"\u101B\u103E\u102D\u101E\u100A\u103A", u"\u101B\u103D\u102D\u101E\u100A\u1039"},
        // ရှေ့ with the dot below typed in front of the medial ha.
        {u"\u101B\u103E\u1031\u1037", u"\u1031\u101B\u1094\u103D"},
        {u"\u1000\u103B\u1031\u1037", u"\u1031\u1000\u1037\u103A"},
        // Dot below typed after the asat; a zero width space is dropped.
        {u"\u1004\u1037\u103A", u"\u1004\u1039\u1037"},
        {u"\u1000\u1001", u"\u1000\u200B\u1001"},
    };
    for (const Spelling& s : cases) {
        EXPECT_EQ(CodePoints(Rabbit::zg2uni(s.zawgyi)), CodePoints(s.unicode))
            << Utf16ToUtf8(s.unicode);
        if (s.zawgyi.find(u'\u200B') == std::u16string::npos) {
            EXPECT_EQ(CodePoints(OV_CodeConverter::ConvertZawgyiToUnicode(s.zawgyi)),
                      CodePoints(s.unicode))
                << Utf16ToUtf8(s.unicode);
        }
    }
}

}  // namespace
}  // namespace Orvanta
