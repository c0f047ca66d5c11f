/*
 * Converts between RGBA pixels and PNG bytes in memory with libpng's simplified API. Both
 * directions check the dimensions first, hold the libpng state in an ImageGuard and turn a libpng
 * failure into a PngError carrying its message.
 */
#include "engine/platform/png_image.h"

#include <png.h>

#include <memory>

namespace engine {
namespace {

// png_image owns libpng's state between begin and finish; free it on every path.
struct ImageGuard {
    png_image image{};
    // libpng refuses an image whose version field is not set, so this precedes any other call.
    ImageGuard() { image.version = PNG_IMAGE_VERSION; }
    ~ImageGuard() { png_image_free(&image); }
};

}  // namespace

std::string PngImage::EncodePng() const {
    if (width == 0 || height == 0)
        throw PngError("a picture of no pixels cannot be encoded");
    // Widened before multiplying: in 32 bits, 65536 x 65536 would wrap to 0.
    if (pixels.size() != static_cast<size_t>(width) * height * 4) {
        throw PngError("the pixels do not match the picture's size");
    }
    ImageGuard guard;
    guard.image.width = width;
    guard.image.height = height;
    guard.image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, this call only works out the size that the second call needs.
    if (!png_image_write_to_memory(&guard.image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
        throw PngError(std::string("PNG encoding failed: ") + guard.image.message);
    }
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&guard.image, out.data(), &size, 0, pixels.data(), 0, nullptr)) {
        throw PngError(std::string("PNG encoding failed: ") + guard.image.message);
    }
    out.resize(size);
    return out;
}

PngImage PngImage::Decode(std::string_view bytes, const PngLimits& limits) {
    if (bytes.empty())
        throw PngError("no PNG data");
    ImageGuard guard;
    if (!png_image_begin_read_from_memory(&guard.image, bytes.data(), bytes.size())) {
        throw PngError(std::string("not a readable PNG: ") + guard.image.message);
    }
    // Only the header has been read so far, so an oversized picture is refused before memory for
    // its pixels is allocated.
    if (guard.image.width == 0 || guard.image.height == 0 || guard.image.width > limits.maxWidth ||
        guard.image.height > limits.maxHeight) {
        throw PngError("the PNG is " + std::to_string(guard.image.width) + " x " +
                       std::to_string(guard.image.height) + " pixels, over the limit of " +
                       std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight));
    }
    guard.image.format = PNG_FORMAT_RGBA;
    PngImage picture;
    picture.width = guard.image.width;
    picture.height = guard.image.height;
    // The size follows from the format, so the format must be set before this; RGBA gives four
    // bytes per pixel.
    picture.pixels.resize(PNG_IMAGE_SIZE(guard.image));
    if (!png_image_finish_read(&guard.image, nullptr, picture.pixels.data(), 0, nullptr)) {
        throw PngError(std::string("damaged PNG: ") + guard.image.message);
    }
    return picture;
}

}  // namespace engine
