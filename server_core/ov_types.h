#pragma once
// The type names of the server client: the JSON document model, the key-value tables
// and lists of the second JSON codec, dates, which rules a reader follows, and a sent
// request with its callback. A header that only names these includes this one; code
// that reads or builds them includes server_core/ov_utility.h, server_core/mini_json.h
// or server_core/ov_connector.h.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class WebRequest;
}  // namespace engine

namespace Orvanta {

namespace mini_json {
class Value;
class Table;
}  // namespace mini_json

// The JSON document model of the server client (members keep their order).
using JObject = nlohmann::ordered_json;
// Key-value tables and lists of the second JSON codec.
using Table = ::Orvanta::mini_json::Table;
using TableValue = ::Orvanta::mini_json::Value;
using ArrayList = std::vector<::Orvanta::mini_json::Value>;
using Dictionary = std::map<std::string, ::Orvanta::mini_json::Value>;
using DateTime = std::chrono::system_clock::time_point;

// Which family's rules a reader follows: those of the JSON object readers, or those of the
// key-value-table readers for a table (or a row of one) converted to a JSON object.
enum class ReadRules { JsonObject, Table };

// A request the connector sent, finished when its callback runs.
using Request = std::shared_ptr<engine::WebRequest>;
using RequestCallback = std::function<void(const Request&)>;

}  // namespace Orvanta
