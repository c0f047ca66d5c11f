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
        if (text[i] == 0x200B) continue;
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
    auto texts = testing::CorpusTexts();
    auto tables = testing::TableTexts();
    texts.insert(texts.end(), tables.begin(), tables.end());
    ASSERT_GT(texts.size(), 300u);
    for (const auto& t : texts) {
        const std::u16string unicode = Utf8ToUtf16(t.text);
        const std::u16string zawgyi = Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(unicode);
        const std::u16string back = Orvanta::OV_CodeConverter::ConvertZawgyiToUnicode(zawgyi);
        const std::u16string rabbit = Rabbit::zg2uni(Rabbit::uni2zg(unicode));
        if (back != Normalised(unicode) || rabbit != back) {
            ++failures;
            ADD_FAILURE() << t.source << " " << t.text << "\n  in:   " << CodePoints(unicode)
                          << "\n  zg:   " << CodePoints(zawgyi) << "\n  back: "
                          << CodePoints(back) << " " << Utf16ToUtf8(back)
                          << "\n  rabbit: " << CodePoints(rabbit);
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace Quenlith::Ventext
