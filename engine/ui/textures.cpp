/*
 * Keeps two name tables in the current engine's service and turns a sprite into pixels only when
 * asked. A sprite refers to its texture by name, so it may be defined before the texture exists
 * and follows a later replacement of it. Kept pictures are held by a strong pointer and shown ones
 * by a weak one; a lookup hands out either as a shared pointer.
 */
#include "engine/ui/textures.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

Textures& Textures::current() {
    return Engine::Current().Service<Textures>();
}

void Textures::Keep(const std::string& name, Picture picture) {
    current().textures_[name] = Entry{std::move(picture), {}};
}

void Textures::Show(const std::string& name, const Picture& picture) {
    current().textures_[name] = Entry{nullptr, picture};
}

void Textures::Remove(const std::string& name) {
    current().textures_.erase(name);
}

Textures::Picture Textures::Find(const std::string& name) {
    auto& textures = current().textures_;
    auto it = textures.find(name);
    if (it == textures.end())
        return nullptr;
    if (it->second.kept)
        return it->second.kept;
    // Locking gives the caller a share of ownership, so the picture cannot vanish between the test
    // and its use.
    Picture shown = it->second.shown.lock();
    if (!shown)
        textures.erase(it);  // nothing shows it any more
    return shown;
}

void Textures::DefineSprite(const std::string& name, Sprite sprite) {
    current().sprites_[name] = std::move(sprite);
}

std::optional<Textures::Sprite> Textures::FindSprite(const std::string& name) {
    auto& sprites = current().sprites_;
    auto it = sprites.find(name);
    if (it == sprites.end())
        return std::nullopt;
    return it->second;
}

Textures::Picture Textures::SpritePicture(const std::string& name) {
    const std::optional<Sprite> sprite = FindSprite(name);
    if (!sprite)
        return nullptr;
    Picture texture = Find(sprite->texture);
    if (!texture)
        return nullptr;
    if (sprite->x == 0 && sprite->y == 0 && sprite->width == texture->width &&
        sprite->height == texture->height)
        return texture;
    // The corner is clamped first so that the unsigned subtractions cannot wrap. In a texture 100
    // wide, x 90 and width 30 give 10 columns; x 120 gives none.
    const std::uint32_t x0 = std::min(sprite->x, texture->width);
    const std::uint32_t y0 = std::min(sprite->y, texture->height);
    const std::uint32_t width = std::min(sprite->width, texture->width - x0);
    const std::uint32_t height = std::min(sprite->height, texture->height - y0);
    auto cut = std::make_shared<PngImage>();
    cut->width = width;
    cut->height = height;
    cut->pixels.resize(static_cast<size_t>(width) * height * 4);
    for (std::uint32_t row = 0; row < height; ++row) {
        // Rows lie end to end at 4 bytes a pixel: with a texture 100 wide, x0 10 and y0 2, the
        // first row starts at (200 + 10) * 4 = 840.
        const auto from = texture->pixels.begin() +
                          (static_cast<std::ptrdiff_t>(y0 + row) * texture->width + x0) * 4;
        std::copy(from, from + static_cast<std::ptrdiff_t>(width) * 4,
                  cut->pixels.begin() + static_cast<std::ptrdiff_t>(row) * width * 4);
    }
    return cut;
}

}  // namespace engine
