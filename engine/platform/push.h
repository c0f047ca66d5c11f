#pragma once
// Stand-in for the push-notification service client: starting it with the application's
// account identifier is written as a JSON line to "push.jsonl" in the data folder.

#include <string_view>

namespace engine {

class Push {
  public:
    // Starts the client once per engine; the account identifier must be 8-4-4-4-12 hex digits. A
    // second start or a malformed identifier is logged and refused (false).
    static bool Initialise(std::string_view accountId);
    static bool IsInitialised();

    static constexpr const char* kFileName = "push.jsonl";
};

}  // namespace engine
