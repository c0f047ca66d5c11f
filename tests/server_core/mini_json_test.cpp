/*
 * Pins the exact text the JSON writer gives, the typed values and error messages the reader gives,
 * and the conversion to and from nlohmann's ordered document. Most tests run a table of cases
 * through Encode or Decode and print the failing input. Writer and reader are not mirror images:
 * the writer escapes all text outside printable ASCII, while the reader turns such an escape into
 * an HTML entity instead of a character. Whether a number is an integer or a double is part of its
 * value, so many checks ask for the type as well as the amount. The tests share no state and can
 * run in any order.
 */
#include "server_core/mini_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using namespace ::Orvanta::mini_json;

// The expected text also fixes the key order: keys come out as they were inserted, not sorted.
TEST(MiniJson, WritesCommaBlankBetweenItemsAndAColonAloneAfterKeys) {
    Table inner{{"x", 1}};
    Table table{
        {"gender", "female"},        {"age", 14},      {"ok", true},       {"none", nullptr},
        {"list", List{1, 2.5, "a"}}, {"inner", inner}, {"empty", Table{}}, {"no", List{}}};
    EXPECT_EQ(Encode(table),
              R"({"gender":"female", "age":14, "ok":true, "none":null, "list":[1, 2.5, "a"], )"
              R"("inner":{"x":1}, "empty":{}, "no":[]})");
}

TEST(MiniJson, EscapesEverythingOutsidePrintableAsciiAsLowerCaseUnicode) {
    struct Case {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain ~ text", R"("plain ~ text")"},
        {"q\"b\\s/", R"("q\"b\\s/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
        {std::string("nul\0", 4), R"("nul\u0000")"},
        {"\xc3\xa9", R"("\u00e9")"},                        // é
        {"\xe1\x80\x80\xe1\x80\xb8", R"("\u1000\u1038")"},  // Myanmar
        {"\xee\x80\x80", R"("\ue000")"},                    // private use
        {"\xe2\x80\x8b", R"("\u200b")"},                    // zero width space
        {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},          // outside the BMP: a surrogate pair
        {"\xff", R"("\ufffd")"},                            // not UTF-8
        {"\xe1\x80", R"("\ufffd\ufffd")"},                  // cut-off sequence
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},        // an encoded surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encode(Value(c.text)), c.written) << c.written;
}

TEST(MiniJson, WritesNumbersAsShortDecimalText) {
    // The largest 64-bit integer shows that integers do not pass through a double, which would
    // round it up to 9223372036854775808.
    EXPECT_EQ(Encode(List{0, -7, std::numeric_limits<std::int64_t>::max()}),
              "[0, -7, 9223372036854775807]");
    // A whole double gets ".0" so that it reads back as a double; 1e+21 needs none because its
    // exponent already marks it as one.
    EXPECT_EQ(Encode(List{0.1, -2.5e-8, 1e21, 3.0}), "[0.1, -2.5e-08, 1e+21, 3.0]");
    // JSON has no spelling for these values, so they become null and cannot be told from a real
    // null afterwards.
    EXPECT_EQ(Encode(List{std::nan(""), std::numeric_limits<double>::infinity()}), "[null, null]");
}

// A double stays a double through its text, whole ones included; an integer stays an
// integer.
TEST(MiniJson, ADoubleRoundTripsAsADouble) {
    // Whole values are the risky ones, since "100" would read back as an integer. The last literal
    // is 2^53 + 1, which a double cannot hold, so it is already 9007199254740992 before it is
    // written.
    const double doubles[] = {1.0,
                              0.0,
                              -0.0,
                              100.0,
                              -7.0,
                              1e15,
                              1.2345678901234568e20,
                              1e300,
                              0.5,
                              1e-300,
                              9007199254740993.0};
    for (double d : doubles) {
        const std::string text = Encode(List{d});
        const auto back = Decode(text);
        ASSERT_TRUE(back) << text;
        const auto& item = (*back->ListIf())[0];
        ASSERT_TRUE(item.DoubleIf()) << text << " read as " << item.TypeName();
        // This comparison treats -0.0 and 0.0 as equal; the check on "[-0.0]" below is what guards
        // the sign.
        EXPECT_EQ(*item.DoubleIf(), d) << text;
    }
    EXPECT_EQ(Encode(List{1.0}), "[1.0]");
    EXPECT_EQ(Encode(List{-0.0}), "[-0.0]");
    EXPECT_TRUE((*Decode(Encode(List{1}))->ListIf())[0].IntegerIf());
}

TEST(MiniJson, ReadsAUnicodeEscapeAsAnHtmlEntityAndOtherEscapesAsCharacters) {
    struct Case {
        std::string json;
        std::string text;
    } cases[] = {
        {R"("a\u0040b")", "a&#x0040;b"},
        {R"("\u00E9\u1000")", "&#x00E9;&#x1000;"},  // the digits as written
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {"\"\xe1\x80\x80 raw\"", "\xe1\x80\x80 raw"},  // raw UTF-8 passes through
        {R"("")", ""},
    };
    for (const Case& c : cases) {
        auto value = Decode(c.json);
        ASSERT_TRUE(value) << c.json;
        ASSERT_TRUE(value->StringIf()) << c.json;
        EXPECT_EQ(*value->StringIf(), c.text) << c.json;
    }
}

TEST(MiniJson, ReadsTablesListsAndNumbersWithTheirTypes) {
    // The spelling decides the type: a fraction or an exponent makes a double, so 1e3 is one
    // although it is whole, while -0 is the integer 0. The blanks around the table check that
    // outer white space is accepted.
    auto value = Decode(R"( {"a": [1, -0, 2.5, 1e3, 99999999999999999999, true, null],
                             "b": {"c": "d"}, "a2": {}} )");
    ASSERT_TRUE(value);
    auto table = value->TableIf();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 3u);
    auto list = table->Find("a")->ListIf();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 7u);
    EXPECT_EQ(*(*list)[0].IntegerIf(), 1);
    EXPECT_EQ(*(*list)[1].IntegerIf(), 0);
    EXPECT_EQ(*(*list)[2].DoubleIf(), 2.5);
    EXPECT_EQ(*(*list)[3].DoubleIf(), 1000.0);
    EXPECT_EQ(*(*list)[4].DoubleIf(), 1e20);  // too big for 64 bits
    EXPECT_EQ(*(*list)[5].BoolIf(), true);
    EXPECT_TRUE((*list)[6].IsNull());
    EXPECT_EQ(*table->Find("b")->TableIf()->Find("c")->StringIf(), "d");
    EXPECT_EQ(std::string(table->Find("b")->TypeName()), "table");
}

TEST(MiniJson, RefusesBadInputAndSaysWhereItWentWrong) {
    struct Case {
        std::string json;
        std::string error;
    } cases[] = {
        {"", "unexpected end at offset 0"},
        {"   ", "unexpected end at offset 3"},
        {"{", "expected a key at offset 1"},
        {R"({"a" 1})", "expected ':' at offset 5"},
        {R"({"a":1,})", "expected a key at offset 7"},
        {R"({a:1})", "expected a key at offset 1"},
        {"[1 2]", "expected ',' or ']' at offset 3"},
        {"[1,]", "unexpected character at offset 3"},
        {R"({"a":1)", "unterminated table at offset 6"},
        {"[1", "unterminated list at offset 2"},
        {R"("abc)", "unterminated string at offset 4"},
        {R"("\x")", "unknown escape at offset 2"},
        {R"("\u12")", "\\u needs four hex digits at offset 3"},
        {R"("\u12g4")", "\\u needs four hex digits at offset 3"},
        {"\"a\nb\"", "control character in a string at offset 2"},
        {"tru", "unknown word at offset 0"},
        {"nul", "unknown word at offset 0"},
        {"01", "unexpected text after the value at offset 1"},
        {"-", "bad number at offset 1"},
        {"1.", "bad number at offset 2"},
        {"1e", "bad number at offset 2"},
        {"+1", "unexpected character at offset 0"},
        {"1e999", "number out of range at offset 5"},
        {"{} {}", "unexpected text after the value at offset 3"},
        {"'a'", "unexpected character at offset 0"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left from the case before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(Decode(c.json, &error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(MiniJson, RefusesNestingDeeperThanTheLimitWithoutOverflowingTheStack) {
    std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(Decode(deep, &error));
    // The brackets at offsets 0 to 511 open 512 levels, which are allowed; the one at offset 512
    // would open the 513th. The next check holds the other side of the limit, with exactly 512
    // levels.
    EXPECT_EQ(error, "nesting too deep at offset 512");
    std::string fine = std::string(512, '[') + std::string(512, ']');
    EXPECT_TRUE(Decode(fine));
}

TEST(MiniJson, WhatItWritesItReadsBackExceptUnicodeEscapes) {
    Table table{{"name", "Tavik"},
                {"n", -3},
                {"x", 0.25},
                {"flags", List{true, false, nullptr}},
                {"nested", Table{{"k", "v"}}}};
    auto back = Decode(Encode(table));
    ASSERT_TRUE(back);
    // Decode builds tables of its own, so this holds only if equality compares contents, nested
    // tables included, and not shared storage.
    EXPECT_EQ(*back, Value(table));
    // Text outside ASCII comes back as entities: the reader's own rule.
    EXPECT_EQ(*Decode(Encode(Value("@\xc3\xa9")))->StringIf(), "@&#x00e9;");
}

TEST(MiniJson, ADuplicateKeyKeepsItsFirstPlaceAndTheLastValue) {
    auto value = Decode(R"({"a":1, "b":2, "a":3})");
    ASSERT_TRUE(value);
    // The second "a" overwrites the value in the first one's slot, so a stays in front of b.
    EXPECT_EQ(Encode(*value), R"({"a":3, "b":2})");
}

// Copying a Value copies a handle to the table, not its entries. Code that needs an independent
// table has to build a new one, or its changes show through every other copy.
TEST(MiniJson, CopiesOfAValueShareItsTable) {
    Value value{Table{{"n", 1}}};
    Value copy = value;
    copy.TableIf()->Set("n", 2);
    EXPECT_EQ(*value.TableIf()->Find("n")->IntegerIf(), 2);
}

TEST(MiniJson, ConvertsToAndFromTheDocumentModelKeepingKeyOrder) {
    Table table{{"z", 1}, {"a", List{"x", 2.5, false, nullptr}}, {"m", Table{{"k", "v"}}}};
    // The ordered document type is needed here: nlohmann's default one sorts keys and would turn
    // z, a, m into a, m, z.
    nlohmann::ordered_json document = ToDocument(table);
    // This text comes from nlohmann's own writer, so it has no blank after a comma, unlike that of
    // Encode.
    EXPECT_EQ(document.dump(), R"({"z":1,"a":["x",2.5,false,null],"m":{"k":"v"}})");
    EXPECT_EQ(FromDocument(document), Value(table));
    // 2^64 - 1 is beyond a signed 64-bit integer, so it arrives as a double. Both sides round to
    // 2^64, which is why they compare equal.
    EXPECT_EQ(*FromDocument(nlohmann::ordered_json(18446744073709551615ull)).DoubleIf(),
              18446744073709551615.0);
}

}  // namespace
