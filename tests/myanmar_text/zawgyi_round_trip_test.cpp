#include <gtest/gtest.h>

#include "myanmar_text/ov_code_converter.h"
#include "myanmar_text/rabbit.h"
#include "myanmar_text/utf.h"
#include "tests/myanmar_text/myanmar_corpus.h"

namespace Quenlith::Ventext {
namespace {

using testing::CodePoints;

// Unicode in the form the converters give back: no zero width spaces, and the letter u
// with ii as its one precomposed code.
std::u16string Normalised(std::u16string text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == 0x200B)
            continue;
        if (text[i] == 0x1025 && i + 1 < text.size() && text[i + 1] == 0x102E) {
            out.push_back(0x1026);
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

TEST(ZawgyiRoundTrip, UnicodeToZawgyiAndBackGivesTheNormalisedCorpus) {
    int failures = 0;
    const auto texts = testing::AllTexts();
    ASSERT_GT(texts.size(), 300u);
    for (const auto& t : texts) {
        const std::u16string unicode = Utf8ToUtf16(t.text);
        const std::u16string zawgyi = Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(unicode);
        const std::u16string back = Orvanta::OV_CodeConverter::ConvertZawgyiToUnicode(zawgyi);
        const std::u16string rabbit = Rabbit::zg2uni(Rabbit::uni2zg(unicode));
        if (back != Normalised(unicode) || rabbit != back) {
            ++failures;
            ADD_FAILURE() << t.source << " " << t.text << "\n  in:   " << CodePoints(unicode)
                          << "\n  zg:   " << CodePoints(zawgyi) << "\n  back: " << CodePoints(back)
                          << " " << Utf16ToUtf8(back) << "\n  rabbit: " << CodePoints(rabbit);
        }
    }
    EXPECT_EQ(failures, 0);
}

// The texts that do not come back as they went in, and why.
TEST(ZawgyiRoundTrip, KnownExceptionsComeBackAsExplained) {
    struct Case {
        const char* why;
        std::u16string unicode;
        std::u16string back;
    };
    const Case cases[] = {
        {"u with ii becomes the precomposed letter", u"\u1025\u102E", u"\u1026"},
        {"Unicode order is restored: dot below before asat", u"\u1004\u103A\u1037",
         u"\u1004\u1037\u103A"},
        // Zawgyi has no code for these stacks: the virama reads back as an asat.
        {"sa stacked under sa", u"\u101E\u1039\u101E", u"\u101E\u103A\u101E"},
        // Zawgyi writers type the digit zero for the letter wa, so a zero written right
        // after a letter reads back as wa (the same for seven after e, as ra).
        {"zero right after a letter", u"\u1000\u1040", u"\u1000\u101D"},
        {"seven before a sign", u"\u1047\u102C", u"\u101B\u102C"},
    };
    for (const Case& c : cases) {
        const std::u16string zawgyi = Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(c.unicode);
        EXPECT_EQ(CodePoints(Orvanta::OV_CodeConverter::ConvertZawgyiToUnicode(zawgyi)),
                  CodePoints(c.back))
            << c.why;
        EXPECT_EQ(CodePoints(Rabbit::zg2uni(Rabbit::uni2zg(c.unicode))), CodePoints(c.back))
            << c.why;
    }
    // The rule list drops zero width spaces on its way back; the code converter keeps them.
    EXPECT_EQ(Rabbit::zg2uni(Rabbit::uni2zg(u"\u1000\u200B\u1001")), u"\u1000\u1001");
    EXPECT_EQ(Orvanta::OV_CodeConverter::ConvertZawgyiToUnicode(u"\u1000\u200B\u1001"),
              u"\u1000\u200B\u1001");
}

}  // namespace
}  // namespace Quenlith::Ventext
