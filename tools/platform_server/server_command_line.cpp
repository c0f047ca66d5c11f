/*
 * Turns the program's arguments into ServerOptions and writes the limits text for the help. The
 * parser walks the arguments once from left to right, checks each value before storing it, and
 * stops at the first error, which it returns as text instead of throwing or printing. Numbers go
 * through WholeNumber, so each option states only its own range.
 */
#include "tools/platform_server/server_command_line.h"

#include <charconv>
#include <chrono>
#include <optional>

namespace tavik::platform_server {

namespace {

// The whole text as a number from `low` to `high` (digits only), else nothing.
std::optional<unsigned long long> WholeNumber(const std::string& text, unsigned long long low,
                                              unsigned long long high) {
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses "80x", and a number too large for the type sets the error. A sign or a
    // leading space is refused too, but leading zeros pass: "0080" is 80.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
        value > high)
        return std::nullopt;
    return value;
}

}  // namespace

std::string ServerLimitsText() {
    // Built from the defaults, so the text follows a change to them without an edit here.
    const ConnectionLimits limits;
    const auto ms = [](std::chrono::milliseconds t) { return std::to_string(t.count()) + " ms"; };
    const auto n = [](size_t count) { return std::to_string(count); };
    std::string text = "limits:\n";
    text += "  a connection that sends no request for " + ms(limits.idleTimeout) + " is closed\n";
    text += "  a request not whole " + ms(limits.requestTimeout) + " after its first byte: 408\n";
    text += "  a reply not taken for " + ms(limits.writeTimeout) + " is dropped\n";
    text += "  connections held: " + n(limits.maxConnections) +
            " in all (fewer when the open-file limit is lower) and " +
            n(limits.maxConnectionsPerAddress) + "\n";
    text += "    from one client address; past either, the one that has waited longest for a\n";
    text += "    request is closed\n";
    text += "  request line: " + n(kMaxRequestLineBytes) + " bytes (414 past it)\n";
    text += "  request head: " + n(limits.head.maxBytes) + " bytes and " +
            n(limits.head.maxFields) + " header fields (431 past them)\n";
    text += "  unfinished requests held: " + n(limits.maxBufferedBytes) +
            " bytes in all (503 past it)\n";
    text += "  requests on one connection: " + n(limits.maxRequestsPerConnection) +
            "; answered at once: " + n(limits.workers) + "\n";
    return text;
}

ServerCommandLine ParseServerCommandLine(int argc, const char* const* argv) {
    ServerCommandLine parsed;
    ServerOptions& options = parsed.options;
    // Starts at 1 to skip the program's name. An option given twice keeps its last value.
    for (int i = 1; i < argc && parsed.error.empty(); ++i) {
        const std::string arg = argv[i];
        std::string value;
        // Takes the next argument whatever it looks like, so "--data-dir --quiet" names a folder
        // "--quiet". It moves i, and the loop's own step then goes past the value. On false the
        // error is already set and the caller only has to leave the loop.
        auto takeValue = [&](const char* needs) {
            if (i + 1 >= argc) {
                parsed.error = arg + " needs " + needs;
                return false;
            }
            value = argv[++i];
            return true;
        };
        // The whole argument is compared, so "--port=80" is an unknown argument.
        if (arg == "--port") {
            if (!takeValue("a number"))
                break;
            if (auto port = WholeNumber(value, 0, 65535))
                options.port = static_cast<int>(*port);
            else
                parsed.error = "--port needs a number from 0 to 65535, not \"" + value + "\"";
        } else if (arg == "--data-dir") {
            if (!takeValue("a folder"))
                break;
            // An empty argument can be passed with quotes in a shell, so having a value is not
            // enough.
            if (value.empty())
                parsed.error = "--data-dir needs a folder";
            else
                options.dataDir = value;
        } else if (arg == "--max-body-bytes") {
            if (!takeValue("a number"))
                break;
            // 1ull << 30 is the 1073741824 in the message below; change the two together.
            if (auto bytes = WholeNumber(value, 1024, 1ull << 30))
                options.maxBodyBytes = static_cast<size_t>(*bytes);
            else
                parsed.error = "--max-body-bytes needs a number from 1024 to 1073741824, not \"" +
                               value + "\"";
        } else if (arg == "--fault") {
            // The same forms are listed in kServerUsage; keep both in step with what
            // Fault::FromText takes.
            if (!takeValue("500, drop, delay:MS[:TRICKLE_MS], empty, shape, notjson, truncated, "
                           "huge[:BYTES] or deep[:LEVELS]"))
                break;
            if (auto fault = Fault::FromText(value))
                options.fault = *fault;
            else
                parsed.error = "unknown fault \"" + value + "\"";
        } else if (arg == "--quiet") {
            options.logRequests = false;
        } else if (arg == "-h" || arg == "--help") {
            // Parsing goes on after this, so a later bad argument can leave both help and error
            // set.
            parsed.help = true;
        } else {
            parsed.error = "unknown argument \"" + arg + "\"";
        }
    }
    // After an error the options hold what was read before it, so test error before using them.
    return parsed;
}

}  // namespace tavik::platform_server
