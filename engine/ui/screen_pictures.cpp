/*
 * Stores one painter per engine in the current engine's service and runs it on demand; a missing
 * painter or a non-positive size gives nothing without calling it.
 */
#include "engine/ui/screen_pictures.h"

#include "engine/core/engine.h"

namespace engine {

void ScreenPictures::SetPainter(Painter painter) {
    Engine::Current().Service<ScreenPictures>().painter_ = std::move(painter);
}

std::optional<PngImage> ScreenPictures::Take(int width, int height) {
    const Painter& painter = Engine::Current().Service<ScreenPictures>().painter_;
    if (!painter || width <= 0 || height <= 0)
        return std::nullopt;
    return painter(width, height);
}

}  // namespace engine
