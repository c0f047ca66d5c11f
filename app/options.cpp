/*
 * Turns the command line and an optional JSON settings file into one set of application options,
 * and makes sure the data folder can be written. Both sources look their names up in one table,
 * whose rows carry the check and the store for each shared setting, so a value meets the same
 * limits whichever way it comes. The command line has to be parsed first: the file then fills only
 * what is still unset. Problems travel as text, where an empty string means success, and parsing
 * stops at the first one.
 */
#include "app/options.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "engine/platform/json_input.h"
#include "engine/util/ascii.h"

namespace app {

using namespace shell;

namespace {

// What is wrong with a server base address, or "" when it is an http or https URL with a
// host (a name, an IPv4 address or a bracketed IPv6 address), an optional port from 1 to
// 65535 and an optional path, and without a user, a query or a fragment (paths are added
// to it).
std::string UrlProblem(std::string_view url) {
    const bool http = url.starts_with("http://"), https = url.starts_with("https://");
    if (!http && !https)
        return "takes an http:// or https:// URL";
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // fall under 0x20 and be refused as a control character.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return "takes a URL without spaces, line breaks or control characters";
    std::string_view rest = url.substr(http ? 7 : 8);
    // The authority ends at the first of these characters, so a colon or an @ further on in the
    // path is not taken for a port or a user name.
    const size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    // substr throws when it starts past the end, so a URL with nothing after its authority needs
    // the separate case.
    const std::string_view after = end == std::string_view::npos ? "" : rest.substr(end);
    if (after.find_first_of("?#") != std::string_view::npos)
        return "takes a base URL without a query (?) or fragment (#)";
    if (authority.find('@') != std::string_view::npos)
        return "takes a URL without a user name";
    std::string_view host = authority, port;
    // Kept apart from the port text so that "host:" (a colon with nothing after it) is refused,
    // while "host" alone passes.
    bool hasPort = false;
    if (authority.starts_with("[")) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return "takes a URL whose IPv6 address ends with ]";
        // The host keeps its brackets. For "[::1]:8080" the closing bracket is at index 4, so the
        // host is "[::1]", the inner part "::1", the tail ":8080" and the port "8080".
        host = authority.substr(0, close + 1);
        const std::string_view inner = host.substr(1, host.size() - 2);
        // A rough check of the characters, not a full parse of the address: at least one colon,
        // and otherwise hex digits, colons and dots. Empty brackets fail because they hold no
        // colon.
        if (inner.find(':') == std::string_view::npos ||
            inner.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos)
            return "takes a URL with a valid IPv6 address in [ ]";
        const std::string_view tail = authority.substr(close + 1);
        if (!tail.empty() && tail.front() != ':')
            return "takes a URL with a port after a colon";
        hasPort = !tail.empty();
        port = hasPort ? tail.substr(1) : tail;
    } else {
        // The first colon splits host from port. With a second one, as in "a:1:2", the port
        // becomes "1:2" and fails the number check below.
        const size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        hasPort = colon != std::string_view::npos;
        if (hasPort)
            port = authority.substr(colon + 1);
        if (host.empty())
            return "takes a URL with a host";
        for (const char c : host) {
            const auto byte = static_cast<unsigned char>(c);
            // Letters, digits, '-', '.', '_' and '~', and the bytes of a name in another
            // script (UTF-8).
            if (!(std::isalnum(byte) || byte >= 0x80 || c == '-' || c == '.' || c == '_' ||
                  c == '~'))
                return "takes a URL with a valid host name";
        }
    }
    if (hasPort) {
        int number = 0;
        // from_chars skips no blanks and takes no plus sign, and it reports a number too large for
        // an int. Comparing the end pointer refuses trailing characters such as "80x", and the
        // range refuses 0 and negative numbers.
        const auto [last, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (port.empty() || error != std::errc() || last != port.data() + port.size() ||
            number < 1 || number > 65535)
            return "takes a URL with a port from 1 to 65535";
    }
    return "";
}

// Each check returns "" for a good value, else what is wrong with it.
std::string CheckServer(const std::string& value) {
    // An empty value is refused here too, since it has no scheme. A stored server address is
    // therefore never empty, which SetText relies on to tell set from unset.
    const std::string problem = UrlProblem(value);
    return problem.empty() ? "" : problem + ", not \"" + value + "\"";
}

// Unlike CheckServer, the message does not repeat the refused value, so an application key does
// not end up in the error output.
std::string CheckText(const std::string& value) {
    if (value.empty() || value.find_first_of("\r\n") != std::string::npos)
        return "takes a text on one line";
    return "";
}

// NaN fails both comparisons and so gets the error text, which is how a value that was not a
// number at all is refused.
std::string CheckSeconds(double seconds) {
    return seconds > 0 && seconds <= 3600 ? "" : "takes a number of seconds above 0, up to 3600";
}

// The range is tested before the cast, because converting a NaN or an oversized double to an
// integer is undefined. The round trip then refuses fractions: 1024.5 becomes 1024, which differs.
std::string CheckBytes(double bytes) {
    return bytes >= 1024 && bytes <= 1073741824.0 &&
                   bytes == static_cast<double>(static_cast<long long>(bytes))
               ? ""
               : "takes a whole number of bytes from 1024 to 1073741824";
}

// Leaves `out` alone unless the whole text is a number.
void ReadNumber(const std::string& text, double& out) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // For "12x" strtod stops at the x, so the caller's value stays. Empty text needs its own test,
    // as there the end pointer also rests on the terminator.
    if (!text.empty() && *end == '\0')
        out = number;
}

// The settings that the command line and the settings file share, by their names in
// each. `set` checks a value and stores it, over a value already held only when
// `replace` is set (the command line, where the last one wins; not the settings file).
struct Setting {
    const char* option;
    const char* key;
    bool isNumber;
    // Gets both forms of the value and uses the one that fits: the text for text settings, the
    // number for those with isNumber set. Returns "" or what is wrong.
    std::string (*set)(AppOptions& options, const std::string& text, double number, bool replace);
};

// The field and its check are template arguments, so each instance is a plain function whose
// address fits the table. An empty field counts as unset.
template <std::string AppOptions::*Field, std::string (*Check)(const std::string&)>
std::string SetText(AppOptions& o, const std::string& text, double, bool replace) {
    // The check runs even when the value will not be stored, so a bad entry in the settings file
    // is reported although the command line has already set that field.
    std::string error = Check(text);
    if (error.empty() && (replace || (o.*Field).empty()))
        o.*Field = text;
    return error;
}

// Here an empty optional means unset. The conversion to T follows the check, so a byte count is
// already whole and in range when it becomes a size_t.
template <typename T, std::optional<T> AppOptions::*Field, std::string (*Check)(double)>
std::string SetNumber(AppOptions& o, const std::string&, double n, bool replace) {
    std::string error = Check(n);
    if (error.empty() && (replace || !(o.*Field)))
        o.*Field = static_cast<T>(n);
    return error;
}

// A row added here is accepted by both ParseOptions and ApplySettingsFile; neither names these
// settings itself.
const Setting kSettings[] = {
    {"--server", "server", false, SetText<&AppOptions::serverUrl, CheckServer>},
    {"--app-id", "app_id", false, SetText<&AppOptions::appId, CheckText>},
    {"--app-key", "app_key", false, SetText<&AppOptions::appKey, CheckText>},
    {"--connect-seconds", "connect_seconds", true,
     SetNumber<double, &AppOptions::connectSeconds, CheckSeconds>},
    {"--stall-seconds", "stall_seconds", true,
     SetNumber<double, &AppOptions::stallSeconds, CheckSeconds>},
    {"--max-reply-bytes", "max_reply_bytes", true,
     SetNumber<size_t, &AppOptions::maxReplyBytes, CheckBytes>},
};

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    for (int i = 1; i < argc && parsed.error.empty(); ++i) {
        std::string_view arg = argv[i];
        std::string value;
        std::string_view name = arg;
        bool inlineValue = false;
        // Only the first equals sign splits, so a value may contain others: "--app-key=a=b" gives
        // the value "a=b".
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = std::string(arg.substr(eq + 1));
            inlineValue = true;
        }
        // Captures the loop index by reference: taking the next argument as the value also moves
        // the loop past it, so it is not read as an option.
        auto takeValue = [&]() -> bool {
            if (inlineValue)
                return true;
            if (i + 1 >= argc) {
                parsed.error = "option " + std::string(name) + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        const Setting* setting = nullptr;
        for (const Setting& s : kSettings)
            if (name == s.option)
                setting = &s;
        if (setting) {
            if (takeValue()) {
                double number = std::nan("");  // fails every check of a number
                if (setting->isNumber)
                    ReadNumber(value, number);
                const std::string error = setting->set(parsed.options, value, number, true);
                if (!error.empty()) {
                    parsed.error = std::string(name) + " " + error;
                    if (setting->isNumber)
                        parsed.error += ", not \"" + value + "\"";
                }
            }
        } else if (name == "--ingame" && !inlineValue) {
            // With a value attached, as in "--ingame=1", this branch is passed over and the
            // argument ends as an unknown option.
            parsed.options.firstScene = kIngameScene;
        } else if (name == "--help" || name == "-h") {
            // Parsing goes on after this, so a later argument can still set an error; main looks
            // at help first and prints the usage.
            parsed.help = true;
        } else if (name == "--data-dir") {
            if (takeValue()) {
                if (value.empty())
                    parsed.error = "--data-dir needs a folder";
                else
                    parsed.options.dataDir = value;
            }
        } else if (name == "--language") {
            if (takeValue()) {
                // In any case: "english", "Myanmar", "MYANMAR".
                const std::string name = engine::AsciiLower(value);
                if (name == "english")
                    parsed.options.language = ELanguage::English;
                else if (name == "myanmar")
                    parsed.options.language = ELanguage::Myanmar;
                else
                    parsed.error = "--language takes english or myanmar, not \"" + value + "\"";
            }
        } else if (name == "--headless") {
            if (takeValue()) {
                char* end = nullptr;
                const double seconds = std::strtod(value.c_str(), &end);
                // Zero is allowed, unlike for the settings in seconds. The range is written as a
                // negated "inside" test so that "nan", which strtod accepts, is refused.
                if (value.empty() || *end != '\0' || !(seconds >= 0 && seconds <= 3600))
                    parsed.error = "--headless takes a number of seconds from 0 to 3600, not \"" +
                                   value + "\"";
                else
                    parsed.headlessSeconds = seconds;
            }
        } else if (name == "--front-end") {
            if (takeValue()) {
                if (value == "console")
                    parsed.frontEnd = FrontEnd::Console;
                else if (value == "window")
                    parsed.frontEnd = FrontEnd::Window;
                else
                    parsed.error = "--front-end takes console or window, not \"" + value + "\"";
            }
        } else if (name == "--assets") {
            if (takeValue())
                parsed.options.assetsDir = value;
        } else {
            parsed.error = "unknown option \"" + std::string(arg) + "\"";
        }
    }
    return parsed;
}

std::string PrepareDataFolder(const std::filesystem::path& folder) {
    const std::string where = "the data folder " + folder.string();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)  // also when it is a file
        return "cannot make " + where + ": " + error.message();
    // Permissions alone do not tell (a read-only file system, another user's folder as
    // root): a file is made and removed.
    std::string probe = (folder / ".tavik-write-test-XXXXXX").string();
    // mkstemp writes the name it chose over the X characters in the buffer, so the string must be
    // writable, and the unlink below uses the real name.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return "cannot write in " + where + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

// Values already in the options win: with --connect-seconds 5 given, a connect_seconds of 10 in
// the file is checked but not stored. A missing file gives an empty result. After an error,
// settings stored from earlier keys remain in the options, so the caller should not go on with
// them; main exits.
SettingsFileResult ApplySettingsFile(const std::filesystem::path& file, AppOptions& options) {
    SettingsFileResult result;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing))
        return result;
    const std::string where = file.string();
    const std::optional<std::string> text = engine::Files::ReadAll(file);
    if (!text) {
        result.error = where + " cannot be read";
        return result;
    }
    std::string problem;
    const nlohmann::json settings = engine::ParseUnorderedJson(*text, where, &problem);
    if (settings.is_discarded() || !settings.is_object()) {
        result.error = where + " " + (settings.is_discarded() ? problem : "is not a JSON object");
        return result;
    }
    for (const auto& [key, value] : settings.items()) {
        const Setting* setting = nullptr;
        for (const Setting& s : kSettings)
            if (key == s.key)
                setting = &s;
        // An unknown key is an error rather than skipped, so a misspelt setting does not go
        // unnoticed.
        if (!setting) {
            result.error = where + ": unknown setting \"" + key + "\"";
            return result;
        }
        std::string error;
        if (setting->isNumber != value.is_number()) {
            error = setting->isNumber ? "takes a number" : "takes a text";
        } else {
            error = setting->set(options, setting->isNumber ? "" : value.get<std::string>(),
                                 setting->isNumber ? value.get<double>() : 0.0, false);
        }
        if (!error.empty()) {
            result.error = where + ": \"" + key + "\" " + error;
            return result;
        }
    }
    if (settings.contains("app_key")) {
        std::error_code error;
        using std::filesystem::perms;
        // Mode 0640 has the group read bit and gives the warning; 0600 has neither bit and does
        // not. If the status cannot be read, nothing is said. The settings are applied in either
        // case.
        const perms mode = std::filesystem::status(file, error).permissions();
        if (!error && (mode & (perms::group_read | perms::others_read)) != perms::none)
            result.warnings.push_back(where +
                                      " holds the application key and can be read by other "
                                      "users; make it readable by its owner only (chmod 600)");
    }
    return result;
}

}  // namespace app
