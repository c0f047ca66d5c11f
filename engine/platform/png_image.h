#pragma once
// A picture as 8-bit RGBA pixels, with PNG encoding and decoding. A damaged PNG, or one
// larger than the limits, is refused with an error instead of being read.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PngError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The default bounds a decoded picture at 64 MiB of pixels; a small compressed file can
// claim a huge picture.
struct PngLimits {
    std::uint32_t maxWidth = 4096;
    std::uint32_t maxHeight = 4096;
};

struct PngImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Rows top to bottom, four bytes (R, G, B, A) per pixel: width * height * 4 bytes.
    std::vector<std::uint8_t> pixels;

    // Throws PngError for pixels that do not match the size.
    std::string EncodePng() const;
    // Throws PngError for bytes that are not a whole PNG or a picture over the limits.
    static PngImage Decode(std::string_view bytes, const PngLimits& limits = {});

    bool operator==(const PngImage&) const = default;
};

}  // namespace engine
