#include "engine/platform/json_input.h"

#include "engine/core/log.h"

namespace engine {

bool JsonDepthWithin(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character, a quote included, is part of the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > limit)
                    return false;
                break;
            case ']':
            case '}':
                if (depth > 0)
                    --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

namespace {

template <typename Json>
Json Parse(std::string_view text, std::string_view what, std::string* error) {
    if (!JsonDepthWithin(text)) {
        const std::string why =
            "is nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
        Log::Warning("refused " + std::string(what) + ": its JSON " + why);
        if (error)
            *error = why;
        return Json(Json::value_t::discarded);
    }
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() && error)
        *error = "is not valid JSON";
    return parsed;
}

}  // namespace

nlohmann::ordered_json ParseJson(std::string_view text, std::string_view what, std::string* error) {
    return Parse<nlohmann::ordered_json>(text, what, error);
}

nlohmann::json ParseUnorderedJson(std::string_view text, std::string_view what,
                                  std::string* error) {
    return Parse<nlohmann::json>(text, what, error);
}

}  // namespace engine
