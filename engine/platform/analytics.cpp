/*
 * Turns each call into one JSON object and appends it as a line to a shared file, so calls hold no
 * state and need no order among themselves. The ordered JSON type keeps keys as written here, with
 * "type" first.
 */
#include "engine/platform/analytics.h"

#include <string>

#include "engine/platform/json_file.h"

namespace engine {

using Json = nlohmann::ordered_json;

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
    Json parameters = Json::object();
    // The key is the caller's text: parameter "score" with value 5 gives {"score":5}.
    parameters[std::string(parameter)] = value;
    AppendJsonLine(kFileName, Json{{"type", "event"}, {"name", name}, {"parameters", parameters}});
}

void Analytics::SetUserId(std::string_view id) {
    AppendJsonLine(kFileName, Json{{"type", "user_id"}, {"value", id}});
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    AppendJsonLine(kFileName, Json{{"type", "user_property"}, {"name", name}, {"value", value}});
}

void Analytics::LogSignUp(std::string_view method) {
    Json parameters = Json::object();
    parameters["method"] = method;
    AppendJsonLine(kFileName,
                   Json{{"type", "event"}, {"name", "sign_up"}, {"parameters", parameters}});
}

}  // namespace engine
