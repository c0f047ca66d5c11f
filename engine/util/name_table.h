#pragma once
// A table of values and their names (languages, screen types, layers, country codes):
// the name of a value and the value of a name, exactly or ignoring ASCII case, from one
// list of rows.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/util/ascii.h"

namespace engine {

template <typename T, std::size_t N>
class NameTable {
  public:
    using Row = std::pair<T, std::string_view>;

    constexpr explicit NameTable(const std::array<Row, N>& rows) : rows_(rows) {}

    // The name of a value; nothing for a value without a row.
    constexpr std::optional<std::string_view> NameOf(T value) const {
        for (const auto& [v, name] : rows_) {
            if (v == value)
                return name;
        }
        return std::nullopt;
    }
    // The name of a value, or its number for a value without a row.
    std::string NameOrNumber(T value) const {
        if (auto name = NameOf(value))
            return std::string(*name);
        return std::to_string(static_cast<long long>(value));
    }
    // The value of a name (exactly as written); nothing for any other text.
    constexpr std::optional<T> ValueOf(std::string_view name) const {
        for (const auto& [value, n] : rows_) {
            if (n == name)
                return value;
        }
        return std::nullopt;
    }
    std::optional<T> ValueIgnoringCase(std::string_view name) const {
        for (const auto& [value, n] : rows_) {
            if (EqualsIgnoringAsciiCase(n, name))
                return value;
        }
        return std::nullopt;
    }

  private:
    std::array<Row, N> rows_;
};

// NameTable's rows written as a braced list: MakeNameTable<MenuType>({{MenuType::X, "X"}, ...}).
template <typename T, std::size_t N>
constexpr NameTable<T, N> MakeNameTable(const std::pair<T, std::string_view> (&rows)[N]) {
    std::array<std::pair<T, std::string_view>, N> all{};
    for (std::size_t i = 0; i < N; ++i)
        all[i] = rows[i];
    return NameTable<T, N>(all);
}

}  // namespace engine
