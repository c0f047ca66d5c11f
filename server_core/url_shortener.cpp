/*
 * Turns positive numbers into base-62 text by repeated division, and text into a number by a
 * left-to-right fold.
 */
#include "server_core/url_shortener.h"

#include <algorithm>
#include <cstdint>

namespace Orvanta {

std::string UrlShortener::Encode(int num) {
    std::string digits;
    while (num > 0) {
        // The lowest digit comes first: 125 appends "b" (125 % 62 = 1), then "c" (2), and the
        // reversal gives "cb".
        digits += ALPHABET[static_cast<size_t>(num % BASE)];
        num /= BASE;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

int UrlShortener::Decode(std::string_view str) {
    uint32_t value = 0;  // unsigned arithmetic wraps like the 32-bit signed fold
    for (char c : str) {
        const size_t index = ALPHABET.find(c);
        const int32_t digit = index == std::string_view::npos ? -1 : static_cast<int32_t>(index);
        // "a" counts as 0, so "ab" and "b" both give 1.
        value = value * static_cast<uint32_t>(BASE) + static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(value);
}

}  // namespace Orvanta
