#include "server_core/ov_utility.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <regex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/platform/json_input.h"
#include "engine/scene/scene_singleton.h"
#include "engine/util/ascii.h"
#include "engine/util/math.h"
#include "engine/util/time_text.h"
#include "myanmar_text/utf.h"
#include "server_core/ov_config.h"

namespace Orvanta {

namespace {

using Clock = std::chrono::system_clock;

// Gives a reference so that SetClock can assign through it and Now can call it. An empty function
// stands for the system clock.
std::function<DateTime()>& ClockSource() {
    // The running engine's (a test's engine sets its own).
    static engine::PerEngine<std::function<DateTime()>> source;
    return source.get();
}

// ParseHashtable returns a reference even when it finds nothing, so the fallback needs static
// storage; a local object would leave the caller with a dangling reference. It is const because
// the callers share it.
const JObject& EmptyObject() {
    static const JObject empty = JObject::object();
    return empty;
}

const JObject& EmptyArray() {
    static const JObject empty = JObject::array();
    return empty;
}

// Gives null for a missing name and also when `data` is not an object, so callers need no check of
// their own. A member that is present with the value null still gives a non-null pointer. The
// pointer leads into `data`; do not hold it across an insertion there, since an ordered object can
// move its members when it grows.
const JObject* Member(const JObject& data, std::string_view name) {
    if (!data.is_object())
        return nullptr;
    auto it = data.find(name);
    return it == data.end() ? nullptr : &*it;
}

using engine::Trim;

// Accepts the text only when the whole of it is an integer that fits `Int`: "42" and " +42 " give
// 42, while "42a", "4.2" and an overflowing value give 0. The caller cannot tell such a 0 from a
// real one.
template <typename Int>
Int ReadInteger(std::string_view text) {
    text = Trim(text);
    // from_chars takes a leading minus but rejects a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on a valid prefix, so `end` must also have reached the end of the text;
    // otherwise "12abc" would read as 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

// Decimal text with an optional sign and exponent; no hex, no infinity or NaN words.
template <typename Real>
Real ReadReal(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return 0;
    // strtod by itself would also take hex numbers and the words for infinity and NaN. Letting
    // only these characters through keeps them out, and strtod then judges their order.
    for (char c : text) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' ||
              c == 'e' || c == 'E'))
            return 0;
    }
    // strtod needs a terminating null, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    // A partial read such as "1.5.2" stops before the end and gives 0. "1e999" overflows to
    // infinity and gives 0 as well.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return 0;
    // Converting a double beyond the float range to float is undefined, so 1e39 is turned into 0
    // before the cast.
    if constexpr (std::is_same_v<Real, float>) {
        if (std::fabs(value) > 3.4028235e38)
            return 0;
    }
    return static_cast<Real>(value);
}

bool ReadBool(std::string_view text) {
    return engine::EqualsIgnoringAsciiCase(Trim(text), "true");
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // find matches an empty text at every position, so without this exit the loop would not end.
    if (from.empty())
        return text;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continues after the inserted text, so a replacement that itself contains `from` is not
        // replaced again.
        pos += to.size();
    }
    return text;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end of the year; January and
    // February belong to the year before. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy
    // 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down. For y =
    // -1 the era is -1 and yoe is 399, which stays within 0 to 399 as the unsigned arithmetic
    // below requires.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The instant `seconds` and `nanos` after the Unix epoch when the clock can hold it
// (about 1677-09-21 to 2262-04-11 with its nanosecond ticks), else nothing.
std::optional<DateTime> InstantOf(int64_t seconds, int64_t nanos) {
    using std::chrono::duration_cast;
    // The limits in whole seconds, one second inside, so that the fraction fits too.
    constexpr int64_t kLatest = duration_cast<std::chrono::seconds>(Clock::duration::max()).count();
    constexpr int64_t kEarliest =
        duration_cast<std::chrono::seconds>(Clock::duration::min()).count();
    if (seconds >= kLatest || seconds <= kEarliest)
        return std::nullopt;
    return DateTime(duration_cast<Clock::duration>(std::chrono::seconds(seconds)) +
                    duration_cast<Clock::duration>(std::chrono::nanoseconds(nanos)));
}

// The offset of local time from UTC at `when`, in seconds.
long LocalOffsetSeconds(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // Positive east of UTC: two hours ahead gives 7200. Subtract it from a local time to get UTC.
    return local.tm_gmtoff;
}

}  // namespace

OV_Utility* OV_Utility::instance() {
    return engine::SceneSingleton<OV_Utility>::Get("OV_Utility");
}

// --- one reader for both models ---
//
// Each reader works on a member of a JSON object. The key-value-table overloads find
// their entry, convert it to the document model (mini_json::ToDocument, the one
// converter) and call the same reader under the table rules, which differ from the JSON
// object rules in what their families promise:
// - the text of a member: a table entry's own text writes a whole-valued double without
//   a fraction ("3", which reads as the integer 3) and gives "" for a nested table or
//   list; a JSON member's text is its JSON text ("3.0", which does not);
// - a string: a table entry is read only when it is text, with "&#x0040;" turned back
//   into "@" (the codec's escape); another kind gives "" and is logged;
// - a member of the wrong kind for the object and array readers: under the table rules
//   it is logged unless this is a release build; under the JSON object rules only an
//   array found where an object was asked for is logged.

std::string OV_Utility::MemberText(const JObject& member) {
    switch (member.type()) {
        case JObject::value_t::string:
            return member.get<std::string>();
        case JObject::value_t::boolean:
            return member.get<bool>() ? "True" : "False";
        case JObject::value_t::null:
        case JObject::value_t::discarded:
            return "";
        default:
            return member.dump();
    }
}

namespace {

std::string TextOf(const JObject& member, ReadRules rules) {
    if (rules == ReadRules::JsonObject)
        return OV_Utility::MemberText(member);
    switch (member.type()) {
        case JObject::value_t::number_float: {
            const double number = member.get<double>();
            char buffer[32] = {};
            // The shortest text that reads back as the same number.
            for (int precision = 1; precision <= 17; ++precision) {
                std::snprintf(buffer, sizeof buffer, "%.*g", precision, number);
                if (std::strtod(buffer, nullptr) == number)
                    break;
            }
            return buffer;
        }
        case JObject::value_t::object:
        case JObject::value_t::array:
            return "";
        // Strings, booleans, nulls and integers have the same text under both rules.
        default:
            return OV_Utility::MemberText(member);
    }
}

// A member's text read by `read`; the read's default for a missing member.
template <typename Read>
auto TextAs(const JObject* member, ReadRules rules, Read read) {
    using T = decltype(read(std::string_view()));
    // The temporary string from TextOf lives until `read` has returned, so the view passed to it
    // stays valid. `read` must return a plain value, not a view into that text.
    return member ? read(TextOf(*member, rules)) : T{};
}

// The member when it is of the kind asked for, else null (logged by the model's rule).
const JObject* OfKind(const JObject* member, JObject::value_t kind, ReadRules rules) {
    // A missing member passes through as null here, before the logging below, so only a member
    // that exists with another kind is reported.
    if (!member || member->type() == kind)
        return member;
    if (rules == ReadRules::Table) {
        if (!OV_Config::bReleaseVersion)
            engine::Log::Debug(std::string("Invalid type hashtable and parse with : ") +
                               mini_json::TypeName(*member));
    } else if (kind == JObject::value_t::object && member->is_array()) {
        engine::Log::Debug(std::string("You should parse with : ") + member->type_name());
    }
    return nullptr;
}

// A table's entry as a one-member JSON object (converted at the table readers' edge);
// an empty object when the table has no such entry.
JObject EntryObject(const TableValue* entry, std::string_view name) {
    // The entry keeps its name, so the JSON reader called next finds it with the same lookup. A
    // missing entry leaves the object empty and takes that reader's ordinary missing-member path.
    JObject data = JObject::object();
    if (entry)
        data[std::string(name)] = mini_json::ToDocument(*entry);
    return data;
}

JObject EntryObject(const Table& data, std::string_view name) {
    return EntryObject(data.Find(name), name);
}

JObject EntryObject(const Dictionary& data, std::string_view name) {
    auto it = data.find(std::string(name));
    return EntryObject(it == data.end() ? nullptr : &it->second, name);
}

// A JSON object or array read back into the table model.
Table AsTable(const JObject& object) {
    std::shared_ptr<Table> table = mini_json::FromDocument(object).TableIf();
    return table ? *table : Table();
}

}  // namespace

std::string OV_Utility::EntryText(const TableValue& entry) {
    return TextOf(mini_json::ToDocument(entry), ReadRules::Table);
}

std::string OV_Utility::ParseString(const JObject& data, std::string_view name, bool bCleanLine,
                                    ReadRules rules) {
    const JObject* member = Member(data, name);
    if (!member)
        return "";
    std::string text;
    if (rules == ReadRules::JsonObject) {
        text = MemberText(*member);
    } else if (member->is_string()) {
        text = ReplaceAll(member->get<std::string>(), "&#x0040;", "@");
    } else {
        engine::Log::Debug(std::string("Invalid type string and parse with : ") +
                           mini_json::TypeName(*member));
    }
    if (bCleanLine) {
        // Removes these characters wherever they stand, not just at the ends. Under the JSON
        // object rules the array ["a","b"] has its JSON text reduced to a,b.
        std::erase_if(text, [](char c) { return c == '"' || c == '[' || c == ']'; });
    }
    return text;
}

// A number outside 32 bits gives 0 rather than the nearest limit. ParseLong reads such values, up
// to the 64-bit range.
int32_t OV_Utility::ParseInt(const JObject& data, std::string_view name, ReadRules rules) {
    return TextAs(Member(data, name), rules, ReadInteger<int32_t>);
}

int64_t OV_Utility::ParseLong(const JObject& data, std::string_view name, ReadRules rules) {
    return TextAs(Member(data, name), rules, ReadInteger<int64_t>);
}

float OV_Utility::ParseFloat(const JObject& data, std::string_view name, ReadRules rules) {
    return TextAs(Member(data, name), rules, ReadReal<float>);
}

double OV_Utility::ParseDouble(const JObject& data, std::string_view name, ReadRules rules) {
    return TextAs(Member(data, name), rules, ReadReal<double>);
}

bool OV_Utility::ParseBool(const JObject& data, std::string_view name, ReadRules rules) {
    return TextAs(Member(data, name), rules, ReadBool);
}

// Tries an exact integer read first and goes through a double only when that fails.
// 9007199254740993 is therefore kept exactly, although a double would round it, while "12.7" and
// "1e3" take the second path and give 12 and 1000.
int64_t OV_Utility::ParseCounter(const JObject& data, std::string_view name) {
    const JObject* member = Member(data, name);
    if (!member)
        return 0;
    const std::string text = MemberText(*member);
    std::string_view digits = Trim(text);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int64_t exact = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), exact);
    if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size())
        return exact;
    const double value = ReadReal<double>(text);
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    // Casting a double outside the int64 range is undefined, so both ends are settled before the
    // cast. An integer text too long for 64 bits, such as 99999999999999999999, fails the exact
    // read and ends here at the maximum.
    if (value >= kLimit)
        return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::trunc(value));
}

// One rule serves both models: only a text can read as a date (a number's, a flag's or
// an object's text never does), so a member of another kind gives the current time.
DateTime OV_Utility::ParseDate(const JObject& data, std::string_view name) {
    const JObject* member = Member(data, name);
    if (!member || !member->is_string())
        return Now();
    return ParseDate(member->get<std::string>());
}

// The result points into `data` or at the shared empty object, so `data` must outlive it. Do not
// keep the reference when passing a temporary.
const JObject& OV_Utility::ParseHashtable(const JObject& data, std::string_view name,
                                          ReadRules rules) {
    const JObject* member = OfKind(Member(data, name), JObject::value_t::object, rules);
    return member ? *member : EmptyObject();
}

const JObject& OV_Utility::ParseArray(const JObject& data, std::string_view name, int,
                                      ReadRules rules) {
    const JObject* member = OfKind(Member(data, name), JObject::value_t::array, rules);
    return member ? *member : EmptyArray();
}

engine::Task<JObject> OV_Utility::ParseJObjectASync(JObject data, std::string field) {
    // The lambda owns both arguments, since the caller's copies may be gone by the time the worker
    // runs.
    return engine::RunOnWorker([data = std::move(data), field = std::move(field)]() -> JObject {
        if (!data.is_object())
            return JObject();
        const JObject* member = Member(data, field);
        if (!member)
            return data;
        return member->is_object() ? *member : JObject::object();
    });
}

JObject OV_Utility::LoadJObject(std::string_view strContent) {
    JObject parsed = engine::ParseJson(strContent, "a JSON text");
    // Valid JSON whose root is an array or a plain value is also turned into an empty object, so
    // callers can look up members without checking the root.
    if (parsed.is_discarded() || !parsed.is_object())
        return JObject::object();
    return parsed;
}

engine::Task<JObject> OV_Utility::LoadJObjectAsync(std::string strContent) {
    return engine::RunOnWorker(
        [text = std::move(strContent)]() -> JObject { return LoadJObject(text); });
}

// Writes only when `field` already exists. With a non-empty `strNewField` the text goes under that
// name, and the member called `field` stays as it was; otherwise `field` itself is overwritten,
// whatever kind it held.
void OV_Utility::SetString(JObject& data, std::string_view field, std::string_view strNewField,
                           std::string_view newData) {
    // This also turns away data that is not an object, on which the indexing by name below would
    // fail.
    if (!Member(data, field))
        return;
    data[std::string(strNewField.empty() ? field : strNewField)] = std::string(newData);
}

// --- key-value table readers: the readers above, under the table rules ---

std::string OV_Utility::ParseString(const Table& data, std::string_view name) {
    return ParseString(EntryObject(data, name), name, false, ReadRules::Table);
}

std::string OV_Utility::ParseString(const Dictionary& data, std::string_view name) {
    return ParseString(EntryObject(data, name), name, false, ReadRules::Table);
}

Table OV_Utility::ParseHashtable(const Table& data, std::string_view name) {
    // ParseHashtable returns a reference into the temporary EntryObject, which lives to the end of
    // this full expression; AsTable must therefore copy what it needs in the same statement.
    return AsTable(ParseHashtable(EntryObject(data, name), name, ReadRules::Table));
}

Table OV_Utility::ParseHashtable(const Dictionary& data, std::string_view name) {
    return AsTable(ParseHashtable(EntryObject(data, name), name, ReadRules::Table));
}

ArrayList OV_Utility::ParseArrayList(const Table& data, std::string_view name) {
    // Held in a named variable because ParseArray returns a reference into it.
    const JObject entry = EntryObject(data, name);
    std::shared_ptr<ArrayList> list =
        mini_json::FromDocument(ParseArray(entry, name, 0, ReadRules::Table)).ListIf();
    return list ? *list : ArrayList();
}

int32_t OV_Utility::ParseInt(const Table& data, std::string_view name) {
    return ParseInt(EntryObject(data, name), name, ReadRules::Table);
}

int64_t OV_Utility::ParseLong(const Table& data, std::string_view name) {
    return ParseLong(EntryObject(data, name), name, ReadRules::Table);
}

float OV_Utility::ParseFloat(const Table& data, std::string_view name) {
    return ParseFloat(EntryObject(data, name), name, ReadRules::Table);
}

double OV_Utility::ParseDouble(const Table& data, std::string_view name) {
    return ParseDouble(EntryObject(data, name), name, ReadRules::Table);
}

bool OV_Utility::ParseBool(const Table& data, std::string_view name) {
    return ParseBool(EntryObject(data, name), name, ReadRules::Table);
}

DateTime OV_Utility::ParseDate(const Table& data, std::string_view name) {
    return ParseDate(EntryObject(data, name), name);
}

// --- plain text readers ---

int32_t OV_Utility::ParseInt(std::string_view value) {
    return ReadInteger<int32_t>(value);
}

float OV_Utility::ParseFloat(std::string_view name) {
    return ReadReal<float>(name);
}

double OV_Utility::ParseDouble(std::string_view name) {
    return ReadReal<double>(name);
}

DateTime OV_Utility::ParseDate(std::string_view strDateTime) {
    // The argument of value_or is evaluated either way, so a clock installed with SetClock is
    // called even when the text parses.
    return TryParseDate(strDateTime).value_or(Now());
}

DateTime OV_Utility::ParseDateFromString(std::string_view name) {
    return ParseDate(name);
}

std::optional<DateTime> OV_Utility::TryParseDate(std::string_view text) {
    text = Trim(text);
    // yyyy-MM-dd[(T| )HH:mm[:ss[.fraction]]][Z|(+|-)HH[:]mm]
    static const std::regex pattern(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?)"
        R"((Z|[+-]\d{2}:?\d{2})?$)",
        std::regex::ECMAScript | std::regex::icase);
    std::cmatch m;
    if (!std::regex_match(text.begin(), text.end(), m, pattern))
        return std::nullopt;
    // A group that did not take part counts as 0, so a date without a time means midnight.
    auto number = [&](int group) { return m[group].matched ? std::stoi(m[group].str()) : 0; };
    const int year = number(1), month = number(2), day = number(3);
    const int hour = number(4), minute = number(5), second = number(6);
    // February allows 29 here; the leap-year test below turns it down in other years. 2000-02-29
    // passes and 1900-02-29 does not.
    static const int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kMonthDays[month - 1] || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap)
        return std::nullopt;
    int64_t seconds =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
        hour * 3600 + minute * 60 + second;
    int64_t nanos = 0;
    if (m[7].matched) {
        std::string fraction = m[7].str();
        // Padding on the right turns the digits into nanoseconds: ".5" becomes "500000000" and
        // ".123" becomes "123000000".
        fraction.resize(9, '0');
        nanos = std::stoll(fraction);
    }
    if (m[8].matched) {
        std::string zone = m[8].str();
        if (zone != "Z" && zone != "z") {
            const int sign = zone[0] == '-' ? -1 : 1;
            std::string digits;
            // Dropping the sign and the optional colon brings "+05:30" and "+0530" to the same
            // four digits.
            for (char c : zone)
                if (std::isdigit(static_cast<unsigned char>(c)))
                    digits += c;
            const int offset =
                std::stoi(digits.substr(0, 2)) * 3600 + std::stoi(digits.substr(2)) * 60;
            // A zone ahead of UTC has the later wall clock, so its offset is taken away:
            // 12:00+05:30 has an offset of 19800 seconds and becomes 06:30 UTC.
            seconds -= sign * offset;
        }
    } else {
        // A time without a zone is the device's local time.
        seconds -= LocalOffsetSeconds(static_cast<std::time_t>(seconds));
    }
    return InstantOf(seconds, nanos);
}

// --- other conversions ---

DateTime OV_Utility::Now() {
    auto& source = ClockSource();
    return source ? source() : Clock::now();
}

// Affects each reader that falls back on Now, and GetPrettyDate without an explicit `now`. Passing
// an empty function brings the system clock back.
void OV_Utility::SetClock(std::function<DateTime()> clock) {
    ClockSource() = std::move(clock);
}

std::string OV_Utility::GetPrettyDate(DateTime d, bool bUTC) {
    return GetPrettyDate(d, bUTC, Now());
}

std::string OV_Utility::GetPrettyDate(DateTime d, bool, DateTime now) {
    // Dates are instants, so the local and the UTC difference are the same.
    const auto difference = CalculateTimeSpan(d, now);
    const int64_t secs = std::chrono::duration_cast<std::chrono::seconds>(difference).count();
    const int64_t days = secs / 86400;
    if (days < 0 || days > 30) {
        return engine::FormatTime(Clock::to_time_t(d), "%m/%d/%Y", engine::TimeZone::Local);
    }
    auto format = [](const char* pattern, int64_t n) {
        return ReplaceAll(pattern, "{0}", std::to_string(n));
    };
    if (days == 1)
        return "yesterday";
    if (days == 0) {
        if (secs < 60)
            return "just now";
        if (secs < 120)
            return "1 minute ago";
        if (secs < 3600)
            return format("{0} minutes ago", secs / 60);
        if (secs < 7200)
            return "1 hour ago";
        return format("{0} hours ago", secs / 3600);
    }
    if (days < 7)
        return format("{0} days ago", days);
    const int64_t weeks = (days + 6) / 7;
    return weeks == 1 ? "1 week ago" : format("{0} weeks ago", weeks);
}

// `length` counts UTF-16 units, not bytes or visible characters. The three dots come on top of it,
// so "abcdef" with length 3 becomes "abc...". Text that fits, and any text with a negative length,
// comes back unchanged.
std::string OV_Utility::CutoutString(std::string_view strVal, int length) {
    const std::u16string text = Quenlith::Ventext::Utf8ToUtf16(strVal);
    if (length < 0 || text.size() <= static_cast<size_t>(length))
        return std::string(strVal);
    return Quenlith::Ventext::Utf16ToUtf8(text.substr(0, static_cast<size_t>(length))) + "...";
}

// Despite its name this turns two escapes back into the characters "<" and ">". Other escapes are
// left alone.
std::string OV_Utility::EncodeString(std::string strOrig) {
    return ReplaceAll(ReplaceAll(std::move(strOrig), "&#x003c;", "<"), "&#x003e;", ">");
}

// Drops the fraction of a second and writes no zone mark, so TryParseDate would take the resulting
// text as local time, not as UTC.
std::string OV_Utility::ConvertToISODate(DateTime date) {
    const std::time_t when = Clock::to_time_t(date);
    std::tm utc{};
    gmtime_r(&when, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    return buffer;
}

std::vector<uint8_t> OV_Utility::GetBytes(std::string_view text) {
    std::vector<uint8_t> bytes;
    // Each unit gives two bytes, low byte first: "A" becomes 0x41 0x00. No byte order mark is
    // written.
    for (char16_t unit : Quenlith::Ventext::Utf8ToUtf16(text)) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

std::string OV_Utility::GetString(const std::vector<uint8_t>& bytes) {
    std::u16string text;
    // The inverse of GetBytes. An odd last byte has no partner and is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return Quenlith::Ventext::Utf16ToUtf8(text);
}

// Picks the encoding from the byte order mark and leaves the mark out of the result; bytes without
// one are read as UTF-8.
std::string OV_Utility::BytesToString(const std::vector<uint8_t>& bytes) {
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return std::string(bytes.begin() + 3, bytes.end());
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return GetString(std::vector<uint8_t>(bytes.begin() + 2, bytes.end()));
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        std::vector<uint8_t> swapped(bytes.begin() + 2, bytes.end());
        // GetString expects the low byte first, so big endian pairs are swapped before the call.
        for (size_t i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        return GetString(swapped);
    }
    // Through UTF-16 and back, so invalid sequences become U+FFFD.
    return Quenlith::Ventext::Utf16ToUtf8(Quenlith::Ventext::Utf8ToUtf16(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

std::string OV_Utility::ToUnicode(std::string_view S) {
    std::string out;
    for (size_t i = 0; i < S.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (S[i] != '\\' || i + 1 == S.size()) {
            out += S[i];
            continue;
        }
        const char c = S[++i];
        switch (c) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case 'a':
                out += '\a';
                break;
            case 'e':
                out += '\x1b';
                break;
            case 'u':
            case 'x': {
                const size_t digits = c == 'u' ? 4 : 2;
                // `i` stands on the 'u' or 'x', so the last digit needed is at i + digits and must
                // lie inside the text.
                if (i + digits < S.size()) {
                    const std::string hex(S.substr(i + 1, digits));
                    if (hex.size() == digits && std::all_of(hex.begin(), hex.end(), [](char h) {
                            return std::isxdigit(static_cast<unsigned char>(h));
                        })) {
                        Quenlith::Ventext::AppendUtf8(
                            out, static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
                        // Skips the digits just used; the loop's own increment then steps past the
                        // last of them. "\x41" adds "A".
                        i += digits;
                        break;
                    }
                }
                // With too few digits or a character that is not hex, the backslash is dropped,
                // the letter is kept, and what follows is read as ordinary text.
                out += c;
                break;
            }
            default:
                // Also serves escaped backslashes and quotes: the character stands for itself
                // without its backslash.
                out += c;
                break;
        }
    }
    return out;
}

// The old value is read through ParseInt, so the text "5" counts as 5 and an unreadable entry
// counts as 0. A missing entry starts at `count`.
void OV_Utility::IncreaseDataCount(Table& data, std::string_view name, int count) {
    if (data.Contains(name)) {
        // The sum stays a 32-bit count: it stops at the limit instead of wrapping.
        data.Set(std::string(name), engine::SaturatingAdd(ParseInt(data, name), count));
    } else {
        data.Set(std::string(name), count);
    }
}

DateTime OV_Utility::ParseDateFromTick(int64_t tick) {
    // Ticks of 100 ns from 0001-01-01; 1970-01-01 is 621355968000000000 ticks.
    // A tick outside the clock's range (before 1677 or after 2262) gives its earliest or
    // latest instant.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
    constexpr int64_t kLatest = std::chrono::duration_cast<Ticks>(Clock::duration::max()).count();
    constexpr int64_t kEarliest = std::chrono::duration_cast<Ticks>(Clock::duration::min()).count();
    // The limits are moved to the tick scale instead of subtracting the epoch from `tick` first,
    // because that subtraction would overflow for the lowest ticks. Past both tests it fits:
    // 621355968010000000 leaves 10000000 ticks, one second after the epoch.
    if (tick >= kLatest + kUnixEpochTicks)
        return DateTime::max();
    if (tick <= kEarliest + kUnixEpochTicks)
        return DateTime::min();
    return DateTime(std::chrono::duration_cast<Clock::duration>(Ticks(tick - kUnixEpochTicks)));
}

// Here a tick counts as one second, unlike the 100 ns ticks of ParseDateFromTick. 3661 gives "1 :
// 1 : 1 sec(s)", without zero padding, and -3661 gives the same text.
std::string OV_Utility::GetTimeFromTick(int64_t tick) {
    // The size without its sign, in unsigned arithmetic so that the lowest tick has one.
    const uint64_t total = tick < 0 ? 0 - static_cast<uint64_t>(tick) : static_cast<uint64_t>(tick);
    return std::to_string(total / 3600) + " : " + std::to_string(total / 60 % 60) + " : " +
           std::to_string(total % 60) + " sec(s)";
}

std::chrono::system_clock::duration OV_Utility::CalculateTimeSpan(DateTime d1, DateTime d2) {
    using Duration = std::chrono::system_clock::duration;
    Duration::rep span = 0;
    // The builtin reports whether the signed subtraction overflowed, which would be undefined if
    // written plainly. The order of the two dates then decides which limit is returned.
    if (__builtin_sub_overflow(d2.time_since_epoch().count(), d1.time_since_epoch().count(), &span))
        return d2 > d1 ? Duration::max() : Duration::min();
    return Duration(span);
}

Table OV_Utility::ConvertDictToHash(const Dictionary& dictionary) {
    Table table;
    for (const auto& [key, value] : dictionary)
        table.Set(key, value);
    return table;
}

ArrayList OV_Utility::ConvertListToArrayList(const std::vector<TableValue>& list) {
    return ArrayList(list.begin(), list.end());
}

bool OV_Utility::IsValidEmailAddress(std::string_view s) {
    if (s.empty())
        return false;
    static const std::regex pattern(R"(\w+([-+.']\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*)");
    return std::regex_search(s.begin(), s.end(), pattern) && s.back() != '.';
}

// The separator follows each value, the last one too: "a" and "b" with "," give "a,b,". An empty
// list gives "".
std::string OV_Utility::GetSeperatedValues(const std::vector<std::string>& values,
                                           std::string_view seperation) {
    std::string out;
    for (const auto& value : values) {
        out += value;
        out += seperation;
    }
    return out;
}

}  // namespace Orvanta
