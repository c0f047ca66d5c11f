#pragma once
// Base-62 numbers over lower-case letters, upper-case letters and digits; `Decode`
// folds a picture's address into the name of its cache file.

#include <string>
#include <string_view>

namespace Orvanta {

class UrlShortener {
  public:
    static constexpr std::string_view ALPHABET =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr int BASE = 62;

    // The base-62 digits of `num`, most significant first; "" for 0 and below.
    static std::string Encode(int num);
    // value * 62 + index per character (-1 outside the alphabet), 32-bit wrap-around.
    static int Decode(std::string_view str);
};

}  // namespace Orvanta
