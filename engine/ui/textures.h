#pragma once
// The pictures the UI draws, by name: textures (RGBA pictures, such as a downloaded news
// picture or a sprite sheet) and sprites (a named rectangle of a texture). A raw image
// names a texture and an image names a sprite; a front end draws the picture it finds
// here and its placeholder for a name it does not. Each engine holds its own.
//
// A texture is either kept (the store holds it until it is removed: pictures loaded
// from the assets) or shown (the store only refers to it, and it goes once nothing that
// shows it holds it any more: a downloaded picture lives as long as its image does).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/png_image.h"

namespace engine {

class Engine;

class Textures {
  public:
    using Picture = std::shared_ptr<const PngImage>;

    // A rectangle of a texture in pixels, x to the right and y down from its top-left.
    struct Sprite {
        std::string texture;
        std::uint32_t x = 0, y = 0, width = 0, height = 0;
    };

    explicit Textures(Engine&) {}

    static void Keep(const std::string& name, Picture picture);
    static void Show(const std::string& name, const Picture& picture);
    static void Remove(const std::string& name);
    // The texture of that name, or null.
    static Picture Find(const std::string& name);

    // A sprite of a texture; a sprite defined again replaces the earlier one.
    static void DefineSprite(const std::string& name, Sprite sprite);
    static std::optional<Sprite> FindSprite(const std::string& name);
    // The pixels of a sprite: its texture's own picture when the sprite spans all of
    // it, else a new picture of the sprite's rectangle (cut to the texture); null for an
    // unknown sprite or one whose texture is not there.
    static Picture SpritePicture(const std::string& name);

  private:
    static Textures& current();
    struct Entry {
        Picture kept;
        std::weak_ptr<const PngImage> shown;
    };
    std::map<std::string, Entry> textures_;
    std::map<std::string, Sprite> sprites_;
};

}  // namespace engine
