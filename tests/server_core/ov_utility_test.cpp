/*
 * Pins how the value readers behave on good, missing, wrong and extreme input, for three sources:
 * JSON objects, tables and plain texts. A reader does not fail on bad data but gives a default: an
 * empty text or container, zero, false, or the current time for a date. FixedClock makes that last
 * default comparable, and LogCapture shows which wrong kinds are reported. The rest covers
 * conversions of ticks, time spans, counters, bytes and texts, and a closing test reads one data
 * set as both table and JSON.
 */
#include "server_core/ov_utility.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/core/task.h"
#include "server_core/ov_config.h"
#include "tests/support/drain.h"
#include "tests/support/log_capture.h"

namespace {

using Orvanta::JObject;
using Orvanta::OV_Utility;
using Orvanta::Table;
using namespace std::chrono_literals;

// Holds the OV_Utility clock at 1,000,000,000 seconds past the epoch, 2001-09-09T01:46:40 UTC, for
// the length of a scope. The destructor resets it, since the clock is shared with later tests. The
// value in now() must equal the one set in the constructor.
struct FixedClock {
    FixedClock() {
        OV_Utility::SetClock([] { return Orvanta::DateTime(1'000'000'000s); });
    }
    ~FixedClock() { OV_Utility::SetClock(nullptr); }
    static Orvanta::DateTime now() { return Orvanta::DateTime(1'000'000'000s); }
};

TEST(JsonReaders, NeverFailOnMissingOrUnreadableMembers) {
    FixedClock clock;
    const JObject data = JObject::parse(R"({
        "s": "x", "n": 5, "i": "12", "f": 12.5, "big": 3000000000, "neg": " -7 ",
        "t": true, "T": "TRUE", "one": 1, "nul": null, "arr": ["p", "q"], "obj": {"k": 1},
        "d": "2026-12-27T10:00:00Z", "bad": "soon", "pf": "1.5e2", "inf": "inf"})");
    EXPECT_EQ(OV_Utility::ParseString(data, "s", false), "x");
    EXPECT_EQ(OV_Utility::ParseString(data, "n", false), "5");
    // A JSON true reads as the text True, with a capital letter.
    EXPECT_EQ(OV_Utility::ParseString(data, "t", false), "True");
    EXPECT_EQ(OV_Utility::ParseString(data, "nul", false), "");
    // The last argument set to true joins the array's items with commas; with false the array
    // comes back as JSON text.
    EXPECT_EQ(OV_Utility::ParseString(data, "arr", true), "p,q");
    EXPECT_EQ(OV_Utility::ParseString(data, "missing", false), "");

    // Numbers and numeric texts are read, with spaces around them allowed. 12.5 is not cut to 12
    // but gives 0, and so does 3000000000, which is above the 32-bit limit of 2147483647. A word,
    // a boolean and a missing member give 0 too.
    const struct {
        const char* name;
        int32_t value;
    } ints[] = {{"i", 12},   {"n", 5}, {"f", 0},       {"big", 0},
                {"neg", -7}, {"s", 0}, {"missing", 0}, {"t", 0}};
    for (const auto& c : ints)
        EXPECT_EQ(OV_Utility::ParseInt(data, c.name), c.value) << c.name;

    EXPECT_EQ(OV_Utility::ParseFloat(data, "f"), 12.5f);
    EXPECT_EQ(OV_Utility::ParseDouble(data, "pf"), 150.0);
    // The text inf is refused, so a reader of numbers does not have to handle infinity.
    EXPECT_EQ(OV_Utility::ParseDouble(data, "inf"), 0.0);
    EXPECT_EQ(OV_Utility::ParseFloat(data, "s"), 0.0f);

    EXPECT_TRUE(OV_Utility::ParseBool(data, "t"));
    EXPECT_TRUE(OV_Utility::ParseBool(data, "T"));
    // The number 1 does not count as true, while the text TRUE does.
    EXPECT_FALSE(OV_Utility::ParseBool(data, "one"));
    EXPECT_FALSE(OV_Utility::ParseBool(data, "missing"));

    EXPECT_EQ(OV_Utility::ParseDate(data, "d"), Orvanta::DateTime(1'798'365'600s));
    EXPECT_EQ(OV_Utility::ParseDate(data, "bad"), FixedClock::now());
    EXPECT_EQ(OV_Utility::ParseDate(data, "missing"), FixedClock::now());

    EXPECT_EQ(OV_Utility::ParseArray(data, "arr").size(), 2u);
    EXPECT_TRUE(OV_Utility::ParseArray(data, "obj").empty());
    // Compared by address: the reader returns a reference into the data, not a copy, so the result
    // must not be used after the data is gone.
    EXPECT_EQ(&OV_Utility::ParseHashtable(data, "obj"), &data["obj"]);

    // Data that is an array at its top is read as if it had no members.
    const JObject notAnObject = JObject::parse("[1]");
    EXPECT_EQ(OV_Utility::ParseString(notAnObject, "a", false), "");
    EXPECT_EQ(OV_Utility::ParseInt(notAnObject, "a"), 0);
}

TEST(JsonReaders, AnArrayReadAsAnObjectIsLoggedAndATextIsNot) {
    tavik_test::LogCapture log;
    const JObject data = JObject::parse(R"({"text": "x", "list": [1]})");
    EXPECT_TRUE(OV_Utility::ParseHashtable(data, "text").empty());
    // Must come before the list is read, because that read logs this very message.
    EXPECT_FALSE(log.Contains("You should parse with"));
    EXPECT_TRUE(OV_Utility::ParseHashtable(data, "list").empty());
    EXPECT_TRUE(log.Contains("You should parse with : array"));
}

TEST(JsonReaders, LoadJObjectGivesAnEmptyObjectForAnythingButAnObject) {
    // Empty text, broken JSON and valid JSON of another kind all give the same empty object, so
    // the caller cannot tell them apart.
    for (const char* text : {"", "nonsense", "[1]", "\"x\""})
        EXPECT_EQ(OV_Utility::LoadJObject(text), JObject::object()) << text;
    EXPECT_EQ(OV_Utility::LoadJObject(R"({"a":1})")["a"], 1);
}

TEST(JsonReaders, ParseJObjectASyncYieldsTheMemberOrTheWholeObject) {
    const JObject data = JObject::parse(R"({"user": {"id": 1}, "other": 2})");
    auto member = OV_Utility::ParseJObjectASync(data, "user");
    // A missing name yields the whole object, but a member that is there and is no object yields
    // an empty one. A caller must not take the result for the member without checking.
    auto whole = OV_Utility::ParseJObjectASync(data, "missing");
    auto wrongKind = OV_Utility::ParseJObjectASync(data, "other");
    // The results are asked for only once all three tasks are done.
    ASSERT_TRUE(tavik_test::DrainUntil(
        [&] { return member.IsDone() && whole.IsDone() && wrongKind.IsDone(); }));
    EXPECT_EQ(member.Result(), data["user"]);
    EXPECT_EQ(whole.Result(), data);
    EXPECT_EQ(wrongKind.Result(), JObject::object());
}

TEST(TableReaders, ReadEntriesOfEveryKindAndLogWrongKinds) {
    FixedClock clock;
    tavik_test::LogCapture log;
    Table nested{{"k", 1}};
    Table data{{"mail", "a&#x0040;b.c"},
               {"n", 42},
               {"big", int64_t{1} << 40},
               {"f", 2.5},
               {"t", true},
               {"table", nested},
               {"list", Orvanta::ArrayList{1, 2}},
               {"d", "2001-09-09T01:46:40Z"}};
    // Table texts have their character entities decoded, so the entity for the at sign becomes the
    // sign itself.
    EXPECT_EQ(OV_Utility::ParseString(data, "mail"), "a@b.c");
    // A number in a table is not turned into text: the reader gives an empty text and logs the
    // kind it found.
    EXPECT_EQ(OV_Utility::ParseString(data, "n"), "");
    EXPECT_TRUE(log.Contains("Invalid type string and parse with : integer"));
    EXPECT_EQ(OV_Utility::ParseInt(data, "n"), 42);
    // The entry is 2 to the power 40, 1099511627776, which does not fit 32 bits. ParseInt gives 0
    // instead of a cut-off value, and ParseLong reads it whole.
    EXPECT_EQ(OV_Utility::ParseInt(data, "big"), 0);
    EXPECT_EQ(OV_Utility::ParseLong(data, "big"), int64_t{1} << 40);
    EXPECT_EQ(OV_Utility::ParseDouble(data, "f"), 2.5);
    EXPECT_TRUE(OV_Utility::ParseBool(data, "t"));
    EXPECT_EQ(OV_Utility::ParseHashtable(data, "table"), nested);
    EXPECT_EQ(OV_Utility::ParseArrayList(data, "list").size(), 2u);
    EXPECT_EQ(OV_Utility::ParseDate(data, "d"), FixedClock::now());
    EXPECT_EQ(OV_Utility::ParseDate(data, "n"), FixedClock::now());

    EXPECT_TRUE(OV_Utility::ParseHashtable(data, "list").empty());
    EXPECT_TRUE(log.Contains("Invalid type hashtable and parse with : list"));
    // Drops the messages captured so far; the one expected just above would otherwise make the
    // last check fail.
    engine::Log::ClearCapture();
    // The flag is shared by the whole process, so it is set back right after the one read that
    // needs it.
    Orvanta::OV_Config::bReleaseVersion = true;
    EXPECT_TRUE(OV_Utility::ParseArrayList(data, "n").empty());
    Orvanta::OV_Config::bReleaseVersion = false;
    EXPECT_FALSE(log.Contains("Invalid type hashtable"));
}

TEST(TextReaders, ReadNumbersAndDatesOrGiveTheirDefaults) {
    FixedClock clock;
    EXPECT_EQ(OV_Utility::ParseInt(" 12 "), 12);
    // The whole text has to be a decimal number: a trailing letter or a hexadecimal prefix gives
    // 0, not the digits read up to there.
    EXPECT_EQ(OV_Utility::ParseInt("12x"), 0);
    EXPECT_EQ(OV_Utility::ParseInt("0x10"), 0);
    EXPECT_EQ(OV_Utility::ParseFloat("-1.25"), -1.25f);
    // 1e39 is above the largest float, about 3.4e38, and gives 0 instead of infinity.
    EXPECT_EQ(OV_Utility::ParseFloat("1e39"), 0.0f);
    EXPECT_EQ(OV_Utility::ParseDouble("nan"), 0.0);
    EXPECT_EQ(OV_Utility::ParseDate("2001-09-09T03:46:40+02:00"), FixedClock::now());
    EXPECT_EQ(OV_Utility::ParseDate("2001-02-30"), FixedClock::now());  // no such day
    EXPECT_EQ(OV_Utility::ParseDateFromString("yesterday"), FixedClock::now());
}

// The clock holds 1677-09-21 to 2262-04-11 in nanoseconds: a date outside reads as no
// date (and the date readers give their default), never as an overflow.
TEST(TextReaders, DatesOutsideTheClocksRangeReadAsNoDate) {
    // The largest 64-bit count of nanoseconds falls at 23:47:16.85 on 2262-04-11. Times are read
    // up to the end of second 15, and the second that the limit cuts through is refused. The
    // offset is applied before the range is judged: 23:00 at -01:00 is midnight UTC of the 12th,
    // which is too late.
    const struct {
        const char* text;
        bool read;
    } cases[] = {
        {"0001-01-01T00:00:00Z", false},
        {"0001-01-01T00:00:00", false},  // local time
        {"1677-09-21T00:12:44Z", false},
        {"1678-01-01T00:00:00Z", true},
        {"2261-12-31T23:59:59.999999999Z", true},
        {"2262-04-11T23:47:15.999999999Z", true},
        {"2262-04-11T23:47:16Z", false},
        {"2262-04-12T00:00:00+05:00", true},  // 19:00 UTC of the 11th
        {"2262-04-11T23:00:00-01:00", false},
        {"3043-05-01T00:00:00Z", false},
        {"9999-12-31T23:59:59-12:00", false},
    };
    // TryParseDate returns an empty optional for such a date, so it tells no date apart from the
    // current time, which ParseDate cannot do.
    for (const auto& c : cases)
        EXPECT_EQ(OV_Utility::TryParseDate(c.text).has_value(), c.read) << c.text;
    // From 1678 to 1970 there are 292 years with 70 leap days: 106,650 days of 86,400 seconds,
    // counted backwards from the epoch.
    EXPECT_EQ(OV_Utility::TryParseDate("1678-01-01T00:00:00Z")->time_since_epoch(),
              -9'214'560'000s);

    FixedClock clock;
    EXPECT_EQ(OV_Utility::ParseDate("0001-01-01T00:00:00Z"), FixedClock::now());
    EXPECT_EQ(OV_Utility::ParseDate(JObject{{"created_at", "3043-01-01T00:00:00Z"}}, "created_at"),
              FixedClock::now());
}

// Ticks, spans and counters beyond their ranges stop at the limit instead of wrapping.
TEST(SmallConversions, TicksSpansAndCountsStopAtTheirLimits) {
    using Orvanta::DateTime;
    // The tick count that stands for 1970-01-01. A second has 10,000,000 ticks, so adding that
    // many gives one second past the epoch.
    constexpr int64_t kEpoch = 621355968000000000LL;
    EXPECT_EQ(OV_Utility::ParseDateFromTick(kEpoch + 10'000'000), DateTime(1s));
    EXPECT_EQ(OV_Utility::ParseDateFromTick(0), DateTime::min());  // year 1
    EXPECT_EQ(OV_Utility::ParseDateFromTick(INT64_MIN), DateTime::min());
    EXPECT_EQ(OV_Utility::ParseDateFromTick(INT64_MAX), DateTime::max());
    // This function takes seconds and drops the sign. The magnitude of INT64_MIN does not fit a
    // signed 64-bit number, so plain negation would overflow. 9223372036854775808 seconds are
    // 2562047788015215 hours and 1808 seconds, that is 30 minutes and 8 seconds.
    EXPECT_EQ(OV_Utility::GetTimeFromTick(INT64_MIN), "2562047788015215 : 30 : 8 sec(s)");
    EXPECT_EQ(OV_Utility::GetTimeFromTick(-3725), "1 : 2 : 5 sec(s)");

    // The span is the second date minus the first. From one end of the range to the other it is
    // about twice what a duration holds, so it stops at the largest or smallest value.
    EXPECT_EQ(OV_Utility::CalculateTimeSpan(DateTime::min(), DateTime::max()),
              std::chrono::system_clock::duration::max());
    EXPECT_EQ(OV_Utility::CalculateTimeSpan(DateTime::max(), DateTime::min()),
              std::chrono::system_clock::duration::min());
    EXPECT_EQ(OV_Utility::CalculateTimeSpan(DateTime(1s), DateTime(3s)), 2s);
    // 1678 seen from 2026 is further than the clock reaches: a short date, no overflow.
    const auto old = OV_Utility::TryParseDate("1678-01-01T12:00:00Z");
    ASSERT_TRUE(old);
    const auto now = *OV_Utility::TryParseDate("2026-12-27T00:00:00Z");
    EXPECT_EQ(OV_Utility::GetPrettyDate(*old, true, now).size(), 10u);

    // Both counters already stand at a 32-bit limit; one more step outwards leaves them there.
    Table counts{{"top", INT32_MAX}, {"bottom", INT32_MIN}};
    OV_Utility::IncreaseDataCount(counts, "top", 1);
    OV_Utility::IncreaseDataCount(counts, "bottom", -1);
    EXPECT_EQ(OV_Utility::ParseInt(counts, "top"), INT32_MAX);
    EXPECT_EQ(OV_Utility::ParseInt(counts, "bottom"), INT32_MIN);
}

TEST(EnglishTimeAgo, FollowsItsThresholds) {
    const auto now = FixedClock::now();
    // Minutes and hours round down: 150 seconds are two and a half minutes and read as 2, and 5399
    // seconds, one short of an hour and a half, read as 1 hour. Weeks round up: 7 days are 1 week,
    // 8 days already 2. A time in the future reads as just now.
    const struct {
        std::chrono::seconds ago;
        const char* text;
    } cases[] = {
        {59s, "just now"},       {61s, "1 minute ago"},    {150s, "2 minutes ago"},
        {5399s, "1 hour ago"},   {7200s, "2 hours ago"},   {26h, "yesterday"},
        {72h, "3 days ago"},     {8 * 24h, "2 weeks ago"}, {-1s, "just now"},
        {7 * 24h, "1 week ago"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OV_Utility::GetPrettyDate(now - c.ago, false, now), c.text) << c.ago.count();
    EXPECT_EQ(OV_Utility::GetPrettyDate(now - 31 * 24h, true, now).size(), 10u);  // a date
}

TEST(SmallConversions, DoWhatTheirNamesSay) {
    // The dots come on top of the limit, so the result is longer than 3 characters. A text exactly
    // as long as the limit stays whole.
    EXPECT_EQ(OV_Utility::CutoutString("abcdef", 3), "abc...");
    EXPECT_EQ(OV_Utility::CutoutString("abc", 3), "abc");
    EXPECT_EQ(OV_Utility::EncodeString("&#x003c;b&#x003e;"), "<b>");
    // The ISO text carries no fraction and no time zone mark.
    EXPECT_EQ(OV_Utility::ConvertToISODate(Orvanta::DateTime(1'000'000'000s)),
              "2001-09-09T01:46:40");
    EXPECT_EQ(OV_Utility::GetString(OV_Utility::GetBytes("ab\u1000")), "ab\u1000");
    // Each character becomes two bytes with the low one first, so a gives its code and then 0.
    // GetString reverses this, as the round trip above shows with a character outside ASCII.
    EXPECT_EQ(OV_Utility::GetBytes("a"), (std::vector<uint8_t>{'a', 0}));
    // The three leading bytes are the UTF-8 byte order mark, which is dropped from the text.
    EXPECT_EQ(OV_Utility::BytesToString({0xEF, 0xBB, 0xBF, 'h', 'i'}), "hi");
    // In the raw string the backslashes reach the function as characters; it turns the escapes
    // into the Myanmar letter, a tab and a single backslash.
    EXPECT_EQ(OV_Utility::ToUnicode(R"(a\u1000\tb\\)"), "a\u1000\tb\\");
    Table counts{{"n", 2}};
    OV_Utility::IncreaseDataCount(counts, "n", 3);
    // A missing counter starts from 0, so m becomes 3, while n goes from 2 to 5.
    OV_Utility::IncreaseDataCount(counts, "m", 3);
    EXPECT_EQ(OV_Utility::ParseInt(counts, "n"), 5);
    EXPECT_EQ(OV_Utility::ParseInt(counts, "m"), 3);
    EXPECT_EQ(OV_Utility::ParseDateFromTick(621355968000000000LL), Orvanta::DateTime());
    EXPECT_EQ(OV_Utility::GetTimeFromTick(3725), "1 : 2 : 5 sec(s)");
    EXPECT_TRUE(OV_Utility::IsValidEmailAddress("name.x@mail.example.org"));
    // A domain that ends in a dot is refused.
    EXPECT_FALSE(OV_Utility::IsValidEmailAddress("name@mail.example."));
    EXPECT_FALSE(OV_Utility::IsValidEmailAddress(""));
    // The separator follows each value, the last one included, so a reader that splits this text
    // has to expect an empty piece at the end.
    EXPECT_EQ(OV_Utility::GetSeperatedValues({"a", "b"}, ","), "a,b,");
}

}  // namespace

namespace {

// The same data as a table and as the JSON object it converts to: each family reads it
// by its own rules, and everywhere else alike.
TEST(TableAndJsonReaders, ReadTheSameDataAlikeButWhereTheirRulesDiffer) {
    tavik_test::LogCapture log;
    const Table table{{"whole", 3.0},         {"n", 7},
                      {"mail", "a&#x0040;b"}, {"list", Orvanta::ArrayList{1}},
                      {"t", "tRuE"},          {"half", 2.5}};
    // Both forms come from the same table, so any difference below is due to the readers and not
    // to the data.
    const JObject object = Orvanta::mini_json::ToDocument(table);

    EXPECT_EQ(OV_Utility::ParseInt(table, "whole"), 3) << "a table entry's text is \"3\"";
    EXPECT_EQ(OV_Utility::ParseInt(object, "whole"), 0) << "a JSON member's text is \"3.0\"";
    EXPECT_EQ(OV_Utility::ParseString(table, "mail"), "a@b");
    // The JSON reader leaves character entities as they are; only the table reader decodes them.
    EXPECT_EQ(OV_Utility::ParseString(object, "mail", false), "a&#x0040;b");
    EXPECT_EQ(OV_Utility::ParseString(table, "n"), "");
    EXPECT_EQ(OV_Utility::ParseString(object, "n", false), "7");
    EXPECT_EQ(OV_Utility::ParseString(object, "list", false), "[1]");
    EXPECT_TRUE(OV_Utility::ParseHashtable(table, "list").empty());
    EXPECT_TRUE(log.Contains("Invalid type hashtable and parse with : list"));

    // Here only agreement between the two families is checked, not the values. The missing name
    // shows that their defaults agree as well, and the mixed-case text that both treat letter case
    // alike.
    for (const char* name : {"n", "t", "half", "missing"}) {
        EXPECT_EQ(OV_Utility::ParseInt(table, name), OV_Utility::ParseInt(object, name)) << name;
        EXPECT_EQ(OV_Utility::ParseDouble(table, name), OV_Utility::ParseDouble(object, name))
            << name;
        EXPECT_EQ(OV_Utility::ParseBool(table, name), OV_Utility::ParseBool(object, name)) << name;
    }
}

}  // namespace
