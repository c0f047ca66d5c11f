// Random text through every entry point: no crash, no read out of bounds (the test build
// runs under AddressSanitizer and UBSan), valid UTF-8 out, no character lost by the
// breaker.

#include <gtest/gtest.h>

#include <random>

#include "myanmar_text/my_break.h"
#include "myanmar_text/ov_code_converter.h"
#include "myanmar_text/rabbit.h"
#include "myanmar_text/utf.h"
#include "myanmar_text/ventext.h"
#include "tests/myanmar_text/myanmar_corpus.h"

namespace Quenlith::Ventext {
namespace {

using Orvanta::OV_CodeConverter;
using testing::WithoutBreakMarks;

// Compares the bytes after a trip to UTF-16 and back. Malformed bytes fail the check as long as
// decoding replaces or drops them.
bool IsValidUtf8(const std::string& s) {
    return Utf16ToUtf8(Utf8ToUtf16(s)) == s;
}

// Code points drawn mostly from the Myanmar block, with spaces, break marks, Latin,
// punctuation and emoji mixed in.
std::string RandomText(std::mt19937& rng) {
    // Zero is included, so empty text reaches every entry point too.
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> myanmar(0x1000, 0x109F);
    std::uniform_int_distribution<int> latin(0x20, 0x7E);
    std::uniform_int_distribution<int> emoji(0x1F300, 0x1F64F);
    const char32_t marks[] = {0x200B, 0x200D, 0x200C, ' ', '\n', ')', 0xFFFF};
    std::string out;
    for (int n = length(rng); n > 0; --n) {
        // Ten equally likely values set the mix: 0 to 5 give Myanmar, 6 a mark, 7 and 8 Latin, and
        // 9 emoji, or 60, 10, 20 and 10 percent.
        const int k = kind(rng);
        char32_t cp = 0;
        if (k < 6) {
            cp = static_cast<char32_t>(myanmar(rng));
        } else if (k < 7) {
            cp = marks[static_cast<std::size_t>(rng() % std::size(marks))];
        } else if (k < 9) {
            cp = static_cast<char32_t>(latin(rng));
        } else {
            // These lie above U+FFFF, so each becomes a surrogate pair in UTF-16 and tests that
            // pairs stay whole.
            cp = static_cast<char32_t>(emoji(rng));
        }
        AppendUtf8(out, cp);
    }
    return out;
}

TEST(Fuzz, EveryEntryPointSurvivesRandomText) {
    // A fixed seed makes a failing text come up again on the next run; the trace below prints its
    // code points.
    std::mt19937 rng(20240601);
    for (int i = 0; i < 1500; ++i) {
        const std::string text = RandomText(rng);
        SCOPED_TRACE(testing::CodePoints(Utf8ToUtf16(text)));
        for (int encoded : {0, 1, 2}) {
            for (bool safe : {false, true}) {
                for (bool breaks : {false, true}) {
                    // Three encodings and two flags make 12 calls per text, whatever the text
                    // really is.
                    ASSERT_TRUE(IsValidUtf8(Ventext::processText(text, encoded, safe, breaks)));
                }
            }
        }
        const std::u16string units = Utf8ToUtf16(text);
        const std::u16string xp = Ventext::Uni2XP(units);
        // Marks are stripped from both sides because the random input can hold its own. U+200C is
        // not stripped, so the breaker must keep it.
        ASSERT_EQ(WithoutBreakMarks(MyBreak::parser(xp)), WithoutBreakMarks(xp));
        ASSERT_EQ(WithoutBreakMarks(MyBreak::parser(units)), WithoutBreakMarks(units));
        // The result is dropped: this call is only run for crashes and sanitizer reports.
        MyBreak::XPartial2Unicode(MyBreak::parser(xp));
        ASSERT_TRUE(IsValidUtf8(OV_CodeConverter::ConvertUnicodeToZawgyi(text)));
        ASSERT_TRUE(IsValidUtf8(OV_CodeConverter::ConvertZawgyiToUnicode(text)));
        ASSERT_TRUE(IsValidUtf8(Rabbit::uni2zg(text)));
        ASSERT_TRUE(IsValidUtf8(Rabbit::zg2uni(text)));
        ASSERT_TRUE(IsValidUtf8(OV_CodeConverter::ConvertZawgyiToWinMyanmar(text)));
        ASSERT_TRUE(IsValidUtf8(OV_CodeConverter::ConvertWinMyanmarToZawgyi(text)));
        OV_CodeConverter::DetectEncoding(text);
    }
}

TEST(Fuzz, RawCodeUnitsWithLoneSurrogatesAreHandled) {
    std::mt19937 rng(7);
    // Covers all surrogates, D800 to DFFF, plus 256 values below them and 257 above, so both edges
    // of the range are tried.
    std::uniform_int_distribution<int> unit(0xD700, 0xE100);
    std::uniform_int_distribution<int> myanmar(0x1000, 0x109F);
    for (int i = 0; i < 300; ++i) {
        std::u16string text;
        for (int n = static_cast<int>(rng() % 30); n > 0; --n) {
            // About one unit in three comes from the surrogate range or its edges, mostly without
            // a matching partner.
            text.push_back(static_cast<char16_t>(rng() % 3 == 0 ? unit(rng) : myanmar(rng)));
        }
        const std::u16string shaped = Ventext::processText(text, 1, true, true);
        // Lone surrogates have no valid UTF-8 form, so this also requires Utf16ToUtf8 to replace
        // or drop them.
        ASSERT_TRUE(IsValidUtf8(Utf16ToUtf8(shaped)));
        OV_CodeConverter::ConvertUnicodeToZawgyi(text);
        OV_CodeConverter::ConvertZawgyiToUnicode(text);
        OV_CodeConverter::DetectEncoding(text);
        Rabbit::zg2uni(text);
    }
}

}  // namespace
}  // namespace Quenlith::Ventext
