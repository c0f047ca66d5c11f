/*
 * Checks the rule lists behind the Myanmar encoding conversions and the function that applies such
 * a list. A list is JSON text, an array of "from" and "to" pairs, and replace_with_rule runs its
 * rules in order, each on the text the one before it left. Small lists written here pin down
 * groups, null and broken rules, while the built-in lists are held to the results of
 * OV_CodeConverter.
 */
#include "myanmar_text/rabbit.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "myanmar_text/ov_code_converter.h"
#include "myanmar_text/utf.h"
#include "tests/support/log_capture.h"

namespace Quenlith::Ventext {
namespace {

TEST(RabbitRules, BuiltInListsAreJsonArraysOfFromAndTo) {
    const auto uni2zg = nlohmann::json::parse(Rabbit::Uni2ZgRules());
    const auto zg2uni = nlohmann::json::parse(Rabbit::Zg2UniRules());
    ASSERT_TRUE(uni2zg.is_array());
    ASSERT_TRUE(zg2uni.is_array());
    EXPECT_EQ(uni2zg[0]["from"], "\xE1\x80\x84\xE1\x80\xBA\xE1\x80\xB9");  // kinzi first
    EXPECT_EQ(uni2zg[0]["to"], "\xE1\x81\xA4");
    EXPECT_EQ(zg2uni[0]["from"], "\xE2\x80\x8B");  // then zero width spaces are dropped
    EXPECT_EQ(zg2uni[0]["to"], "");
    for (const auto& list : {uni2zg, zg2uni}) {
        for (const auto& rule : list) {
            EXPECT_TRUE(rule["from"].is_string() && rule["to"].is_string());
        }
    }
}

TEST(RabbitRules, RulesAreRegularExpressionsWithGroups) {
    // "abccc ab" first becomes "baccc ba", then c+ takes the whole run of c at once.
    const std::string rule = R"j([{"from": "(a)(b)", "to": "$2$1"}, {"from": "c+", "to": "C"}])j";
    EXPECT_EQ(Rabbit::replace_with_rule(rule, std::string_view("abccc ab")), "baC ba");
}

TEST(RabbitRules, KeepTheWordNull) {
    // A null "to" deletes the match: "null xux" becomes "null u", and the second rule then makes
    // it "nUll U".
    const std::string rule = R"j([{"from": "x", "to": null}, {"from": "u", "to": "U"}])j";
    EXPECT_EQ(Rabbit::replace_with_rule(rule, std::string_view("null xux")), "nUll U");
}

TEST(RabbitRules, ABadRuleIsLoggedAndTheTextSoFarReturned) {
    tavik_test::LogCapture capture;
    struct Case {
        std::string rule;
        std::string expected;
    };
    // The first bad rule ends the run but keeps earlier changes: "abc" stays at "bbc", and the
    // later b to z rule never runs.
    const Case cases[] = {
        {R"j([{"from": "a", "to": "b"}, {"to": "c"}, {"from": "b", "to": "z"}])j", "bbc"},
        {R"j([{"from": "a", "to": "b"}, {"from": "(", "to": "c"}])j", "bbc"},
        {R"j([{"from": "", "to": "c"}])j", "abc"},
        {R"j({"from": "a"})j", "abc"},
        {"not json", "abc"},
    };
    for (const Case& c : cases) {
        // Without this, messages from earlier cases would add to the count of one expected below.
        engine::Log::ClearCapture();
        EXPECT_EQ(Rabbit::replace_with_rule(c.rule, std::string_view("abc")), c.expected) << c.rule;
        EXPECT_EQ(engine::Log::Count("Rabbit:"), 1u) << c.rule;
    }
}

TEST(RabbitRules, BuiltInListsGiveTheSameResultsAsTheCodeConverter) {
    const std::string text =
        "\xE1\x80\x99\xE1\x80\xBC\xE1\x80\x94\xE1\x80\xBA\xE1\x80\x99"
        "\xE1\x80\xAC";  // မြန်မာ
    const std::string zawgyi = Rabbit::replace_with_rule(Rabbit::Uni2ZgRules(), text);
    EXPECT_EQ(zawgyi, Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(text));
    EXPECT_EQ(Rabbit::replace_with_rule(Rabbit::Zg2UniRules(), zawgyi), text);
}

}  // namespace
}  // namespace Quenlith::Ventext
