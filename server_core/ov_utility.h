#pragma once
// Readers of server replies and stored JSON texts that never fail: a missing or
// unreadable member gives "", 0, false, an empty object, array, table or list, or the
// current time, so a partial record still builds. Also a few plain-text and date
// conversions the server client shares.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/task.h"
#include "engine/scene/game_object.h"
#include "server_core/mini_json.h"
#include "server_core/ov_types.h"

namespace Orvanta {

class OV_Utility : public engine::Component {
  public:
    // The scene's instance, found on first use; logs and yields null when there is none.
    static OV_Utility* instance();

    // --- JSON object readers (an absent or non-object `data` counts as no member) ---
    // The key-value-table readers below are these same readers, under the table rules,
    // on their entry converted to the document model; `rules` says which family's rules
    // apply (what a member's text is, which kinds a string reader takes, what is logged).
    static std::string ParseString(const JObject& data, std::string_view name, bool bCleanLine,
                                   ReadRules rules = ReadRules::JsonObject);
    static int32_t ParseInt(const JObject& data, std::string_view name,
                            ReadRules rules = ReadRules::JsonObject);
    static int64_t ParseLong(const JObject& data, std::string_view name,
                             ReadRules rules = ReadRules::JsonObject);
    static float ParseFloat(const JObject& data, std::string_view name,
                            ReadRules rules = ReadRules::JsonObject);
    static double ParseDouble(const JObject& data, std::string_view name,
                              ReadRules rules = ReadRules::JsonObject);
    static bool ParseBool(const JObject& data, std::string_view name,
                          ReadRules rules = ReadRules::JsonObject);
    // A whole-number counter in 64 bits: an integer is taken exactly (beyond 2^53
    // too), a fraction is truncated toward zero, a value outside the range is clamped
    // to it, and anything that is not a number reads as 0.
    static int64_t ParseCounter(const JObject& data, std::string_view name);
    // The same under both rules.
    static DateTime ParseDate(const JObject& data, std::string_view name);
    // The member when it is an object (a reference into `data`), else an empty object.
    static const JObject& ParseHashtable(const JObject& data, std::string_view name,
                                         ReadRules rules = ReadRules::JsonObject);
    static const JObject& ParseArray(const JObject& data, std::string_view name, int defaultNum = 0,
                                     ReadRules rules = ReadRules::JsonObject);
    // On a worker: the member when it is an object; the whole `data` when it has no such
    // member; an empty object for a member of another kind.
    static engine::Task<JObject> ParseJObjectASync(JObject data, std::string field);
    static JObject LoadJObject(std::string_view strContent);
    static engine::Task<JObject> LoadJObjectAsync(std::string strContent);
    static void SetString(JObject& data, std::string_view field, std::string_view strNewField,
                          std::string_view newData);

    // --- key-value table readers (the JSON object readers under the table rules) ---
    static std::string ParseString(const Table& data, std::string_view name);
    static std::string ParseString(const Dictionary& data, std::string_view name);
    static Table ParseHashtable(const Table& data, std::string_view name);
    static Table ParseHashtable(const Dictionary& data, std::string_view name);
    static ArrayList ParseArrayList(const Table& data, std::string_view name);
    static int32_t ParseInt(const Table& data, std::string_view name);
    static int64_t ParseLong(const Table& data, std::string_view name);
    static float ParseFloat(const Table& data, std::string_view name);
    static double ParseDouble(const Table& data, std::string_view name);
    static bool ParseBool(const Table& data, std::string_view name);
    static DateTime ParseDate(const Table& data, std::string_view name);

    // --- plain text readers ---
    static int32_t ParseInt(std::string_view value);
    static float ParseFloat(std::string_view name);
    static double ParseDouble(std::string_view name);
    static DateTime ParseDate(std::string_view strDateTime);
    static DateTime ParseDateFromString(std::string_view name);
    // The date when the text reads as one (ISO 8601, a zone designator honoured) and
    // lies within the clock's range, 1677-09-21 to 2262-04-11; nothing otherwise.
    static std::optional<DateTime> TryParseDate(std::string_view text);

    // --- other conversions ---
    // "just now", "3 minutes ago", ...; a date more than 30 days away (or in the
    // future) as its short date text.
    static std::string GetPrettyDate(DateTime d, bool bUTC);
    static std::string GetPrettyDate(DateTime d, bool bUTC, DateTime now);
    static std::string CutoutString(std::string_view strVal, int length);
    static std::string EncodeString(std::string strOrig);
    // "2026-12-27T12:30:05" (UTC).
    static std::string ConvertToISODate(DateTime date);
    static std::vector<uint8_t> GetBytes(std::string_view text);  // UTF-16 little endian
    static std::string GetString(const std::vector<uint8_t>& bytes);
    static std::string BytesToString(const std::vector<uint8_t>& bytes);
    static std::string ToUnicode(std::string_view S);
    static void IncreaseDataCount(Table& data, std::string_view name, int count);
    // A tick outside the clock's range gives its earliest or latest instant.
    static DateTime ParseDateFromTick(int64_t tick);
    static std::string GetTimeFromTick(int64_t tick);
    // d2 - d1; a span longer than the clock can hold (dates about 292 years apart)
    // stops at the longest one.
    static std::chrono::system_clock::duration CalculateTimeSpan(DateTime d1, DateTime d2);
    static Table ConvertDictToHash(const Dictionary& dictionary);
    static ArrayList ConvertListToArrayList(const std::vector<TableValue>& list);
    static bool IsValidEmailAddress(std::string_view s);
    static std::string GetSeperatedValues(const std::vector<std::string>& values,
                                          std::string_view seperation);

    // The text of a JSON member: a string's characters, a number's text, "True" or
    // "False", "" for null, the compact JSON text of an object or array.
    static std::string MemberText(const JObject& member);
    // The text of a table entry in the same sense, under the table rules ("3" for the
    // double 3.0, "" for a list or table).
    static std::string EntryText(const TableValue& entry);

    // Current time; tests replace the source.
    static DateTime Now();
    static void SetClock(std::function<DateTime()> clock);
};

}  // namespace Orvanta
