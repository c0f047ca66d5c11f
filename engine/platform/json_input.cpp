#include "engine/platform/json_input.h"

#include "engine/core/log.h"

namespace engine {

namespace {

// Where the string that opens with the quote at `start` ends: the index of its closing
// quote, or the end of the text when it is not closed.
std::size_t EndOfString(std::string_view text, std::size_t start) {
    for (std::size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;  // the escaped character, a quote included, is part of the string
        else if (text[i] == '"')
            return i;
    }
    return text.size();
}

}  // namespace

bool JsonDepthWithin(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case '"':
                i = EndOfString(text, i);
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

bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether `token` is one JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsNumberToken(std::string_view token) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            ++i;
        return i > start;
    };
    if (i < token.size() && token[i] == '-')
        ++i;
    if (i < token.size() && token[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < token.size() && token[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == token.size();
}

// Whether the document model refuses the number `token` for its size. Without an exponent
// a number needs 309 digits to go beyond a double, so shorter ones are not tried.
bool IsHugeNumber(std::string_view token) {
    if (token.find_first_of("eE") == std::string_view::npos && token.size() < 309)
        return false;
    if (!IsNumberToken(token))
        return false;
    try {
        [[maybe_unused]] const auto number = nlohmann::json::parse(token);
        return false;
    } catch (const nlohmann::json::out_of_range&) {
        return true;  // "number overflow"
    } catch (const nlohmann::json::exception&) {
        return false;  // not a number: the text stays as damaged as it is
    }
}

// `text` with each number outside strings that is too large written as null; nothing
// when it holds none.
std::optional<std::string> WithHugeNumbersAsNull(std::string_view text) {
    std::string mended;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = EndOfString(text, i);
            continue;
        }
        if (c != '-' && (c < '0' || c > '9'))
            continue;  // a number starts with a sign or a digit
        std::size_t end = i;
        while (end < text.size() && IsNumberCharacter(text[end]))
            ++end;
        if (IsHugeNumber(text.substr(i, end - i))) {
            mended.append(text.substr(copied, i - copied));
            mended.append("null");
            copied = end;
        }
        i = end - 1;
    }
    if (copied == 0)
        return std::nullopt;
    mended.append(text.substr(copied));
    return mended;
}

template <typename Json>
Json Parse(std::string_view text, std::string_view what, std::string* error,
           bool hugeNumbersAsNull = false) {
    if (!JsonDepthWithin(text)) {
        const std::string why =
            "is nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
        Log::Warning("refused " + std::string(what) + ": its JSON " + why);
        if (error)
            *error = why;
        return Json(Json::value_t::discarded);
    }
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() && hugeNumbersAsNull) {
        if (const auto mended = WithHugeNumbersAsNull(text))
            parsed = Json::parse(*mended, nullptr, false);
    }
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

nlohmann::ordered_json ParseJsonHugeNumbersAsNull(std::string_view text, std::string_view what,
                                                  std::string* error) {
    return Parse<nlohmann::ordered_json>(text, what, error, true);
}

}  // namespace engine
