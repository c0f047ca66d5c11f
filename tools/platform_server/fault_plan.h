#pragma once
// The failures the local platform server can be told to simulate, so tests can exercise
// the client's error paths: answer 500, drop the connection without a reply, delay
// the reply or trickle it (the head at once, then the body in small pieces spread over
// the delay, as a slow link delivers it), answer 200 with an empty list ("[]"), or
// answer 200 with a body of the wrong shape (an object that is neither a list nor holds
// what was asked for), answer 200 with a body that is not JSON, cut a reply off halfway
// through its body, send a body of many megabytes (more than a client should take), or
// send JSON nested very deep. A plan applies to the requests whose path starts with its
// prefix, for a number of requests or until it is cleared. Safe from the server's threads.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tavik::platform_server {

enum class FaultMode {
    None,
    Error500,
    Drop,
    Delay,
    EmptyList,
    WrongShape,
    NotJson,
    Truncated,
    Huge,
    Deep
};

struct Fault {
    FaultMode mode = FaultMode::None;
    std::chrono::milliseconds delay{0};
    // Delay only: above zero, the reply is not held back but its body is sent in pieces,
    // one every `trickle`, so that it takes about `delay` in all. A `trickle` longer than
    // the client's stall time makes a transfer that stalls.
    std::chrono::milliseconds trickle{0};
    // Requests left to fail; negative: every request until cleared.
    int count = -1;
    // Only paths that start with this (empty: every path but the control paths).
    std::string pathPrefix;
    // Huge only: the size of the body sent.
    size_t bytes = kDefaultHugeBytes;
    // Deep only: how many arrays the body nests.
    size_t depth = kDefaultDepth;

    // Twice the client's default reply limit (16 MiB).
    static constexpr size_t kDefaultHugeBytes = 32u << 20;
    static constexpr size_t kMaxHugeBytes = 1u << 30;
    static constexpr size_t kDefaultDepth = 100000;
    static constexpr size_t kMaxDepth = 10000000;

    // "none", "500", "drop", "delay:MS" (also "delay" with a default of 2000 ms),
    // "delay:MS:TRICKLE_MS", "empty", "shape", "notjson", "truncated", "huge[:BYTES]",
    // "deep[:LEVELS]".
    static std::optional<Fault> FromText(std::string_view text);
    // {"mode": "500" | "drop" | "delay" | "empty" | "shape" | "notjson" | "truncated" |
    //  "huge" | "deep" | "none", "delay_ms": N, "trickle_ms": N, "bytes": N, "depth": N,
    //  "count": N, "path": P}
    static std::optional<Fault> FromJson(const nlohmann::json& body, std::string* error);
    nlohmann::json ToJson() const;
};

class FaultPlan {
  public:
    // Ten minutes: long enough to play a slow rural link by hand.
    static constexpr std::chrono::milliseconds kMaxDelay{600000};

    void Set(const Fault& fault);
    void Clear() { Set(Fault{}); }
    Fault Current() const;
    // The fault to apply to a request of `path` (counting it), or None.
    Fault Take(std::string_view path);

  private:
    mutable std::mutex mutex_;
    Fault fault_;
};

}  // namespace tavik::platform_server
