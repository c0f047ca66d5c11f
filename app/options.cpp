#include "app/options.h"

#include <string_view>

namespace app {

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
        if (name == "--help" || name == "-h") {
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
        } else if (name == "--server") {
            if (takeValue()) {
                if (!(value.starts_with("http://") || value.starts_with("https://")) ||
                    value.find_first_of(" \t\r\n") != std::string::npos)
                    parsed.error =
                        "--server takes an http:// or https:// URL, not \"" + value + "\"";
                else
                    parsed.options.serverUrl = value;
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

}  // namespace app
