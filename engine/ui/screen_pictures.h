#pragma once
// Pictures of what the screen shows, at any size: the front end that knows how the UI is
// drawn gives each engine its painter, and whoever wants a picture (the debug screenshot
// key) asks here without knowing which front end runs.

#include <functional>
#include <optional>

#include "engine/platform/png_image.h"

namespace engine {

class Engine;

class ScreenPictures {
  public:
    // Paints the scene as it is now into a picture `width` x `height` pixels; nothing
    // when it cannot.
    using Painter = std::function<std::optional<PngImage>(int width, int height)>;

    explicit ScreenPictures(Engine&) {}

    static void SetPainter(Painter painter);
    // The scene as a picture of that size; nothing without a painter, for a size that
    // is not positive, or when the painter fails.
    static std::optional<PngImage> Take(int width, int height);

  private:
    Painter painter_;
};

}  // namespace engine
