#pragma once
// Reading JSON that comes from outside the program (server replies, request bodies,
// stored files and texts, asset tables): a parse that refuses text nested too deep for
// the document model to copy, write or free safely, and number conversions that check
// the range against the number's own kind before converting.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Arrays and objects nested deeper than this are refused. The document model copies,
// writes and compares recursively, one stack frame per level, so a 200 KB text of
// brackets would exhaust the stack; nothing real comes near this depth.
inline constexpr std::size_t kJsonDepthLimit = 256;

// True when no array or object in `text` lies deeper than `limit` levels. Brackets
// inside strings do not count; the text need not be valid JSON.
bool JsonDepthWithin(std::string_view text, std::size_t limit = kJsonDepthLimit);

// `text` parsed as one JSON value, or a discarded value (`is_discarded()`) when it is
// not JSON or is nested deeper than kJsonDepthLimit. A refusal for depth is logged as a
// warning naming `what` ("the news reply"); `error`, when given, says why it failed.
nlohmann::ordered_json ParseJson(std::string_view text, std::string_view what,
                                 std::string* error = nullptr);
// The same for the unordered document model.
nlohmann::json ParseUnorderedJson(std::string_view text, std::string_view what,
                                  std::string* error = nullptr);
// The same as ParseJson, except that a number too large for the document model (1e999,
// -1e400), for which the plain parse refuses the whole text, reads as null: a caller that
// checks each value loses that value only. For stored files, whose other values count.
nlohmann::ordered_json ParseJsonHugeNumbersAsNull(std::string_view text, std::string_view what,
                                                  std::string* error = nullptr);

// The value as an integer of type T when it is a JSON integer (signed or unsigned) that
// T holds exactly; nothing for a float, a value out of T's range or a non-number.
template <std::integral T, typename Json>
std::optional<T> JsonInteger(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.template get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.template get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (n < 0 || static_cast<std::uint64_t>(n) > std::numeric_limits<T>::max())
                return std::nullopt;
        } else {
            if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
                return std::nullopt;
        }
        return static_cast<T>(n);
    }
    return std::nullopt;
}

// The value as a finite number of type T (float or double) when it is a JSON number
// that T can hold (integers included, rounded to the nearest); nothing otherwise.
template <std::floating_point T, typename Json>
std::optional<T> JsonReal(const Json& value) {
    if (!value.is_number())
        return std::nullopt;
    const double n =
        value.is_number_unsigned()  ? static_cast<double>(value.template get<std::uint64_t>())
        : value.is_number_integer() ? static_cast<double>(value.template get<std::int64_t>())
                                    : value.template get<double>();
    if (!(n >= -static_cast<double>(std::numeric_limits<T>::max()) &&
          n <= static_cast<double>(std::numeric_limits<T>::max())))
        return std::nullopt;
    return static_cast<T>(n);
}

}  // namespace engine
