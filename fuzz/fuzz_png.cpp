// PNG decoding of any bytes (news pictures and profile pictures come from outside): no
// crash, no sanitizer report, an error for what is not a whole PNG within the limits,
// and a picture it accepts has its pixels and encodes and decodes again to itself.

#include "engine/platform/png_image.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    // Small limits keep every run fast; the decoder's own bound checks are the same.
    const engine::PngLimits limits{512, 512};
    engine::PngImage image;
    try {
        image = engine::PngImage::Decode(tavik_fuzz::Bytes(data, size), limits);
    } catch (const engine::PngError&) {
        return 0;
    }
    tavik_fuzz::Check(image.width > 0 && image.height > 0 && image.width <= limits.maxWidth &&
                          image.height <= limits.maxHeight,
                      "a picture within the limits");
    tavik_fuzz::Check(image.pixels.size() == std::size_t{image.width} * image.height * 4,
                      "four bytes per pixel");
    tavik_fuzz::Check(engine::PngImage::Decode(image.EncodePng(), limits) == image,
                      "the picture encodes and decodes to itself");
    return 0;
}
