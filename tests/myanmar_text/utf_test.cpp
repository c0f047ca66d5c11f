/*
 * Checks UTF-8 to UTF-16 conversion in both directions: valid text must survive a round trip, and
 * malformed input must become U+FFFD in the expected number.
 */
#include "myanmar_text/utf.h"

#include <gtest/gtest.h>

namespace Quenlith::Ventext {
namespace {

TEST(Utf, RoundTripsMyanmarLatinAndEmoji) {
    const std::string text = "abc \xE1\x80\x80\xE1\x80\xBC \xF0\x9F\x98\x80";
    const std::u16string units = Utf8ToUtf16(text);
    EXPECT_EQ(units, u"abc \u1000\u103C \U0001F600");
    EXPECT_EQ(Utf16ToUtf8(units), text);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));  // U+FFFD itself
}

TEST(Utf, InvalidBytesAndLoneSurrogatesBecomeReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string expected;
    };
    // A truncated but so far valid sequence gives one U+FFFD for all its bytes. Where the second
    // byte can never follow the first, as in ED A0 80, each byte gives its own.
    const Case cases[] = {
        {"\xFF", u"\uFFFD"},
        {"a\x80z", u"a\uFFFDz"},
        {"\xE1\x80", u"\uFFFD"},                            // Truncated sequence.
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // Encoded surrogate.
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // Overlong.
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // Above U+10FFFF.
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.expected) << c.utf8;
        EXPECT_FALSE(IsValidUtf8(c.utf8)) << c.utf8;
    }
    const std::u16string lone = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    EXPECT_EQ(Utf16ToUtf8(lone),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Quenlith::Ventext
