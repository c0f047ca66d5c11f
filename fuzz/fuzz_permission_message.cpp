// The Android host plug-in's permission message, any text: no crash, and each record
// read from it is one of the message's "|"-separated pieces, a JSON object with a text
// "Permission" and a whole-number "RawStatus" of 32 bits, taken as it is written there
// (a number that does not fit is never taken as another one).

#include <nlohmann/json.hpp>

#include "engine/platform/json_input.h"
#include "fuzz/support.h"
#include "server_core/ov_events.h"

using Orvanta::OV_Events;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    const std::string_view message = tavik_fuzz::Bytes(data, size);
    const auto results = OV_Events::ParsePermissionMessage(message);

    // The pieces that hold a well-formed record, in order.
    std::vector<std::pair<std::string, std::int64_t>> expected;
    for (std::size_t start = 0;;) {
        const std::size_t bar = message.find('|', start);
        const auto piece = message.substr(start, bar == std::string_view::npos ? bar : bar - start);
        const auto record = engine::ParseUnorderedJson(piece, "a fuzzed permission answer");
        if (record.is_object() && record.contains("Permission") &&
            record["Permission"].is_string() && record.contains("RawStatus")) {
            const auto& status = record["RawStatus"];
            if (status.is_number_unsigned() && status.get<std::uint64_t>() <= INT32_MAX) {
                expected.emplace_back(record["Permission"], status.get<std::int64_t>());
            } else if (status.is_number_integer() && !status.is_number_unsigned() &&
                       status.get<std::int64_t>() >= INT32_MIN &&
                       status.get<std::int64_t>() <= INT32_MAX) {
                expected.emplace_back(record["Permission"], status.get<std::int64_t>());
            }
        }
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    tavik_fuzz::Check(results.size() == expected.size(), "one record per well-formed piece");
    for (std::size_t i = 0; i < results.size(); ++i) {
        tavik_fuzz::Check(results[i].Permission == expected[i].first &&
                              results[i].RawStatus == expected[i].second,
                          "a record as it is written");
    }
    return 0;
}
