/*
 * Turns a fault description, given as short text or as a JSON body, into a checked Fault and hands
 * it out to matching requests. Both parsers use the same name table and range limits and return
 * nothing on bad input, so the delays and sizes they accept are within bounds. FaultPlan holds one
 * current fault behind a mutex: Set replaces it, Current copies it, and Take compares a request's
 * path, counts the request and drops the plan once its count is used up.
 */
#include "tools/platform_server/fault_plan.h"

#include <charconv>
#include <climits>

#include "engine/platform/json_input.h"

namespace tavik::platform_server {

namespace {

// The match is exact and case-sensitive. Any other text, the empty one included, gives nothing, so
// callers can tell an unknown name from "none". NameOf is the inverse, and a new mode needs an
// entry in both.
std::optional<FaultMode> ModeOf(std::string_view name) {
    if (name == "none")
        return FaultMode::None;
    if (name == "500")
        return FaultMode::Error500;
    if (name == "drop")
        return FaultMode::Drop;
    if (name == "delay")
        return FaultMode::Delay;
    if (name == "empty")
        return FaultMode::EmptyList;
    if (name == "shape")
        return FaultMode::WrongShape;
    if (name == "notjson")
        return FaultMode::NotJson;
    if (name == "truncated")
        return FaultMode::Truncated;
    if (name == "huge")
        return FaultMode::Huge;
    if (name == "deep")
        return FaultMode::Deep;
    return std::nullopt;
}

const char* NameOf(FaultMode mode) {
    // With no default label a compiler can warn when a mode is missing here; None leaves the
    // switch and takes the return below.
    switch (mode) {
        case FaultMode::Error500:
            return "500";
        case FaultMode::Drop:
            return "drop";
        case FaultMode::Delay:
            return "delay";
        case FaultMode::EmptyList:
            return "empty";
        case FaultMode::WrongShape:
            return "shape";
        case FaultMode::NotJson:
            return "notjson";
        case FaultMode::Truncated:
            return "truncated";
        case FaultMode::Huge:
            return "huge";
        case FaultMode::Deep:
            return "deep";
        case FaultMode::None:
            break;
    }
    return "none";
}

// A whole number from 0 to `max` written in decimal, else nothing.
std::optional<long long> ReadNumber(std::string_view text, long long max) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so the end must be
    // compared: "200ms" reads 200 and stops at 'm'. Empty text and overflow come back as errors,
    // and "-5" parses but fails the range.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        return std::nullopt;
    return value;
}

// A member that is a whole number from 0 to `max`, when the body has it.
bool ReadAmount(const nlohmann::json& body, const std::string& name, long long max, long long& out,
                std::string* error) {
    // An absent member counts as success and leaves `out` alone, which is how the defaults of
    // Fault survive.
    if (!body.contains(name))
        return true;
    const std::optional<long long> value = engine::JsonInteger<long long>(body[name]);
    const bool good = value && *value >= 0 && *value <= max;
    if (!good) {
        if (error)
            *error = name + " must be a whole number from 0 to " + std::to_string(max);
        return false;
    }
    // Written only after the checks, so a refused value never reaches the caller's variable.
    out = *value;
    return true;
}

bool ReadMilliseconds(const nlohmann::json& body, const std::string& name,
                      std::chrono::milliseconds& out, std::string* error) {
    // Starts from the present value, so an absent member writes the same value back.
    long long ms = out.count();
    if (!ReadAmount(body, name, FaultPlan::kMaxDelay.count(), ms, error))
        return false;
    out = std::chrono::milliseconds(ms);
    return true;
}

bool ReadSize(const nlohmann::json& body, const std::string& name, size_t max, size_t& out,
              std::string* error) {
    // The casts lose nothing: the limits passed in (2^30 bytes, 10000000 levels) fit both types,
    // and ReadAmount refuses negatives before the cast back to size_t.
    long long amount = static_cast<long long>(out);
    if (!ReadAmount(body, name, static_cast<long long>(max), amount, error))
        return false;
    out = static_cast<size_t>(amount);
    return true;
}

}  // namespace

// For "delay:3000:250" the mode is "delay", `numbers` is "3000:250", `first` is "3000" and the
// trickle is read from "250".
std::optional<Fault> Fault::FromText(std::string_view text) {
    Fault fault;
    const size_t colon = text.find(':');
    // Without a colon the length is npos, so substr takes the whole text as the name.
    auto mode = ModeOf(text.substr(0, colon));
    if (!mode)
        return std::nullopt;
    fault.mode = *mode;
    // Set before the numbers are looked at: plain "delay" returns with 2000 ms, while "delay:0"
    // overwrites it with 0.
    if (fault.mode == FaultMode::Delay)
        fault.delay = std::chrono::milliseconds(2000);
    if (colon == std::string_view::npos)
        return fault;
    const std::string_view numbers = text.substr(colon + 1);
    const size_t second = numbers.find(':');
    const std::string_view first = numbers.substr(0, second);
    const bool oneNumber = second == std::string_view::npos;
    switch (fault.mode) {
        case FaultMode::Delay: {
            auto ms = ReadNumber(first, FaultPlan::kMaxDelay.count());
            if (!ms)
                return std::nullopt;
            fault.delay = std::chrono::milliseconds(*ms);
            if (!oneNumber) {
                // All that follows the second colon is read as one number, so "delay:1:2:3" fails
                // on "2:3".
                auto trickle = ReadNumber(numbers.substr(second + 1), FaultPlan::kMaxDelay.count());
                if (!trickle)
                    return std::nullopt;
                fault.trickle = std::chrono::milliseconds(*trickle);
            }
            return fault;
        }
        case FaultMode::Huge:
        case FaultMode::Deep: {
            const bool huge = fault.mode == FaultMode::Huge;
            auto amount = ReadNumber(
                first, static_cast<long long>(huge ? Fault::kMaxHugeBytes : Fault::kMaxDepth));
            // These modes take one number only: "huge:1:2" is refused although its first number is
            // good.
            if (!amount || !oneNumber)
                return std::nullopt;
            (huge ? fault.bytes : fault.depth) = static_cast<size_t>(*amount);
            return fault;
        }
        // The other modes take no number, so even a bare colon, as in "drop:", is refused.
        default:
            return std::nullopt;
    }
}

std::optional<Fault> Fault::FromJson(const nlohmann::json& body, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Fault> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // The order matters: operator[] on a const object must not be used with a missing key, so
    // contains comes first.
    if (!body.is_object() || !body.contains("mode") || !body["mode"].is_string())
        return fail(
            "expected {\"mode\": \"none\" | \"500\" | \"drop\" | \"delay\" | \"empty\" | "
            "\"shape\" | \"notjson\" | \"truncated\" | \"huge\" | \"deep\", ...}");
    auto mode = ModeOf(body["mode"].get<std::string>());
    if (!mode)
        return fail("unknown mode");
    Fault fault;
    fault.mode = *mode;
    if (!ReadMilliseconds(body, "delay_ms", fault.delay, error))
        return std::nullopt;
    // The default depends on the member being absent, not on the value being zero, so an explicit
    // "delay_ms": 0 stays 0.
    if (!body.contains("delay_ms") && fault.mode == FaultMode::Delay)
        fault.delay = std::chrono::milliseconds(2000);
    if (!ReadMilliseconds(body, "trickle_ms", fault.trickle, error))
        return std::nullopt;
    // Amounts are checked whatever the mode is, so "bytes" out of range fails a "drop" too.
    if (!ReadSize(body, "bytes", Fault::kMaxHugeBytes, fault.bytes, error) ||
        !ReadSize(body, "depth", Fault::kMaxDepth, fault.depth, error))
        return std::nullopt;
    if (body.contains("count")) {
        const nlohmann::json& count = body["count"];
        if (!count.is_number_integer())
            return fail("count must be a whole number");
        const std::optional<long long> n = engine::JsonInteger<long long>(count);
        if (!n || *n > INT_MAX)
            return fail("count must be at most 2147483647");
        // All negatives become -1, the endless count: -7 is stored as -1. Zero is kept, and Take
        // treats it as no fault.
        fault.count = static_cast<int>(std::max<long long>(-1, *n));
    }
    if (body.contains("path")) {
        if (!body["path"].is_string())
            return fail("path must be a text");
        fault.pathPrefix = body["path"].get<std::string>();
    }
    return fault;
}

nlohmann::json Fault::ToJson() const {
    // Uses the member names that FromJson reads. Since "delay_ms" is present for every mode,
    // reading the result back does not bring in the 2000 ms default.
    return {{"mode", NameOf(mode)},
            {"delay_ms", delay.count()},
            {"trickle_ms", trickle.count()},
            {"bytes", bytes},
            {"depth", depth},
            {"count", count},
            {"path", pathPrefix}};
}

void FaultPlan::Set(const Fault& fault) {
    std::lock_guard lock(mutex_);
    fault_ = fault;
}

Fault FaultPlan::Current() const {
    std::lock_guard lock(mutex_);
    return fault_;
}

Fault FaultPlan::Take(std::string_view path) {
    // The test and the countdown share one lock, so two server threads cannot both take the last
    // counted fault.
    std::lock_guard lock(mutex_);
    if (fault_.mode == FaultMode::None || fault_.count == 0)
        return Fault{};
    // A path shorter than the prefix gives a shorter piece and does not match; an empty prefix
    // matches any path. Requests that do not match are not counted.
    if (path.substr(0, fault_.pathPrefix.size()) != fault_.pathPrefix)
        return Fault{};
    // Copied before the countdown, so `taken.count` still includes this request. With a count of
    // 2, the first call returns 2 and leaves 1; the second returns 1 and resets the plan to None.
    // A negative count is never lowered.
    Fault taken = fault_;
    if (fault_.count > 0 && --fault_.count == 0)
        fault_ = Fault{};
    return taken;
}

}  // namespace tavik::platform_server
