/*
 * Checks the 8-bit and 16-bit regex wrappers through compile, match and replace. Compile hands
 * back a result that holds either a regex or an error with message and offset, so the tests look
 * at ok() before they use a regex whose pattern is in question.
 */
#include "engine/platform/regex.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Regex, ABadPatternIsReportedNotThrown) {
    const auto result = Regex8::Compile("(unclosed");
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.message.empty());
    // The pattern has 9 characters, so the offset points at its end, where the closing parenthesis
    // is missing.
    EXPECT_EQ(result.error.offset, 9u);
}

TEST(Regex, MatchesSearchesAndFindsWithGroups) {
    const auto result = Regex8::Compile("(\\d+)-(x)?");
    ASSERT_TRUE(result.ok());
    const Regex8& re = *result.regex;
    EXPECT_TRUE(re.Matches("12-"));
    EXPECT_FALSE(re.Matches("a12-"));
    EXPECT_TRUE(re.Search("a12-"));
    const auto match = re.Find("ab 12-x 3-", 0);
    ASSERT_TRUE(match.has_value());
    // In "ab 12-x 3-" the match "12-x" covers offsets 3 to 6, and end() is one past it. Its three
    // groups are the whole match at index 0 and the two from the pattern.
    EXPECT_EQ(match->begin(), 3u);
    EXPECT_EQ(match->end(), 7u);
    ASSERT_EQ(match->groups.size(), 3u);
    EXPECT_EQ(match->groups[1]->begin, 3u);
    const auto second = re.Find("ab 12-x 3-", match->end());
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->groups[2].has_value());  // unset group
    EXPECT_FALSE(re.Find("ab", 5).has_value());   // start past the end
}

TEST(Regex, ReplaceAllUsesBackReferencesAndUnsetGroupsGiveNothing) {
    const auto re = Regex8::Compile("(a)(b)?");
    ASSERT_TRUE(re.ok());
    // "ab" gives "[ba]"; in the lone "a" group 2 is unset, so $2 adds nothing.
    EXPECT_EQ(re.regex->ReplaceAll("ab a x", "[$2$1]"), "[ba] [a] x");
    EXPECT_EQ(re.regex->ReplaceAll("xyz", "z"), "xyz");
    const std::string long_text(5000, 'a');
    EXPECT_EQ(re.regex->ReplaceAll(long_text, "$1$1").size(), 10000u);  // output grows
    EXPECT_EQ(re.regex->ReplaceAll("ab", "<$9>"), "<>");                // unknown group: empty
    RegexError error;
    // A malformed replacement returns the subject unchanged and fills the error.
    EXPECT_EQ(re.regex->ReplaceAll("ab", "${1", &error), "ab");
    EXPECT_FALSE(error.message.empty());
}

TEST(Regex, SixteenBitPatternsWorkOnUtf16WithLookBehind) {
    const auto re = Regex16::Compile(u"(?<=\u1000)\u103E");
    ASSERT_TRUE(re.ok());
    // The look-behind is not part of the match, so U+1000 stays.
    EXPECT_EQ(re.regex->ReplaceAll(u"\u1000\u103E\u1001\u103E", u"\u1087"),
              u"\u1000\u1087\u1001\u103E");
    // Invalid UTF-16 in a subject never matches and never faults.
    const std::u16string broken = {0xD800, u'a', 0xDC00};
    const auto any = Regex16::Compile(u"a");
    EXPECT_EQ(any.regex->ReplaceAll(broken, u"b"), (std::u16string{0xD800, u'b', 0xDC00}));
}

TEST(Regex, OptionsSetCaseAndLines) {
    const auto caseless = Regex8::Compile("abc", {.caseless = true});
    EXPECT_TRUE(caseless.regex->Matches("ABC"));
    const auto lines = Regex8::Compile("^b", {.multiline = true});
    EXPECT_TRUE(lines.regex->Search("a\nb"));
    EXPECT_FALSE(Regex8::Compile("^b").regex->Search("a\nb"));
}

}  // namespace
}  // namespace engine
