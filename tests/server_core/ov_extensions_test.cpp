#include "server_core/ov_extensions.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/cipher.h"
#include "server_core/ov_encryption.h"
#include "server_core/url_shortener.h"
#include "tests/support/deep_json.h"

namespace {

using namespace std::chrono_literals;
using Orvanta::OV_Extensions;

TEST(LocalisedTimeAgo, FollowsItsThresholdsAndNeverShowsANegativeOrASingularPlural) {
    // Returns the id followed by the placeholder, so a result shows both which text was chosen and
    // whether a number was put in: "{0}" stays in texts that take none.
    OV_Extensions::SetTextSource([](const std::string& id) { return id + "({0})"; });
    const Orvanta::DateTime now(2'000'000'000s);
    // Minutes, hours and days are cut down, while weeks, months and years are rounded up. So 119 s
    // is 1 minute, but 8 days are 8 / 7, or 2 weeks, 31 days are 31 / 30, or 2 months, and 366
    // days are 366 / 365, or 2 years. Times in the future give "just now".
    const struct {
        std::chrono::seconds ago;
        const char* text;
    } cases[] = {
        {59s, "ID_JustNow({0})"},          {61s, "ID_MinuteAgo(1)"},
        {119s, "ID_MinuteAgo(1)"},         {120s, "ID_MinuteAgo(2)"},
        {90min, "ID_HourAgo(1)"},          {86399s, "ID_HourAgo(23)"},
        {26h, "ID_Yesterday({0})"},        {2 * 24h, "ID_DayAgo(2)"},
        {6 * 24h, "ID_DayAgo(6)"},         {-3 * 24h, "ID_JustNow({0})"},
        {-90s, "ID_JustNow({0})"},         {-26h, "ID_JustNow({0})"},
        {7 * 24h, "ID_OneWeekAgo({0})"},   {8 * 24h, "ID_WeekAgo(2)"},
        {14 * 24h, "ID_WeekAgo(2)"},       {30 * 24h, "ID_WeekAgo(5)"},
        {31 * 24h, "ID_MonthAgo(2)"},      {364 * 24h, "ID_MonthAgo(13)"},
        {365 * 24h, "ID_OneYearAgo({0})"}, {366 * 24h, "ID_YearAgo(2)"},
        {400 * 24h, "ID_YearAgo(2)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OV_Extensions::toPrettyDate(now - c.ago, false, now), c.text) << c.ago.count();
    // Dates further apart than the clock reaches (1678 and 2262) count the longest span
    // instead of overflowing.
    EXPECT_EQ(
        OV_Extensions::toPrettyDate(Orvanta::DateTime::min(), false, Orvanta::DateTime::max()),
        "ID_YearAgo(293)");
    // Swapped, the span is negative and counts as "just now". The 293 above comes from the longest
    // nanosecond span, about 106,751 days: divided by 365 that is 292.5, rounded up.
    EXPECT_EQ(
        OV_Extensions::toPrettyDate(Orvanta::DateTime::max(), false, Orvanta::DateTime::min()),
        "ID_JustNow({0})");
    // Without a text source the id itself is the text, as the next line shows.
    OV_Extensions::SetTextSource(nullptr);
    EXPECT_EQ(OV_Extensions::toPrettyDate(now, false, now), "ID_JustNow");
}

TEST(LocalisedTimeAgo, WritesItsNumberThroughTheInstalledWriter) {
    OV_Extensions::SetTextSource([](const std::string&) { return "{0} / {0}"; });
    OV_Extensions::SetNumberWriter([](long long n) { return "<" + std::to_string(n) + ">"; });
    const Orvanta::DateTime now(2'000'000'000s);
    // Every placeholder in the text is filled, not just the first.
    EXPECT_EQ(OV_Extensions::toPrettyDate(now - 3h, false, now), "<3> / <3>");
    OV_Extensions::SetNumberWriter(nullptr);
    EXPECT_EQ(OV_Extensions::toPrettyDate(now - 3h, false, now), "3 / 3");
    OV_Extensions::SetTextSource(nullptr);
}

TEST(JsonConversions, WriteTheTableCodecsTextAndRaiseOnInvalidDocuments) {
    Orvanta::Table table{{"name", "Mä"}, {"n", 1}, {"list", Orvanta::ArrayList{true, nullptr}}};
    // This writer puts a space after each comma and escapes non-ASCII characters, unlike the
    // compact body of a POST request.
    EXPECT_EQ(OV_Extensions::toJson(table), R"({"name":"M\u00e4", "n":1, "list":[true, null]})");
    EXPECT_THROW(OV_Extensions::toJObject("[1]"), std::invalid_argument);
    EXPECT_THROW(OV_Extensions::toJArrayList("{}"), std::invalid_argument);
    // Nested 100,000 deep: refused like any text that is not the asked kind.
    EXPECT_THROW(OV_Extensions::toJObject(tavik_test::DeepMember("a")), std::invalid_argument);
    EXPECT_THROW(OV_Extensions::toJArrayList(tavik_test::DeepJson()), std::invalid_argument);
    EXPECT_EQ(OV_Extensions::toJArrayList("[1,2]").size(), 2u);
    // The functions without a J in their name report a wrong kind with an empty optional instead
    // of an exception.
    EXPECT_FALSE(OV_Extensions::toArrayList("{}"));
    EXPECT_EQ(OV_Extensions::toArrayList("[1, 2]")->size(), 2u);
    // Empty text counts as an empty table, not as an error.
    EXPECT_TRUE(OV_Extensions::toHashtable("")->empty());
    EXPECT_FALSE(OV_Extensions::toHashtable("[1]"));
    EXPECT_EQ(OV_Extensions::toList(Orvanta::JObject::parse(R"(["a", 2, false])")),
              (std::vector<std::string>{"a", "2", "False"}));
    // Simple values have a text form, but an object inside the list has none and is refused.
    EXPECT_THROW(OV_Extensions::toList(Orvanta::JObject::parse(R"([{}])")), std::invalid_argument);
}

TEST(Shuffle, WalksFromTheEndWithTheInjectedSource) {
    std::vector<int> list{1, 2, 3, 4};
    std::vector<int> asked;
    OV_Extensions::Shuffle(list, [&](int n) {
        asked.push_back(n);
        return 0;
    });
    // The source is asked for an index below 4, then 3, then 2. With 0 each time, the last open
    // place swaps with the first: 4 2 3 1, then 3 2 4 1, then 2 3 4 1.
    EXPECT_EQ(asked, (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(list, (std::vector<int>{2, 3, 4, 1}));

    std::vector<int> one{7};
    OV_Extensions::Shuffle(one, [](int) -> int { throw std::logic_error("not asked"); });
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> two{1, 2};
    OV_Extensions::Shuffle(two, [](int n) { return n + 5; });  // a faulty source stays inside
    // For two items the source returns 7. The swap shows that index 0 was used instead, so nothing
    // outside the list is touched.
    EXPECT_EQ(two, (std::vector<int>{2, 1}));

    int swapped = 0;
    for (int i = 0; i < 400; ++i) {
        std::vector<int> pair{1, 2};
        OV_Extensions::Shuffle(pair);
        swapped += pair[0] == 2;
    }
    // A fair shuffle swaps about 200 of 400 pairs with a standard deviation of 10, so these limits
    // lie eight deviations away and chance alone practically never fails the test.
    EXPECT_GT(swapped, 120);
    EXPECT_LT(swapped, 280);
}

TEST(Cutouts, CountCharactersNotBytes) {
    // Two code points of three bytes each are kept, so six bytes remain; cutting after two bytes
    // would have split the first one.
    EXPECT_EQ(OV_Extensions::CutoutString("မြန်မာ", 2), "မြ");
    EXPECT_EQ(OV_Extensions::CutoutShortString("0123456789012345678"), "012345678901234567");
    EXPECT_EQ(OV_Extensions::CutoutShortString("012345678901234567"), "012345678901234567");
    EXPECT_EQ(OV_Extensions::TrimFirstWhiteSpaces(" \r\n\tx y"), "x y");
}

TEST(UrlShortener, FoldsAndWritesBase62) {
    using Orvanta::UrlShortener;
    EXPECT_EQ(UrlShortener::Decode(""), 0);
    EXPECT_EQ(UrlShortener::Decode("-"), -1);
    // "a" is digit 0, "b" 1 and "c" 2: (0 * 62 + 1) * 62 + 2 = 64. A leading "a" adds nothing, so
    // different texts can give the same number.
    EXPECT_EQ(UrlShortener::Decode("abc"), 64);
    EXPECT_EQ(UrlShortener::Decode("ba"), 62);
    EXPECT_EQ(UrlShortener::Decode("9999999"), -258576513);  // 62^7 - 1 wraps to negative
    // Zero has no digits to write, and negative numbers get the same empty text, so only positive
    // numbers survive a round trip.
    EXPECT_EQ(UrlShortener::Encode(0), "");
    EXPECT_EQ(UrlShortener::Encode(-5), "");
    EXPECT_EQ(UrlShortener::Encode(62), "ba");
    EXPECT_EQ(UrlShortener::Decode(UrlShortener::Encode(123456789)), 123456789);
}

TEST(Encryption, RoundTripsThroughTheEnginesCipherAndNamesABadArgument) {
    using Orvanta::OV_Encryption;
    const std::vector<uint8_t> key(16, 7), iv(16, 9);
    const auto cipher = OV_Encryption::EncryptStringToBytes("Here is some data", key, iv);
    // The text has 17 bytes, one more than a 16-byte block, so padding brings it to two blocks.
    EXPECT_EQ(cipher.size(), 32u);
    EXPECT_EQ(OV_Encryption::DecryptStringFromBytes(cipher, key, iv), "Here is some data");
    try {
        OV_Encryption::EncryptStringToBytes("x", {}, iv);
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The exception's text is just the name of the argument at fault.
        EXPECT_STREQ(e.what(), "Key");
    }
    EXPECT_THROW(OV_Encryption::DecryptStringFromBytes({}, key, iv), std::invalid_argument);
    // An empty argument is caught by name first, but one of the wrong length gets as far as the
    // engine's cipher, which throws its own type.
    EXPECT_THROW(OV_Encryption::EncryptStringToBytes("x", key, {1, 2}), engine::CipherError);
}

}  // namespace
