#pragma once
// A hostile JSON text: arrays nested `levels` deep (100,000 levels is 200 KB), the shape
// that exhausts the stack of a recursive copy, write or destruction.

#include <cstddef>
#include <string>

namespace tavik_test {

inline constexpr std::size_t kHostileDepth = 100000;

inline std::string DeepJson(std::size_t levels = kHostileDepth) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// The same depth inside a member of an object: {"key": [[[...]]]}.
inline std::string DeepMember(const std::string& key, std::size_t levels = kHostileDepth) {
    return "{\"" + key + "\": " + DeepJson(levels) + "}";
}

}  // namespace tavik_test
