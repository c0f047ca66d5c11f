#pragma once
// Stand-in for the analytics service client: every event, the user id and the user
// properties are written, as they would be sent, as JSON lines to "analytics.jsonl"
// in the data folder. Fire and forget: nothing is checked or answered.

#include <cstdint>
#include <string_view>

namespace engine {

class Analytics {
  public:
    // {"type":"event","name":...,"parameters":{parameter: value}}
    static void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
    // {"type":"user_id","value":...}
    static void SetUserId(std::string_view id);
    // {"type":"user_property","name":...,"value":...}
    static void SetUserProperty(std::string_view name, std::string_view value);
    // The standard sign-up event: "sign_up" with the parameter "method".
    static void LogSignUp(std::string_view method);

    static constexpr const char* kFileName = "analytics.jsonl";
};

}  // namespace engine
