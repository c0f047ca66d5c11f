#include "server_core/ov_extensions.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/platform/json_input.h"
#include "engine/util/ascii.h"
#include "myanmar_text/utf.h"
#include "server_core/ov_utility.h"

namespace Orvanta {

namespace {

OV_Extensions::TextSource& TextSourceSlot() {
    static OV_Extensions::TextSource source;
    return source;
}

OV_Extensions::NumberWriter& NumberWriterSlot() {
    static OV_Extensions::NumberWriter writer;
    return writer;
}

// Fills in every "{0}" of the text: "{0} min, {0}" with 5 gives "5 min, 5". A text without the
// marker comes back unchanged.
std::string WithNumber(const std::string& text, long long n) {
    std::string out = text;
    const auto& writer = NumberWriterSlot();
    const std::string number = writer ? writer(n) : std::to_string(n);
    size_t pos = 0;
    while ((pos = out.find("{0}", pos)) != std::string::npos) {
        out.replace(pos, 3, number);
        // Continuing behind the inserted number keeps the writer's output out of the search; a
        // number text that itself held "{0}" would otherwise be replaced without end.
        pos += number.size();
    }
    return out;
}

}  // namespace

std::string OV_Extensions::toJson(const Table& table) {
    return ::Orvanta::mini_json::Encode(TableValue(table));
}

std::string OV_Extensions::toJson(const std::map<std::string, std::string>& dictionary) {
    Table table;
    for (const auto& [key, value] : dictionary)
        table.Set(key, value);
    return toJson(table);
}

std::string OV_Extensions::toJson(const Dictionary& dictionary) {
    return toJson(OV_Utility::ConvertDictToHash(dictionary));
}

std::string OV_Extensions::toJson(const ArrayList& list) {
    return ::Orvanta::mini_json::Encode(TableValue(list));
}

std::string OV_Extensions::toJson(const JObject& array) {
    return array.dump();
}

JObject OV_Extensions::toJObject(std::string_view json) {
    JObject parsed = engine::ParseJson(json, "a JSON text");
    // Well-formed JSON of another kind, such as [1] or 5, ends in the same exception as broken
    // text.
    if (parsed.is_discarded() || !parsed.is_object())
        throw std::invalid_argument("the text is not a JSON object");
    return parsed;
}

JObject OV_Extensions::toJArrayList(std::string_view json) {
    JObject parsed = engine::ParseJson(json, "a JSON text");
    if (parsed.is_discarded() || !parsed.is_array())
        throw std::invalid_argument("the text is not a JSON array");
    return parsed;
}

std::optional<ArrayList> OV_Extensions::toArrayList(std::string_view json) {
    auto decoded = ::Orvanta::mini_json::Decode(json);
    if (!decoded)
        return std::nullopt;
    if (auto list = decoded->ListIf())
        return *list;
    return std::nullopt;
}

std::optional<ArrayList> OV_Extensions::arrayListFromJson(std::string_view json) {
    return toArrayList(json);
}

std::optional<Table> OV_Extensions::toHashtable(std::string_view json) {
    // Empty text counts as a table without entries, so a caller can tell it from nullopt, which
    // means undecodable text or a value that is not an object.
    if (json.empty())
        return Table();
    auto decoded = ::Orvanta::mini_json::Decode(json);
    if (!decoded)
        return std::nullopt;
    if (auto table = decoded->TableIf())
        return *table;
    return std::nullopt;
}

std::vector<std::string> OV_Extensions::toList(const JObject& array) {
    std::vector<std::string> texts;
    // A value that is not an array gives an empty list, whereas a nested element inside an array
    // throws and the texts gathered so far are lost.
    if (!array.is_array())
        return texts;
    for (const auto& element : array) {
        if (element.is_structured())
            throw std::invalid_argument("a list element is not a plain value");
        texts.push_back(OV_Utility::MemberText(element));
    }
    return texts;
}

std::vector<TableValue> OV_Extensions::toList(const ArrayList& list) {
    return std::vector<TableValue>(list.begin(), list.end());
}

std::vector<TableValue> OV_Extensions::ToGenericList(const ArrayList& list) {
    return toList(list);
}

Dictionary OV_Extensions::ToDictionary(const Table& table) {
    Dictionary dictionary;
    for (const auto& [key, value] : table)
        dictionary[key] = value;
    return dictionary;
}

OV_Extensions::RandomSource OV_Extensions::DefaultRandomSource() {
    // The shared pointer lets copies of the returned function draw from one generator instead of
    // each repeating the same sequence. The source needs n of at least 1, since the range 0 to n -
    // 1 must not be empty.
    auto generator = std::make_shared<std::mt19937>(std::random_device{}());
    return [generator](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*generator); };
}

std::string OV_Extensions::CutoutString(std::string_view content, int length) {
    // Length is measured in UTF-16 units. Twenty Myanmar letters take 60 bytes in UTF-8 but 20
    // units here, so a limit of 18 keeps 18 letters. A negative length means no limit.
    const std::u16string text = Quenlith::Ventext::Utf8ToUtf16(content);
    if (length < 0 || text.size() <= static_cast<size_t>(length))
        return std::string(content);
    return Quenlith::Ventext::Utf16ToUtf8(text.substr(0, static_cast<size_t>(length)));
}

std::string OV_Extensions::CutoutShortString(std::string_view content) {
    return CutoutString(content, 18);
}

std::string OV_Extensions::TrimFirstWhiteSpaces(std::string_view origString) {
    return std::string(engine::TrimStart(origString));
}

void OV_Extensions::SetTextSource(TextSource source) {
    TextSourceSlot() = std::move(source);
}

std::string OV_Extensions::GetText(const std::string& textId) {
    const auto& source = TextSourceSlot();
    return source ? source(textId) : textId;
}

std::string OV_Extensions::toPrettyDate(DateTime d, bool bUTC) {
    return toPrettyDate(d, bUTC, OV_Utility::Now());
}

std::string OV_Extensions::toPrettyDate(DateTime d, bool, DateTime now) {
    // Dates are instants: the local and the UTC difference are the same.
    const long long secs =
        std::chrono::duration_cast<std::chrono::seconds>(OV_Utility::CalculateTimeSpan(d, now))
            .count();
    const long long days = secs / 86400;
    auto ceilDiv = [](long long a, long long b) { return (a + b - 1) / b; };
    // A date in the future (a server or device clock ahead of ours) reads as the
    // smallest unit rather than as a negative count.
    if (secs < 60)
        return GetText("ID_JustNow");
    // Days are full 24-hour spans, not calendar days: 20 hours ago reads as hours even if midnight
    // lies between, and 47 hours ago still reads as yesterday.
    if (days == 1)
        return GetText("ID_Yesterday");
    if (days == 0) {
        if (secs < 120)
            return WithNumber(GetText("ID_MinuteAgo"), 1);
        if (secs < 3600)
            return WithNumber(GetText("ID_MinuteAgo"), secs / 60);
        if (secs < 7200)
            return WithNumber(GetText("ID_HourAgo"), 1);
        return WithNumber(GetText("ID_HourAgo"), secs / 3600);
    }
    if (days < 7)
        return WithNumber(GetText("ID_DayAgo"), days);
    // One week and one year have texts of their own ("1 weeks ago" is not English).
    if (days <= 30) {
        // Weeks, months and years round up, unlike minutes and hours: 7 days give (7 + 6) / 7 = 1
        // week, 8 days give 2.
        const long long weeks = ceilDiv(days, 7);
        return weeks == 1 ? GetText("ID_OneWeekAgo") : WithNumber(GetText("ID_WeekAgo"), weeks);
    }
    if (days <= 364)
        return WithNumber(GetText("ID_MonthAgo"), ceilDiv(days, 30));
    const long long years = ceilDiv(days, 365);
    return years == 1 ? GetText("ID_OneYearAgo") : WithNumber(GetText("ID_YearAgo"), years);
}

void OV_Extensions::SetNumberWriter(NumberWriter writer) {
    NumberWriterSlot() = std::move(writer);
}

}  // namespace Orvanta
