#include "engine/platform/json_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "tests/support/deep_json.h"
#include "tests/support/log_capture.h"

namespace {

using engine::JsonDepthWithin;
using engine::kJsonDepthLimit;
using tavik_test::DeepJson;

TEST(JsonInput, DepthCountsOnlyTheBracketsOutsideStrings) {
    const struct {
        std::string text;
        std::size_t limit;
        bool within;
    } cases[] = {
        {"", 0, true},
        {"5", 0, true},
        {"[]", 0, false},
        {"[]", 1, true},
        {"[[]]", 1, false},
        {"{\"a\": {\"b\": [1]}}", 3, true},
        {"{\"a\": {\"b\": [1]}}", 2, false},
        {"[1, [2], [3], [4]]", 2, true},  // siblings do not add up
        {"[\"[[[[{{{{\"]", 1, true},      // brackets in a string
        {"[\"\\\"[[[\"]", 1, true},       // an escaped quote does not end the string
        {"[\"\\\\\", [[]]]", 2, false},   // an escaped backslash does
        {"]]]][[", 1, false},             // stray closers do not make room
        {DeepJson(kJsonDepthLimit), kJsonDepthLimit, true},
        {DeepJson(kJsonDepthLimit + 1), kJsonDepthLimit, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonDepthWithin(c.text, c.limit), c.within) << c.text.substr(0, 40);
}

// Nothing real nests 256 levels; a hostile 200 KB text is refused before the document
// model builds it (its copy, write and destruction recurse once per level), and the
// refusal says so.
TEST(JsonInput, ParseRefusesTextNestedPastTheLimitAndSaysWhy) {
    tavik_test::LogCapture log;
    std::string error;
    const auto deep = engine::ParseJson(DeepJson(), "the test reply", &error);
    EXPECT_TRUE(deep.is_discarded());
    EXPECT_EQ(error, "is nested deeper than 256 levels");
    EXPECT_TRUE(log.Contains("refused the test reply: its JSON is nested deeper than 256 levels"));
    EXPECT_TRUE(engine::ParseUnorderedJson(tavik_test::DeepMember("a"), "x").is_discarded());

    error.clear();
    const auto deepest = engine::ParseJson(DeepJson(kJsonDepthLimit), "x", &error);
    EXPECT_TRUE(deepest.is_array());
    EXPECT_EQ(error, "");
    const auto copy = deepest;  // the deepest accepted document copies and writes
    EXPECT_EQ(copy.dump(), DeepJson(kJsonDepthLimit));

    EXPECT_TRUE(engine::ParseJson("{\"a\": ", "x", &error).is_discarded());
    EXPECT_EQ(error, "is not valid JSON");
    EXPECT_EQ(engine::ParseJson(R"({"b": 1, "a": 2})", "x").begin().key(), "b");
}

// For stored files: a number the reader refuses for its size reads as null, wherever it
// stands; text in strings, numbers it takes and any other damage stay as they are.
TEST(JsonInput, TheParseForStoredFilesReadsAHugeNumberAsNull) {
    const std::string digits400(400, '9');
    const struct {
        std::string text;
        const char* expected;  // the document's compact text, "" when refused
    } cases[] = {
        {"[1e999]", "[null]"},
        {"{\"a\": -1e400, \"b\": 2}", "{\"a\":null,\"b\":2}"},
        {"[1E+999,-2e999, 3]", "[null,null,3]"},
        {"[" + digits400 + "]", "[null]"},
        {"{\"a\": \"1e999 \\\" 1e999\"}", "{\"a\":\"1e999 \\\" 1e999\"}"},
        {"[1e-400, 1.5e3, true, false]", "[0.0,1500.0,true,false]"},
        {"[1e999", ""},       // cut off as well
        {"[01, 1e999]", ""},  // another fault as well
        {"[1e999e]", ""},
    };
    for (const auto& c : cases) {
        const auto parsed = engine::ParseJsonHugeNumbersAsNull(c.text, "x");
        EXPECT_EQ(parsed.is_discarded() ? "" : parsed.dump(), c.expected) << c.text.substr(0, 40);
        if (std::string(c.expected).find("null") != std::string::npos) {
            EXPECT_TRUE(engine::ParseJson(c.text, "x").is_discarded()) << "the plain parse refuses";
        }
    }
}

// A number is converted only when it fits, judged by its own kind: an unsigned
// 18446744073709551615 is not -1, and 1e300 is no float.
TEST(JsonInput, NumbersConvertOnlyWhenTheyFit) {
    using Json = nlohmann::ordered_json;
    const struct {
        const char* text;
        std::optional<std::int32_t> asInt;
        std::optional<std::uint8_t> asByte;
        std::optional<std::int64_t> asLong;
        std::optional<float> asFloat;
    } cases[] = {
        {"5", 5, 5, 5, 5.0f},
        {"-1", -1, std::nullopt, -1, -1.0f},
        {"255", 255, 255, 255, 255.0f},
        {"256", 256, std::nullopt, 256, 256.0f},
        {"2147483647", 2147483647, std::nullopt, 2147483647, 2147483647.0f},
        {"-2147483648", INT32_MIN, std::nullopt, INT32_MIN, -2147483648.0f},
        {"2147483648", std::nullopt, std::nullopt, 2147483648LL, 2147483648.0f},
        {"-9223372036854775808", std::nullopt, std::nullopt, INT64_MIN, -9223372036854775808.0f},
        {"9223372036854775808", std::nullopt, std::nullopt, std::nullopt, 9223372036854775808.0f},
        {"18446744073709551615", std::nullopt, std::nullopt, std::nullopt, 18446744073709551615.0f},
        {"1.5", std::nullopt, std::nullopt, std::nullopt, 1.5f},
        {"5.0", std::nullopt, std::nullopt, std::nullopt, 5.0f},
        {"1e300", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"5\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const Json value = Json::parse(c.text);
        EXPECT_EQ(engine::JsonInteger<std::int32_t>(value), c.asInt) << c.text;
        EXPECT_EQ(engine::JsonInteger<std::uint8_t>(value), c.asByte) << c.text;
        EXPECT_EQ(engine::JsonInteger<std::int64_t>(value), c.asLong) << c.text;
        EXPECT_EQ(engine::JsonReal<float>(value), c.asFloat) << c.text;
    }
    EXPECT_EQ(engine::JsonReal<double>(Json::parse("1e300")), 1e300);
    EXPECT_EQ(engine::JsonInteger<std::uint64_t>(Json::parse("18446744073709551615")),
              std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
