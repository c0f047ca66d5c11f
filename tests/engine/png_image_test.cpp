/*
 * Encodes small generated pictures to PNG and decodes them again, then checks that damaged bytes,
 * sizes over a limit and pixel buffers of the wrong length all end in a PngError. Gradient
 * supplies the pictures, and the damaged inputs are made by cutting or changing its encoded bytes.
 * That way each bad case starts from data known to decode.
 */
#include "engine/platform/png_image.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using engine::PngError;
using engine::PngImage;

// Makes a picture with four bytes to a pixel, the last being alpha, which falls as x grows so that
// transparency varies too. Values wrap at 256: at x = 7 the first byte is 280 - 256 = 24.
PngImage Gradient(std::uint32_t width, std::uint32_t height) {
    PngImage picture;
    picture.width = width;
    picture.height = height;
    // Sized once and written by index (growing it by inserts makes GCC 12 at -O3 report
    // a false buffer overflow).
    picture.pixels.resize(std::size_t{width} * height * 4);
    std::size_t i = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            picture.pixels[i++] = static_cast<std::uint8_t>(x * 40);
            picture.pixels[i++] = static_cast<std::uint8_t>(y * 60);
            picture.pixels[i++] = static_cast<std::uint8_t>(x + y);
            picture.pixels[i++] = static_cast<std::uint8_t>(255 - x);
        }
    }
    return picture;
}

TEST(PngImage, RoundTripsEveryPixelIncludingTransparency) {
    PngImage picture = Gradient(5, 3);
    std::string png = picture.EncodePng();
    // The signature's first byte is not a letter, so the name starts at index 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(PngImage::Decode(png), picture);
}

TEST(PngImage, RefusesDamagedDataWithAnError) {
    const std::string png = Gradient(16, 16).EncodePng();
    std::string flipped = png;
    flipped[flipped.size() / 2] ^= 0x5a;  // inside the image data: its checksum fails
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a png", "hello, I am text"},
        {"signature only", png.substr(0, 8)},
        {"cut in the header", png.substr(0, 20)},
        {"cut in the data", png.substr(0, png.size() - 20)},
        {"flipped byte", flipped},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(PngImage::Decode(c.bytes), PngError) << c.name;
    }
}

TEST(PngImage, RefusesAPictureOverTheLimitsBeforeReadingItsPixels) {
    std::string png = Gradient(20, 10).EncodePng();
    try {
        PngImage::Decode(png, {16, 16});
        // Reached when Decode does not throw; without it the test would pass with no error at all.
        ADD_FAILURE() << "no error";
    } catch (const PngError& e) {
        EXPECT_EQ(std::string(e.what()), "the PNG is 20 x 10 pixels, over the limit of 16 x 16");
    }
    // The limit itself is allowed: 20 x 10 fits within 20 x 10.
    EXPECT_NO_THROW(PngImage::Decode(png, {20, 10}));

    // A header that claims a huge picture is refused from the header alone.
    std::string huge = png;
    // Index 16 follows the 8-byte signature and the chunk's 4-byte length and 4-byte type. The
    // width goes from 20 to 0x7f000014, or 2,130,706,452.
    huge[16] = 0x7f;  // width, most significant byte
    EXPECT_THROW(PngImage::Decode(huge), PngError);
}

TEST(PngImage, EncodingRefusesPixelsThatDoNotMatchTheSize) {
    PngImage picture = Gradient(2, 2);
    // A 2 x 2 picture needs 16 bytes; this leaves 15.
    picture.pixels.pop_back();
    EXPECT_THROW(picture.EncodePng(), PngError);
    EXPECT_THROW(PngImage{}.EncodePng(), PngError);
}

}  // namespace
