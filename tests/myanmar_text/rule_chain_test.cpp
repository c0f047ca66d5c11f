// The compact matcher and the chain's fast paths against PCRE2 applying the same rules
// one by one over the whole text: the results must be the same.

#include "myanmar_text/rule_chain.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/platform/regex.h"
#include "myanmar_text/ov_code_converter.h"
#include "myanmar_text/utf.h"
#include "myanmar_text/zawgyi_rules.h"
#include "tests/myanmar_text/myanmar_corpus.h"

namespace Quenlith::Ventext {
namespace {

using testing::CodePoints;

// Real text in both encodings, and random runs of Myanmar units with spaces, Latin
// letters and break marks between them.
std::vector<std::u16string> Subjects() {
    // Each corpus text goes in twice, as it stands and passed through the Unicode to Zawgyi
    // converter, so both rule lists meet input of the kind they are written for as well as the
    // other kind.
    std::vector<std::u16string> out;
    for (const auto& t : testing::AllTexts()) {
        out.push_back(Utf8ToUtf16(t.text));
        out.push_back(Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(out.back()));
    }
    // The fixed seed repeats the same run each time, so a failing subject can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> myanmar(0x1000, 0x109F);
    const char16_t others[] = {u' ', u'a', 0x200B, 0x200D, u'\n'};
    for (int i = 0; i < 3000; ++i) {
        std::u16string s;
        // Lengths run from 0 to 23, so empty texts are covered too. About one unit in eight comes
        // from others, which breaks up the Myanmar runs.
        for (int n = static_cast<int>(rng() % 24); n > 0; --n) {
            s.push_back(rng() % 8 == 0 ? others[rng() % std::size(others)]
                                       : static_cast<char16_t>(myanmar(rng)));
        }
        out.push_back(s);
    }
    return out;
}

std::u16string Pcre(const RegexRule& rule, const std::u16string& text) {
    auto regex = engine::Regex16::Compile(rule.pattern);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns a string. After a failed compile the text comes back
    // unchanged.
    EXPECT_TRUE(regex.ok()) << Utf16ToUtf8(rule.pattern);
    return regex.ok() ? regex.regex->ReplaceAll(text, rule.replacement) : text;
}

// Tests every rule alone, on the raw subjects rather than on the output of earlier rules, so a
// mismatch points at one pattern. The chain test below covers how the rules work together.
TEST(RulePattern, EveryRuleMatchesAsPcreDoes) {
    const auto subjects = Subjects();
    for (const auto& rules : {UnicodeToZawgyiRules(), ZawgyiToUnicodeRules()}) {
        for (const RegexRule& rule : rules) {
            std::optional<RulePattern> pattern = RulePattern::Compile(rule.pattern);
            // A built-in rule has to fit the compact matcher; one that would need the PCRE2
            // fallback fails here.
            ASSERT_TRUE(pattern.has_value()) << Utf16ToUtf8(rule.pattern);
            ASSERT_TRUE(pattern->SetReplacement(rule.replacement));
            const auto regex = engine::Regex16::Compile(rule.pattern);
            ASSERT_TRUE(regex.ok());
            for (const std::u16string& s : subjects) {
                std::u16string ours = s;
                std::u16string out;
                // ReplaceAll reports whether it replaced anything; when it did not, the subject
                // itself is the result to compare.
                if (pattern->ReplaceAll(s, out))
                    ours = out;
                const std::u16string expected = regex.regex->ReplaceAll(s, rule.replacement);
                ASSERT_EQ(CodePoints(ours), CodePoints(expected))
                    << "rule " << CodePoints(rule.pattern) << " on " << CodePoints(s);
            }
        }
    }
}

TEST(RuleChain, GivesWhatTheRulesGiveOneByOne) {
    const auto subjects = Subjects();
    for (const auto& rules : {UnicodeToZawgyiRules(), ZawgyiToUnicodeRules()}) {
        std::string error;
        const RuleChain chain = RuleChain::Compile(rules, &error);
        ASSERT_EQ(error, "");
        // An equal size shows that no rule was lost while the chain was built.
        ASSERT_EQ(chain.size(), rules.size());
        // Compiled once for each list, since every regex is used again for thousands of subjects.
        std::vector<engine::Regex16> regexes;
        for (const RegexRule& rule : rules)
            regexes.push_back(std::move(*engine::Regex16::Compile(rule.pattern).regex));
        for (const std::u16string& s : subjects) {
            // This is the definition the chain must meet: each rule runs over the whole text left
            // by the rule before it, so a rule may match what an earlier one wrote.
            std::u16string expected = s;
            for (std::size_t i = 0; i < rules.size(); ++i)
                expected = regexes[i].ReplaceAll(expected, rules[i].replacement);
            ASSERT_EQ(CodePoints(chain.Apply(s)), CodePoints(expected)) << CodePoints(s);
        }
    }
}

TEST(RulePattern, CoversTheSyntaxOfTheRuleLists) {
    struct Case {
        std::u16string pattern;
        std::u16string replacement;
        std::u16string text;
        std::u16string expected;
    };
    // Some results worth tracing: in a(b|c)+d the group keeps its last round, so "abcbd" gives
    // [b]. The greedy a{2,3} takes three of "aaaa" and leaves one, too few for another match. An
    // unmatched group writes nothing and $$ writes one dollar sign, so (a)(b)? turns "a" into
    // "a$".
    const Case cases[] = {
        {u"a(b|c)+d", u"[$1]", u"xabcbd abd ad", u"x[b] [b] ad"},
        {u"(?<=a)b", u"B", u"ab bb", u"aB bb"},
        {u"(?<!a)b", u"B", u"ab bb", u"ab BB"},
        {u"b(?!c)", u"B", u"bc bd", u"bc Bd"},
        {u"\\Ab|b\\z", u"B", u"bab", u"BaB"},
        {u"[^a-c ]", u"_", u"abz d", u"ab_ _"},
        {u"a{2,3}", u"X", u"a aa aaaa", u"a X Xa"},
        {u"(a)(b)?", u"$2$1$$", u"ab a", u"ba$ a$"},
        {u"\\(x\\)", u"y", u"(x)", u"y"},
    };
    for (const Case& c : cases) {
        std::optional<RulePattern> pattern = RulePattern::Compile(c.pattern);
        ASSERT_TRUE(pattern.has_value()) << Utf16ToUtf8(c.pattern);
        ASSERT_TRUE(pattern->SetReplacement(c.replacement));
        std::u16string out = c.text;
        pattern->ReplaceAll(c.text, out);
        EXPECT_EQ(Utf16ToUtf8(out), Utf16ToUtf8(c.expected)) << Utf16ToUtf8(c.pattern);
        // The same case goes through PCRE2, so an expected value written wrongly above cannot pass
        // just because the matcher agrees with it.
        EXPECT_EQ(Utf16ToUtf8(out), Utf16ToUtf8(Pcre({c.pattern, c.replacement}, c.text)));
    }
    // Syntax outside the set is refused, and a chain falls back to PCRE2 for it.
    for (std::u16string_view p : {u"a.b", u"a*?", u"\\d", u"(?i)a", u"a(", u"^a"})
        EXPECT_FALSE(RulePattern::Compile(p).has_value()) << Utf16ToUtf8(p);
    // The dot is refused by RulePattern, yet Add accepts the rule. Both kinds of rule share one
    // sequence: "abc a c" becomes "X X" through the fallback, then "Y Y" through the second rule.
    RuleChain chain;
    ASSERT_TRUE(chain.Add(u"a.c", u"X"));
    ASSERT_TRUE(chain.Add(u"X", u"Y"));
    EXPECT_EQ(chain.Apply(u"abc a c"), u"Y Y");
    std::string error;
    // An unclosed group is invalid for PCRE2 as well, so no fallback is left: Add returns false
    // and fills in the error.
    EXPECT_FALSE(chain.Add(u"(", u"", &error));
    EXPECT_NE(error, "");
}

// A pattern is a plain text only when every element is one unit, once; the scan for that
// stops at a group or a look-around without reading a class the element does not have
// (the fuzzer found it reading before the class list for a leading group).
TEST(RulePattern, IsAPlainTextOnlyWhenEveryElementIsOneUnit) {
    struct Case {
        std::u16string_view pattern;
        // Empty means that Literal() must return null. "(a)b" and "a(b)" put the group first and
        // last, to stop the scan at either end.
        std::optional<std::u16string_view> literal;
    };
    const Case cases[] = {
        {u"abc", u"abc"},          {u"\u1000\u103A", u"\u1000\u103A"}, {u"(a)b", std::nullopt},
        {u"(?:ab)", std::nullopt}, {u"(?=a)b", std::nullopt},          {u"a(b)", std::nullopt},
        {u"ab+", std::nullopt},    {u"[^a]b", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<RulePattern> pattern = RulePattern::Compile(c.pattern);
        ASSERT_TRUE(pattern.has_value()) << Utf16ToUtf8(c.pattern);
        const std::u16string* literal = pattern->Literal();
        if (c.literal) {
            ASSERT_NE(literal, nullptr) << Utf16ToUtf8(c.pattern);
            EXPECT_EQ(*literal, *c.literal);
        } else {
            EXPECT_EQ(literal, nullptr) << Utf16ToUtf8(c.pattern);
        }
    }
}

}  // namespace
}  // namespace Quenlith::Ventext
