#include <gtest/gtest.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

#include "myanmar_text/ov_code_converter.h"
#include "myanmar_text/rabbit.h"
#include "myanmar_text/utf.h"
#include "tests/myanmar_text/myanmar_corpus.h"

namespace Quenlith::Ventext {
namespace {

using testing::CodePoints;

// Unicode in the form the converters give back: no zero width spaces, the letter u with
// ii as its one precomposed code, and the marks in Unicode order (dot below before asat,
// u and uu before anusvara, anusvara before the dot below).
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
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        const char16_t a = out[i];
        const char16_t b = out[i + 1];
        if ((a == 0x103A && b == 0x1037) || (a == 0x1036 && (b == 0x102F || b == 0x1030)) ||
            (a == 0x1037 && b == 0x1036)) {
            std::swap(out[i], out[i + 1]);
        }
    }
    return out;
}

// ICU's reader of Zawgyi text.
std::u16string IcuReadsZawgyi(const std::u16string& zawgyi) {
    static const std::unique_ptr<icu::Transliterator> reader = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Zawgyi-my"), UTRANS_FORWARD, status));
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        return t;
    }();
    if (!reader)
        return {};
    icu::UnicodeString s(reinterpret_cast<const UChar*>(zawgyi.data()),
                         static_cast<int32_t>(zawgyi.size()));
    reader->transliterate(s);
    return std::u16string(reinterpret_cast<const char16_t*>(s.getBuffer()),
                          static_cast<std::size_t>(s.length()));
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

// Words whose Zawgyi ICU's reader takes to other Unicode, what it gives, and why the
// converter's Zawgyi is right all the same.
struct IcuReading {
    const char* why;
    std::u16string unicode;
    std::u16string icu;
};
const IcuReading kIcuReadsOtherwise[] = {
    // စျေး: sa with medial ya has one Zawgyi spelling (sa, ya), which looks exactly like
    // the letter jha; ICU's reader guesses the letter ဈ, a different letter.
    {"sa with ya read as jha", u"\u1005\u103B\u1031\u1038", u"\u1008\u1031\u1038"},
    // ဣန္ဒြေ: Zawgyi draws e and ra in front of the whole stack; ICU's reader puts them
    // between na and the stacked da (ICU's own writer puts e behind the stack instead,
    // which Zawgyi fonts draw after it).
    {"e and ra in front of a stack", u"\u1023\u1014\u1039\u1012\u103C\u1031",
     u"\u1023\u1014\u103C\u1031\u1039\u1012"},
};

// What the converter writes is the Zawgyi that other software reads: ICU's reader takes it
// back to the same Unicode, but for the spellings listed above, where ICU's reader errs.
TEST(ZawgyiRoundTrip, IcusReaderTakesTheZawgyiBackToTheSameUnicode) {
    for (const IcuReading& r : kIcuReadsOtherwise) {
        const std::u16string zawgyi = Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(r.unicode);
        EXPECT_EQ(CodePoints(IcuReadsZawgyi(zawgyi)), CodePoints(r.icu)) << r.why;
        EXPECT_EQ(CodePoints(Orvanta::OV_CodeConverter::ConvertZawgyiToUnicode(zawgyi)),
                  CodePoints(r.unicode))
            << r.why;
    }
    const auto known = [](const std::u16string& unicode) {
        for (const IcuReading& r : kIcuReadsOtherwise) {
            if (unicode.find(r.unicode) != std::u16string::npos)
                return true;
        }
        return false;
    };
    int failures = 0;
    for (const auto& t : testing::AllTexts()) {
        const std::u16string unicode = Utf8ToUtf16(t.text);
        const std::u16string zawgyi = Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(unicode);
        const std::u16string icu = IcuReadsZawgyi(zawgyi);
        if (icu != Normalised(unicode) && !known(Normalised(unicode))) {
            ++failures;
            ADD_FAILURE() << t.source << " " << t.text << "\n  in:  " << CodePoints(unicode)
                          << "\n  zg:  " << CodePoints(zawgyi) << "\n  icu: " << CodePoints(icu)
                          << " " << Utf16ToUtf8(icu);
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
