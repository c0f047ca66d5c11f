/*
 * Checks the store of named textures and sprites: which entries own their picture, that each
 * engine starts with an empty store, and how a sprite's pixels are cut from its sheet. Grid writes
 * each pixel's position into its colour, so a pixel in a cut picture tells where in the sheet it
 * came from. The calls are static but act on the live engine's store, so each test makes an Engine
 * first.
 */
#include "engine/ui/textures.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"

using engine::PngImage;
using engine::Textures;

namespace {

// A picture whose every pixel tells where it is: red is x, green is y.
Textures::Picture Grid(std::uint32_t width, std::uint32_t height) {
    auto picture = std::make_shared<PngImage>();
    picture->width = width;
    picture->height = height;
    // Four bytes to a pixel. The cast comes before the multiplication so that the product is not
    // worked out in 32 bits.
    picture->pixels.resize(static_cast<size_t>(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows follow one another without padding: in a grid 8 wide, pixel (2, 1) starts at
            // byte (1 * 8 + 2) * 4 = 40.
            std::uint8_t* pixel = &picture->pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Only the low byte is kept, so positions are unique up to 255; the grids here are at
            // most 8 wide.
            pixel[0] = static_cast<std::uint8_t>(x);
            pixel[1] = static_cast<std::uint8_t>(y);
            pixel[3] = 255;
        }
    return picture;
}

TEST(Textures, AKeptTextureStaysAndAShownOneGoesWithTheLastThatShowsIt) {
    engine::Engine engine;
    Textures::Keep("sheet", Grid(4, 4));
    EXPECT_NE(Textures::Find("sheet"), nullptr);

    auto shown = Grid(2, 2);
    Textures::Show("http://news/1.png", shown);
    EXPECT_EQ(Textures::Find("http://news/1.png"), shown);
    // This was the last owner. Show does not keep the picture alive, unlike Keep above, whose
    // picture had no owner outside the store.
    shown.reset();
    EXPECT_EQ(Textures::Find("http://news/1.png"), nullptr);

    Textures::Remove("sheet");
    EXPECT_EQ(Textures::Find("sheet"), nullptr);
}

TEST(Textures, EachEngineHoldsItsOwn) {
    {
        engine::Engine first;
        Textures::Keep("sheet", Grid(4, 4));
        Textures::DefineSprite("icon", {"sheet", 0, 0, 2, 2});
    }
    engine::Engine second;
    EXPECT_EQ(Textures::Find("sheet"), nullptr);
    EXPECT_FALSE(Textures::FindSprite("icon"));
}

TEST(Textures, ASpritesPixelsAreItsRectangleCutToItsTexture) {
    engine::Engine engine;
    const auto sheet = Grid(8, 6);
    Textures::Keep("sheet", sheet);
    struct Case {
        const char* name;
        Textures::Sprite sprite;
        std::uint32_t width, height, firstX, firstY;
    };
    // The second case starts at (6, 4) and asks for 5 by 5 of an 8 by 6 sheet, so 8 - 6 = 2
    // columns and 6 - 4 = 2 rows are left.
    const Case cases[] = {
        {"inside", {"sheet", 2, 1, 3, 2}, 3, 2, 2, 1},
        {"past the right and bottom edges", {"sheet", 6, 4, 5, 5}, 2, 2, 6, 4},
        {"all of it", {"sheet", 0, 0, 8, 6}, 8, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Textures::DefineSprite(c.name, c.sprite);
        const Textures::Picture picture = Textures::SpritePicture(c.name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, c.width);
        EXPECT_EQ(picture->height, c.height);
        ASSERT_EQ(picture->pixels.size(), size_t{c.width} * c.height * 4);
        EXPECT_EQ(picture->pixels[0], c.firstX);
        EXPECT_EQ(picture->pixels[1], c.firstY);
        // The last pixel of the first row is the sprite's right edge.
        EXPECT_EQ(picture->pixels[(c.width - 1) * 4], c.firstX + c.width - 1);
    }
    // A sprite that spans its texture is the texture itself, not a copy.
    EXPECT_EQ(Textures::SpritePicture("all of it"), sheet);

    Textures::DefineSprite("orphan", {"no such sheet", 0, 0, 1, 1});
    // A sprite can be defined before its sheet exists; the lack shows only here, as null, just
    // like an unknown name.
    EXPECT_EQ(Textures::SpritePicture("orphan"), nullptr);
    EXPECT_EQ(Textures::SpritePicture("unknown"), nullptr);
}

}  // namespace
