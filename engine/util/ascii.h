#pragma once
// ASCII case and white space for keys, names, schemes and typed commands: the letters
// A to Z fold, every other byte (UTF-8 Myanmar text among them) is left as it is.

#include <string>
#include <string_view>

namespace engine {

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string AsciiLower(std::string_view text);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
// Without the white space at its start (TrimStart) or at both ends (Trim).
std::string_view TrimStart(std::string_view text);
std::string_view Trim(std::string_view text);

}  // namespace engine
