#pragma once
// A test fixture piece: compares a window's picture with its stored reference within
// a tolerance. Every picture taken is kept in the build folder (NAME.png), with a
// difference picture (NAME-difference.png) when it does not match. With
// TAVIK_UPDATE_REFERENCES=1 in the environment the references are written instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/files.h"
#include "engine/platform/png_image.h"

namespace tavik_test {

// A pixel differs when a channel is off by more than this; a picture matches while at
// most kMaxDifferentShare of its pixels differ (font rasterisers round edges
// differently from one FreeType build to the next).
inline constexpr int kChannelTolerance = 40;
inline constexpr double kMaxDifferentShare = 0.005;

inline std::filesystem::path ScreenshotFolder() {
    return TAVIK_SCREENSHOT_DIR;
}

inline bool WritePng(const std::filesystem::path& file, const engine::PngImage& image) {
    std::filesystem::create_directories(file.parent_path());
    return engine::Files::WriteAll(file, image.EncodePng());
}

inline ::testing::AssertionResult LooksLikeReference(const std::string& name,
                                                     const engine::PngImage& picture) {
    const std::filesystem::path taken = ScreenshotFolder() / (name + ".png");
    const std::filesystem::path reference =
        std::filesystem::path(TAVIK_REFERENCE_DIR) / (name + ".png");
    WritePng(taken, picture);
    if (const char* update = std::getenv("TAVIK_UPDATE_REFERENCES"); update && *update == '1') {
        WritePng(reference, picture);
        return ::testing::AssertionSuccess() << "reference written: " << reference;
    }
    const auto bytes = engine::Files::ReadAll(reference);
    if (!bytes)
        return ::testing::AssertionFailure() << "no reference " << reference << " (the picture is "
                                             << taken << "; TAVIK_UPDATE_REFERENCES=1 writes it)";
    const engine::PngImage expected = engine::PngImage::Decode(*bytes);
    if (expected.width != picture.width || expected.height != picture.height)
        return ::testing::AssertionFailure()
               << name << " is " << picture.width << "x" << picture.height << ", its reference "
               << expected.width << "x" << expected.height;
    engine::PngImage difference = picture;
    size_t different = 0;
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst =
                std::max(worst, std::abs(int(picture.pixels[i + c]) - int(expected.pixels[i + c])));
        // The difference picture: the reference dimmed, differing pixels in red.
        for (size_t c = 0; c < 3; ++c)
            difference.pixels[i + c] = static_cast<std::uint8_t>(expected.pixels[i + c] / 4);
        if (worst > kChannelTolerance) {
            ++different;
            difference.pixels[i] = 255;
        }
        difference.pixels[i + 3] = 255;
    }
    const double share = double(different) / (picture.width * double(picture.height));
    if (share <= kMaxDifferentShare)
        return ::testing::AssertionSuccess();
    const std::filesystem::path diff = ScreenshotFolder() / (name + "-difference.png");
    WritePng(diff, difference);
    return ::testing::AssertionFailure()
           << name << ": " << different << " pixels differ from " << reference << " ("
           << share * 100 << "% > " << kMaxDifferentShare * 100 << "%); see " << taken << " and "
           << diff;
}

}  // namespace tavik_test
