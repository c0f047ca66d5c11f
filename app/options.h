#pragma once
// The command line of build/bin/tavik.

#include <string>

#include "app/application.h"

namespace app {

inline constexpr const char* kUsage =
    "usage: tavik [--data-dir DIR] [--language English|Myanmar] [--server URL]\n"
    "             [--assets DIR] [--help]\n"
    "  --data-dir DIR    keep the stored preferences and the log in DIR\n"
    "                    (default: $XDG_DATA_HOME/tavik-lessons)\n"
    "  --language NAME   show the application in English or Myanmar (stored)\n"
    "  --server URL      base of the platform server, http:// or https://\n"
    "  --assets DIR      the folder with the text tables (default: the source tree's)\n"
    "In the application: a number and Enter taps that button, b is back, q quits.\n";

struct ParsedOptions {
    AppOptions options;
    bool help = false;
    std::string error;  // empty when the command line is good
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

}  // namespace app
