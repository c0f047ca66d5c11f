#pragma once
// JSON text conversions, list helpers (shuffle, typed copies), string cut-outs and the
// localised time-ago text that the news screens show.

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server_core/mini_json.h"
#include "server_core/ov_types.h"

namespace Orvanta {

class OV_Extensions {
  public:
    // Text of the second JSON codec: ", " between members and items, ":" between key
    // and value, \u and four lower-case hex digits outside printable ASCII.
    static std::string toJson(const Table& table);
    static std::string toJson(const std::map<std::string, std::string>& dictionary);
    static std::string toJson(const Dictionary& dictionary);
    static std::string toJson(const ArrayList& list);
    // Compact JSON text of the document model.
    static std::string toJson(const JObject& array);

    // Parse errors are raised to the caller (std::invalid_argument).
    static JObject toJObject(std::string_view json);
    static JObject toJArrayList(std::string_view json);
    // The decoded list when the text is a JSON array, nothing otherwise.
    static std::optional<ArrayList> toArrayList(std::string_view json);
    static std::optional<ArrayList> arrayListFromJson(std::string_view json);
    // An empty table for ""; the decoded table for an object; nothing otherwise.
    static std::optional<Table> toHashtable(std::string_view json);
    // The texts of a JSON array of plain values, in order; an element that is an object
    // or an array is an error raised to the caller (std::invalid_argument).
    static std::vector<std::string> toList(const JObject& array);
    static std::vector<TableValue> toList(const ArrayList& list);
    static std::vector<TableValue> ToGenericList(const ArrayList& list);
    static Dictionary ToDictionary(const Table& table);

    // The random source of Shuffle: a whole number in [0, n).
    using RandomSource = std::function<int(int n)>;
    // A fresh pseudo-random generator behind a source.
    static RandomSource DefaultRandomSource();
    // Walks the list from its end, swapping each element with a uniformly chosen one at
    // or before it. Without a source a fresh pseudo-random generator is used.
    template <typename T>
    static void Shuffle(std::vector<T>& list, const RandomSource& random = {}) {
        int n = static_cast<int>(list.size());
        if (n < 2)
            return;
        RandomSource pick = random ? random : DefaultRandomSource();
        while (n >= 2) {
            int k = pick(n);
            if (k < 0 || k >= n)
                k = 0;  // a faulty source must not index outside the list
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
            --n;
        }
    }

    // Cut-outs count characters, not bytes.
    static std::string CutoutString(std::string_view content, int length);
    static std::string CutoutShortString(std::string_view content);
    static std::string TrimFirstWhiteSpaces(std::string_view origString);

    // "ID_JustNow", "ID_MinuteAgo" with {0} = 1, ... in the current language. A date
    // in the future reads as "ID_JustNow"; one week and one year ago as
    // "ID_OneWeekAgo" and "ID_OneYearAgo".
    static std::string toPrettyDate(DateTime d, bool bUTC);
    static std::string toPrettyDate(DateTime d, bool bUTC, DateTime now);

    // Where localised texts come from: the application's localisation installs its
    // lookup here (the server client sits below it). Without one a text id reads as
    // itself.
    using TextSource = std::function<std::string(const std::string& textId)>;
    static void SetTextSource(TextSource source);
    static std::string GetText(const std::string& textId);
    // How the numbers of those texts are written: the localisation writes Myanmar
    // digits while the language is Myanmar. Without one they are ASCII decimal.
    using NumberWriter = std::function<std::string(long long n)>;
    static void SetNumberWriter(NumberWriter writer);
};

// Holds nothing; kept for the client library's interface.
class OV_StaticVariables {
  public:
    OV_StaticVariables() = default;
};

}  // namespace Orvanta
