#pragma once
// A test fixture piece: the analytics events the application has written to the data
// folder (the analytics stand-in's log), in order, as "name/parameter" each.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tavik_test {

// With `withValue`, each event reads "name/parameter=value".
inline std::vector<std::string> AnalyticsEvents(const std::filesystem::path& folder,
                                                bool withValue = false) {
    std::vector<std::string> events;
    std::ifstream in(folder / "analytics.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || json.value("type", "") != "event")
            continue;
        for (const auto& [parameter, value] : json["parameters"].items())
            events.push_back(json.value("name", "") + "/" + parameter +
                             (withValue ? "=" + value.dump() : ""));
    }
    return events;
}

}  // namespace tavik_test
