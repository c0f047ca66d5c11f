#pragma once
// The command line of tavik-platform-server, read into its options, with a clear
// message for a value that cannot be used.

#include <string>

#include "tools/platform_server/platform_server.h"

namespace tavik::platform_server {

inline constexpr const char* kServerUsage =
    "usage: tavik-platform-server [--port N] [--data-dir DIR] [--max-body-bytes N]\n"
    "                             [--fault 500|drop|delay:MS[:TRICKLE_MS]|empty|shape|notjson|\n"
    "                                      truncated|huge[:BYTES]|deep[:LEVELS]]\n"
    "                             [--quiet]\n";

// The bounds the server holds its connections and requests to, for --help.
std::string ServerLimitsText();

struct ServerCommandLine {
    ServerOptions options;
    bool help = false;
    std::string error;  // empty when the command line is good
};

ServerCommandLine ParseServerCommandLine(int argc, const char* const* argv);

}  // namespace tavik::platform_server
