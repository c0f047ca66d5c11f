#include "app/options.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/json_input.h"

namespace app {

namespace {

// Each check returns "" for a good value, else what is wrong with it.
std::string CheckServer(const std::string& value) {
    if (!(value.starts_with("http://") || value.starts_with("https://")) ||
        value.find_first_of(" \t\r\n") != std::string::npos)
        return "takes an http:// or https:// URL, not \"" + value + "\"";
    return "";
}

std::string CheckText(const std::string& value) {
    if (value.empty() || value.find_first_of("\r\n") != std::string::npos)
        return "takes a text on one line";
    return "";
}

std::string CheckSeconds(double seconds) {
    return seconds > 0 && seconds <= 3600 ? "" : "takes a number of seconds above 0, up to 3600";
}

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
    std::string (*set)(AppOptions& options, const std::string& text, double number, bool replace);
};

template <std::string AppOptions::*Field, std::string (*Check)(const std::string&)>
std::string SetText(AppOptions& o, const std::string& text, double, bool replace) {
    std::string error = Check(text);
    if (error.empty() && (replace || (o.*Field).empty()))
        o.*Field = text;
    return error;
}

template <typename T, std::optional<T> AppOptions::*Field, std::string (*Check)(double)>
std::string SetNumber(AppOptions& o, const std::string&, double n, bool replace) {
    std::string error = Check(n);
    if (error.empty() && (replace || !(o.*Field)))
        o.*Field = static_cast<T>(n);
    return error;
}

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
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = std::string(arg.substr(eq + 1));
            inlineValue = true;
        }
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
            parsed.options.firstScene = kIngameScene;
        } else if (name == "--help" || name == "-h") {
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
                if (value == "English")
                    parsed.options.language = ELanguage::English;
                else if (value == "Myanmar")
                    parsed.options.language = ELanguage::Myanmar;
                else
                    parsed.error = "--language takes English or Myanmar, not \"" + value + "\"";
            }
        } else if (name == "--headless") {
            if (takeValue()) {
                char* end = nullptr;
                const double seconds = std::strtod(value.c_str(), &end);
                if (value.empty() || *end != '\0' || !(seconds >= 0 && seconds <= 3600))
                    parsed.error = "--headless takes a number of seconds from 0 to 3600, not \"" +
                                   value + "\"";
                else
                    parsed.headlessSeconds = seconds;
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
        const perms mode = std::filesystem::status(file, error).permissions();
        if (!error && (mode & (perms::group_read | perms::others_read)) != perms::none)
            result.warnings.push_back(where +
                                      " holds the application key and can be read by other "
                                      "users; make it readable by its owner only (chmod 600)");
    }
    return result;
}

}  // namespace app
