#pragma once
// The command line of build/bin/tavik, and its settings file in the data folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"

namespace app {

inline constexpr const char* kUsage =
    "usage: tavik [--data-dir DIR] [--language english|myanmar] [--server URL]\n"
    "             [--app-id ID] [--app-key KEY] [--connect-seconds S] [--stall-seconds S]\n"
    "             [--max-reply-bytes N] [--assets DIR] [--headless SECONDS] [--ingame]\n"
    "             [--front-end console|window] [--help]\n"
    "  --data-dir DIR      keep the stored preferences, the log and settings.json in DIR\n"
    "                      (default: $XDG_DATA_HOME/tavik-lessons)\n"
    "  --language NAME     show the application in english or myanmar, in any case\n"
    "                      (stored; a fresh start is in Myanmar)\n"
    "  --server URL        base of the platform server, http:// or https://\n"
    "  --app-id ID         this application's id on that server\n"
    "  --app-key KEY       its key (better kept in settings.json: a command line can be\n"
    "                      seen by other users of the machine)\n"
    "  --connect-seconds S time allowed to connect (default 30)\n"
    "  --stall-seconds S   a transfer ends when no data moves for S seconds (default 30)\n"
    "  --max-reply-bytes N the largest reply accepted (default 16777216)\n"
    "  --assets DIR        the folder with the text tables (default: the source tree's)\n"
    "  --headless SECONDS  run that long on a simulated clock, print the screen, end\n"
    "  --front-end NAME    show the application in the terminal (console, the default)\n"
    "                      or in a window (window; needs a display)\n"
    "  --ingame            start in the in-game scene (the earlier threats exam with its\n"
    "                      head-up display and pause screen) instead of the menus\n"
    "DIR/settings.json may hold the same settings: {\"server\": URL, \"app_id\": ID,\n"
    "\"app_key\": KEY, \"connect_seconds\": S, \"stall_seconds\": S, \"max_reply_bytes\": N};\n"
    "the command line wins over it.\n"
    "In the console: a number and Enter taps that button, b is back, q quits. In the\n"
    "window: click or touch a button to tap it, drag as on a phone, Escape is back.\n";

inline constexpr const char* kSettingsFileName = "settings.json";

enum class FrontEnd { Console, Window };

struct ParsedOptions {
    AppOptions options;
    FrontEnd frontEnd = FrontEnd::Console;
    bool help = false;
    // Seconds to run on the headless driver instead of the console front end.
    std::optional<double> headlessSeconds;
    std::string error;  // empty when the command line is good
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

// Makes the data folder when it is missing and checks that a file can be written in it:
// "" when it can, else a message that names the folder.
std::string PrepareDataFolder(const std::filesystem::path& folder);

struct SettingsFileResult {
    std::string error;                  // empty when the file is good or absent
    std::vector<std::string> warnings;  // for the log
};

// Fills in, from a settings file, what the command line left unset. An absent file
// is no error.
SettingsFileResult ApplySettingsFile(const std::filesystem::path& file, AppOptions& options);

}  // namespace app
