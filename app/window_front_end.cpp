/*
 * Shows the engine's scene in an SDL2 window and passes the window's mouse, touch and back key on
 * to the engine's input. Run turns the frame loop: it takes events, ticks the engine, paints, then
 * sleeps in the event queue until the next frame. Paint reads the scene into a Drawing and
 * compares it with the last one painted, so a still scene costs no repaint. Canvas rectangles have
 * y upwards and window pixels have y downwards; the scale and offsets that Layout computes join
 * the two, so it must run before any conversion. The same painting code also draws into a memory
 * surface, with a renderer but no window.
 */
#include "app/window_front_end.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

#include "app/scene_drawing.h"
#include "app/sound_device.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/ui/input.h"
#include "engine/ui/screen_pictures.h"
#include "engine/ui/textures.h"
#include "engine/ui/ui_canvas.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Both paths are relative to the assets folder. FindFonts keeps their order, so index 0 is the
// Latin font and 1 the Myanmar one wherever a font is chosen by number.
constexpr const char* kLatinFont = "fonts/NotoSans-Regular.ttf";
constexpr const char* kMyanmarFont = "fonts/TavikMyanmar-Regular.ttf";
// Text textures and sprite pictures not used for this many paintings are let go.
constexpr uint64_t kKeepUnused = 120;
// Placeholders of pictures at least this tall (canvas units) show the sprite's name.
constexpr float kCaptionedHeight = 150;
// A text taller than its rect is drawn smaller, down to this share of its size.
constexpr float kSmallestFit = 0.6f;
// The mouse is finger 0; touches of a touch screen follow from 1.
constexpr int kMouseFinger = 0;
// A video without its file shows a card with a progress bar: its bar moves this often
// a second, not with every frame (a repaint of the whole window costs far more than the
// bar is worth).
constexpr double kCardRate = 2;
// The progress bar along the foot of a decoded video, in canvas units.
constexpr float kVideoBarHeight = 10;

// How a sprite is drawn until the assets hold its picture: a flat colour for its kind,
// tinted by the image's colour, and for controls and windows a lighter frame. Pictures
// (mines, signs, people) show as a framed placeholder with the sprite's name.
struct SpriteLook {
    const char* sprite;
    SDL_Color base;
    bool framed;
};
// The image's colour is multiplied into the base: a white base shows that colour unchanged, and a
// black one stays black whatever the tint. LookOf compares whole names, so each entry must match
// its sprite's name exactly.
constexpr SpriteLook kSpriteLooks[] = {
    {"screen_background", {26, 40, 60, 255}, false},
    {"game_background", {30, 52, 38, 255}, false},
    {"box_backdrop", {255, 255, 255, 255}, false},
    {"box_window", {48, 66, 92, 255}, true},
    {"button", {36, 104, 168, 255}, true},
    {"toggle", {52, 72, 96, 255}, true},
    {"check", {80, 190, 90, 255}, false},
    {"black", {0, 0, 0, 255}, false},
    {"toast", {40, 40, 40, 255}, true},
    {"seek_bar", {110, 110, 110, 255}, false},
    {"health_bar", {200, 50, 50, 255}, false},
    {"intro_field", {255, 255, 255, 255}, false},
    {"intro_next_background", {255, 255, 255, 255}, false},
    {"glow", {255, 230, 110, 255}, false},
    {"glow_danger", {235, 70, 50, 255}, false},
    {"glow_safe", {80, 200, 100, 255}, false},
    {"pause", {230, 230, 230, 255}, false},
    {"video_top", {20, 28, 40, 255}, false},
    {"news_row", {44, 60, 84, 255}, true},
    {"item_frame", {60, 78, 100, 255}, true},
    {"score_frame", {60, 78, 100, 255}, true},
    {"mine_list", {38, 54, 76, 255}, true},
    {"more_item", {60, 78, 100, 255}, true},
};
// For a sprite that has a name but neither a picture nor an entry above; a box with an empty
// sprite name is plain white instead.
constexpr SDL_Color kPictureLook{140, 122, 96, 255};

// How two drawings differ: not at all, only in how far the videos have played (their
// pictures the same), or in more.
enum class Difference { None, Progress, More };
// `card` is set when a video without a picture (a card) is among the moved ones.
Difference Compare(const Drawing& a, const Drawing& b, bool* card) {
    // Items are compared index by index, so one item added, removed or moved in the order counts
    // as More.
    if (a.size() != b.size())
        return Difference::More;
    Difference found = Difference::None;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        // A copy of the old item given the new position: if it now equals the new item, the
        // position was all that differed.
        DrawItem moved = a[i];
        moved.position = b[i].position;
        if (a[i].kind != DrawItem::Kind::Video || !(moved == b[i]))
            return Difference::More;
        // The loop goes on after a moved video, since a later item may still differ in more.
        found = Difference::Progress;
        *card = *card || !a[i].picture;
    }
    return found;
}

// Null for a name without an entry, the empty name included; PaintBox then picks the fallback
// colour.
const SpriteLook* LookOf(const std::string& sprite) {
    for (const SpriteLook& look : kSpriteLooks)
        if (sprite == look.sprite)
            return &look;
    return nullptr;
}

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

// Holds the state behind the window and does the painting. PaintOffscreen makes one with a
// renderer but a null window, so whatever PaintItems calls must ask the renderer for sizes and
// never the window.
struct WindowFrontEnd::Impl {
    engine::Engine& engine;
    WindowOptions options;
    // Each is set once its library has started, so the destructor ends just those, also after an
    // Open that failed halfway.
    bool sdlStarted = false, ttfStarted = false, imageStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string fontFiles[2];                        // Latin, Myanmar
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (which, pixel size)

    // Owns its texture. `used` is the paintCount of the last painting that asked for it, by which
    // DropUnused tells its age.
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t used = 0;
        // For a picture of the engine's textures: the one the texture was made from.
        bool fromEngine = false;
        // Weak, so that the cache does not keep the engine's picture alive; once it expires,
        // DropUnused lets the texture go.
        std::weak_ptr<const engine::PngImage> source;
    };
    // Texts by (font, pixel size, wrap width, text); pictures by sprite or texture name
    // (null when neither the engine's textures nor the assets have one).
    std::map<std::tuple<int, int, int, std::string>, CachedTexture> texts;
    // Entries made from asset files stay until the end, the null ones too, so a missing file is
    // looked for once per name.
    std::map<std::string, CachedTexture> pictures;

    // The drawing the window shows now: Paint measures differences against it and Capture paints
    // it again.
    Drawing painted;
    Clock::time_point paintedAt;
    // Set by window events and size changes, cleared by Paint; true at first so that the first
    // Paint does not skip.
    bool needsPaint = true;
    // Its device thread reads the engine's mixer, which is why the destructor ends it before
    // anything else.
    std::unique_ptr<SoundDevice> sound;
    // The texture of the decoded video's pictures (YUV 4:2:0, drawn by the renderer)
    // and the picture last put in it.
    SDL_Texture* videoTexture = nullptr;
    int videoWidth = 0, videoHeight = 0;
    // Holding the frame, not just its address, means that a new frame cannot take the same address
    // and pass for the one already uploaded.
    std::shared_ptr<const engine::VideoFrame> uploaded;
    bool closed = false;
    uint64_t paintCount = 0;
    // The finger ids of the touch screen's fingers that are down.
    std::map<SDL_FingerID, int> fingers;
    // True between a left press and its release; moves and releases without a press seen here do
    // not reach the engine.
    bool mouseDown = false;

    // Where the canvas lies in the window's drawing pixels.
    float scale = 1, offsetX = 0, offsetY = 0;
    // The size at the last Layout, in drawing pixels. Paint compares it with the renderer's
    // present size to notice a resize.
    int outputWidth = 0, outputHeight = 0;

    Impl(engine::Engine& e, WindowOptions o) : engine(e), options(std::move(o)) {}
    ~Impl();

    // Finds the two font files in the assets; false with the reason when one is missing.
    bool FindFonts(std::string* why);
    void Layout();
    SDL_FRect ToWindow(const engine::Rect& canvas) const;
    engine::Vector2 WindowToScreen(float x, float y) const;
    void Handle(const SDL_Event& event);
    void PaintItems(const Drawing& drawing);
    void PaintBox(const DrawItem& item);
    void PaintText(const std::string& text, bool myanmar, float fontSize, engine::Rect rect,
                   engine::Color color, float wrapUnits);
    void PaintVideo(const DrawItem& item);
    void PaintPicture(const DrawItem& item);
    void PaintProgress(const engine::Rect& bar, float position, float alpha);
    void SetClip(const DrawItem& item);
    TTF_Font* Font(int which, int pixels);
    SDL_Texture* Picture(const std::string& sprite);
    // A texture of the renderer with the picture's pixels; null for an empty picture.
    SDL_Texture* TextureOf(const engine::PngImage& picture);
    void DropUnused();
};

// The order matters: sound first, as its thread uses the engine, then textures before their
// renderer, the renderer before its window, and fonts before TTF_Quit. Null handles and libraries
// that never started are skipped, so it also serves a half-opened window and the offscreen
// painter.
WindowFrontEnd::Impl::~Impl() {
    sound.reset();
    if (videoTexture)
        SDL_DestroyTexture(videoTexture);
    for (auto& [key, cached] : texts)
        SDL_DestroyTexture(cached.texture);
    for (auto& [key, cached] : pictures)
        if (cached.texture)
            SDL_DestroyTexture(cached.texture);
    for (auto& [key, font] : fonts)
        TTF_CloseFont(font);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    if (imageStarted)
        IMG_Quit();
    if (ttfStarted)
        TTF_Quit();
    if (sdlStarted)
        SDL_Quit();
}

bool WindowFrontEnd::Impl::FindFonts(std::string* why) {
    const char* fontNames[] = {kLatinFont, kMyanmarFont};
    for (int i = 0; i < 2; ++i) {
        const auto file = options.assets / fontNames[i];
        // With an error code, exists() does not throw: a path that cannot be examined counts as
        // missing.
        std::error_code missing;
        if (!std::filesystem::exists(file, missing)) {
            *why = "the font " + file.string() + " is missing";
            return false;
        }
        fontFiles[i] = file.string();
    }
    return true;
}

// Fits the whole canvas into the output with its shape kept and centres it. A canvas of 1000 by
// 500 in an output of 1200 by 800 gets scale min(1.2, 1.6) = 1.2, so it is 600 pixels high with
// offsetY 100, a border above and below.
void WindowFrontEnd::Impl::Layout() {
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const engine::Rect canvas = engine::Canvas::RootFrame().local;
    scale = std::min(outputWidth / canvas.width, outputHeight / canvas.height);
    offsetX = (outputWidth - canvas.width * scale) / 2;
    offsetY = (outputHeight - canvas.height * scale) / 2;
}

// Turns y over as well as scaling: a rect's top edge in the canvas, y + height, becomes the y of
// the window rect. With canvas height 500, scale 1.2 and offsetY 100, a rect at y 0 of height 50
// covers pixels 640 to 700, the foot of the canvas.
SDL_FRect WindowFrontEnd::Impl::ToWindow(const engine::Rect& r) const {
    const float canvasHeight = engine::Canvas::RootFrame().local.height;
    return {offsetX + r.x * scale, offsetY + (canvasHeight - r.y - r.height) * scale,
            r.width * scale, r.height * scale};
}

// The way back from ToWindow, then on to the engine's screen pixels. It divides by the scale, so
// Layout must have run. A point in the borders gives canvas coordinates outside the canvas;
// nothing clamps them here.
engine::Vector2 WindowFrontEnd::Impl::WindowToScreen(float x, float y) const {
    // Window points to drawing pixels (they differ on a high-density display).
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // With a window 800 points wide and an output of 1600 pixels, x = 400 becomes pixel 800. The
    // max guards against dividing by a zero size.
    const float px = x * outputWidth / std::max(windowWidth, 1);
    const float py = y * outputHeight / std::max(windowHeight, 1);
    const float canvasHeight = engine::Canvas::RootFrame().local.height;
    const engine::Vector2 canvas{(px - offsetX) / scale, canvasHeight - (py - offsetY) / scale};
    return engine::Canvas::CanvasToScreen(canvas);
}

// Turns one SDL event into engine input or into a flag. It neither paints nor ticks, so the engine
// acts on the input in its next tick, and HandleEvents sees `closed` after the call.
void WindowFrontEnd::Impl::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                closed = true;
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                     event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                     event.window.event == SDL_WINDOWEVENT_RESTORED)
                needsPaint = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events with this id. Taking them here would press
            // twice for one touch, as the finger events below already carry it.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mouseDown = true;
                engine::Input::TouchBegin(kMouseFinger,
                                          WindowToScreen(static_cast<float>(event.button.x),
                                                         static_cast<float>(event.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown)
                engine::Input::TouchMove(kMouseFinger,
                                         WindowToScreen(static_cast<float>(event.motion.x),
                                                        static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                mouseDown) {
                mouseDown = false;
                // TouchEnd takes no position, so the place of the release goes ahead as a last
                // move.
                engine::Input::TouchMove(kMouseFinger,
                                         WindowToScreen(static_cast<float>(event.button.x),
                                                        static_cast<float>(event.button.y)));
                engine::Input::TouchEnd(kMouseFinger);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int windowWidth = 1, windowHeight = 1;
            SDL_GetWindowSize(window, &windowWidth, &windowHeight);
            // SDL gives finger positions as shares of the window, 0 to 1, while WindowToScreen
            // expects window points.
            const engine::Vector2 at =
                WindowToScreen(event.tfinger.x * windowWidth, event.tfinger.y * windowHeight);
            auto found = fingers.find(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // A second down for a finger that is already down is ignored, so its id stays the
                // same until it lifts.
                if (found != fingers.end())
                    break;
                // Finds the lowest free id above the mouse's: with 1 and 3 in use the new finger
                // gets 2. Leaving by break skips the ++id, so `id` is still the free one.
                int id = kMouseFinger + 1;
                for (bool taken = true; taken; ++id) {
                    taken = false;
                    for (const auto& [sdlId, used] : fingers)
                        taken = taken || used == id;
                    if (!taken)
                        break;
                }
                fingers[event.tfinger.fingerId] = id;
                engine::Input::TouchBegin(id, at);
            } else if (found != fingers.end()) {
                // Reached for motion and for lifting; a finger whose down was never seen is
                // dropped by the test above. On lifting, the end must go out before the erase,
                // which invalidates `found`.
                engine::Input::TouchMove(found->second, at);
                if (event.type == SDL_FINGERUP) {
                    engine::Input::TouchEnd(found->second);
                    fingers.erase(found);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            // Escape stands in for a phone's back key. Key repeats are left out, so holding the
            // key is one press.
            if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) &&
                !event.key.repeat)
                engine::Input::KeyDown(engine::KeyCode::Back);
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                engine::Input::KeyUp(engine::KeyCode::Back);
            break;
        default:
            break;
    }
}

// Opens each font once per pixel size and keeps it until the destructor. A failed open leaves null
// in the map, is logged and is tried again at the next call; callers must expect null.
TTF_Font* WindowFrontEnd::Impl::Font(int which, int pixels) {
    auto& font = fonts[{which, pixels}];
    if (!font) {
        font = TTF_OpenFont(fontFiles[which].c_str(), pixels);
        if (font)
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        else
            engine::Log::Error(std::string("Window: cannot open a font: ") + TTF_GetError());
    }
    return font;
}

// The texture for a sprite or texture name, or null when there is none, which callers answer with
// a placeholder. The cache keeps ownership: callers must not destroy the texture or hold it beyond
// the painting.
SDL_Texture* WindowFrontEnd::Impl::Picture(const std::string& sprite) {
    auto [entry, added] = pictures.try_emplace(sprite);
    entry->second.used = paintCount;
    // A picture the engine holds by this name (a raw image's downloaded picture, named
    // after its address) comes first; a new picture under the name replaces the texture.
    if (!sprite.empty()) {
        if (const engine::Textures::Picture held = engine::Textures::Find(sprite)) {
            CachedTexture& cached = entry->second;
            // Compares the picture itself, not its name, so a replaced picture is noticed. When
            // TextureOf fails, the source is still recorded and the same picture is not converted
            // again on each painting.
            if (cached.source.lock() != held) {
                if (cached.texture)
                    SDL_DestroyTexture(cached.texture);
                cached.texture = TextureOf(*held);
                cached.fromEngine = true;
                cached.source = held;
            }
            return cached.texture;
        }
    }
    // The disk is asked the first time a name comes up and not again while its entry lives. Names
    // with slashes, backslashes or dots, such as addresses, are not looked up in the sprites
    // folder.
    if (added && !sprite.empty() && sprite.find_first_of("/\\.") == std::string::npos) {
        const auto file = options.assets / "sprites" / (sprite + ".png");
        std::error_code missing;
        if (std::filesystem::exists(file, missing)) {
            entry->second.texture = IMG_LoadTexture(renderer, file.c_str());
            if (!entry->second.texture)
                engine::Log::Warning("Window: cannot read " + file.string() + ": " +
                                     IMG_GetError());
        }
    }
    return entry->second.texture;
}

// The pixel count must match the size exactly, or SDL would read past the buffer: 10 by 10 pixels
// need 400 bytes. Starting the product with size_t keeps it from overflowing 32 bits.
SDL_Texture* WindowFrontEnd::Impl::TextureOf(const engine::PngImage& picture) {
    if (picture.width == 0 || picture.height == 0 ||
        picture.pixels.size() != size_t{picture.width} * picture.height * 4)
        return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          static_cast<int>(picture.width), static_cast<int>(picture.height));
    if (!texture) {
        engine::Log::Warning(std::string("Window: no texture for a picture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), static_cast<int>(picture.width * 4));
    // Lets the picture's own alpha, and the alpha set for each box, mix with what lies below.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Starts from the canvas's area, so that nothing spills into the borders around it, and narrows it
// to the item's mask if it has one. Called for each item, since the clip stays set in the
// renderer.
void WindowFrontEnd::Impl::SetClip(const DrawItem& item) {
    SDL_Rect clip{static_cast<int>(std::lround(offsetX)), static_cast<int>(std::lround(offsetY)),
                  static_cast<int>(std::lround(outputWidth - 2 * offsetX)),
                  static_cast<int>(std::lround(outputHeight - 2 * offsetY))};
    if (item.clipped) {
        const SDL_FRect r = ToWindow(item.clip);
        const SDL_Rect own{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                           static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
        SDL_Rect both;
        // A mask wholly outside the canvas must hide its item. The empty rect does that, whereas a
        // null clip would turn clipping off.
        if (!SDL_IntersectRect(&clip, &own, &both))
            both = {0, 0, 0, 0};
        clip = both;
    }
    SDL_RenderSetClipRect(renderer, &clip);
}

// Draws a sprite's picture if there is one, else a placeholder in flat colour. `fill` cuts the box
// from the right: 0.25 of a box 200 wide leaves the left 50.
void WindowFrontEnd::Impl::PaintBox(const DrawItem& item) {
    engine::Rect shown = item.rect;
    shown.width *= item.fill;
    const SDL_FRect r = ToWindow(shown);
    if (SDL_Texture* picture = Picture(item.sprite)) {
        // The tint stays with the texture, which other items may share, so it is set anew before
        // each copy.
        SDL_SetTextureColorMod(picture, Channel(item.color.r), Channel(item.color.g),
                               Channel(item.color.b));
        SDL_SetTextureAlphaMod(picture, Channel(item.color.a));
        int width = 0, height = 0;
        SDL_QueryTexture(picture, nullptr, nullptr, &width, &height);
        // The source is cut by the same share as the target, so a partly filled picture is cropped
        // and not squeezed.
        const SDL_Rect source{0, 0, static_cast<int>(std::lround(width * item.fill)), height};
        SDL_RenderCopyF(renderer, picture, &source, &r);
        return;
    }
    const SpriteLook* look = LookOf(item.sprite);
    // A known look comes first, then white for an empty name (a plain coloured box), then the
    // picture placeholder, which is framed.
    SDL_Color base = look                  ? look->base
                     : item.sprite.empty() ? SDL_Color{255, 255, 255, 255}
                                           : kPictureLook;
    const bool framed = look ? look->framed : !item.sprite.empty();
    // `lift` moves the base towards white before the tint: a channel of 0.2 lifted by 0.35 becomes
    // 0.2 + 0.8 * 0.35 = 0.48. Zero leaves the base as it is, for the filling; the frame uses the
    // lighter one.
    auto tinted = [&](float lift) {
        auto channel = [&](Uint8 b, float tint) {
            return Channel((b / 255.0f + (1 - b / 255.0f) * lift) * tint);
        };
        SDL_SetRenderDrawColor(renderer, channel(base.r, item.color.r),
                               channel(base.g, item.color.g), channel(base.b, item.color.b),
                               Channel(item.color.a));
    };
    tinted(0);
    SDL_RenderFillRectF(renderer, &r);
    if (framed && r.w >= 4 && r.h >= 4) {
        tinted(0.35f);
        // Four canvas units thick, but at least one pixel, so the frame does not vanish in a small
        // window.
        const float t = std::max(1.0f, std::round(4 * scale));
        // The side edges stop short of the top and bottom ones, so no corner is painted twice;
        // with a translucent colour the overlap would show.
        const SDL_FRect edges[] = {{r.x, r.y, r.w, t},
                                   {r.x, r.y + r.h - t, r.w, t},
                                   {r.x, r.y + t, t, r.h - 2 * t},
                                   {r.x + r.w - t, r.y + t, t, r.h - 2 * t}};
        SDL_RenderFillRectsF(renderer, edges, 4);
    }
    // A picture the assets lack: its name, small, in its lower-left corner, where there
    // is room below what is drawn over it (not for a texture by address).
    if (!look && !item.sprite.empty() && item.rect.height >= kCaptionedHeight &&
        item.sprite.find('/') == std::string::npos)
        PaintText(item.sprite, false, 22,
                  {item.rect.x + 8, item.rect.y + 4, item.rect.width - 16, 30},
                  {0.9f, 0.85f, 0.75f, item.color.a * 0.8f}, 0);
}

// Renders the text once in white and tints the texture at each drawing, so one cached texture
// serves a text while its colour or opacity changes. Sizes come in canvas units and are scaled to
// pixels here, so a resized window makes new textures and the old ones age out.
void WindowFrontEnd::Impl::PaintText(const std::string& text, bool myanmar, float fontSize,
                                     engine::Rect rect, engine::Color color, float wrapUnits) {
    const int pixels = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // A wrap of 0 lets SDL_ttf break lines at newlines alone.
    const int wrap = wrapUnits > 0 ? std::max(1, static_cast<int>(wrapUnits * scale)) : 0;
    const int which = myanmar ? 1 : 0;
    // An entry is made even when rendering fails; its null texture then stops further tries for as
    // long as the text keeps being asked for.
    auto [entry, added] = texts.try_emplace({which, pixels, wrap, text});
    CachedTexture& cached = entry->second;
    cached.used = paintCount;
    if (added) {
        // Wrapped at the rect's width; a text that then runs over the rect's height (a
        // long Myanmar line on a small button) is drawn a step smaller until it fits.
        const float room = rect.height * scale;
        SDL_Surface* surface = nullptr;
        // Each step takes nine tenths, rounded down: 40 pixels goes through 36, 32, 28 and 25, and
        // stops there because 22.5 is below 0.6 * 40 = 24. The last surface rendered is used even
        // if it is still too tall.
        for (int size = pixels; size >= 1; size = static_cast<int>(size * 0.9f)) {
            TTF_Font* font = Font(which, size);
            // If a smaller size cannot be opened, the surface of the size before is kept and
            // drawn.
            if (!font)
                break;
            if (surface)
                SDL_FreeSurface(surface);
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255},
                                                     static_cast<Uint32>(wrap));
            if (!surface || surface->h <= room || size * 0.9f < pixels * kSmallestFit || size <= 1)
                break;
        }
        if (surface) {
            cached.texture = SDL_CreateTextureFromSurface(renderer, surface);
            cached.width = surface->w;
            cached.height = surface->h;
            SDL_FreeSurface(surface);
        }
    }
    if (!cached.texture)
        return;
    SDL_SetTextureColorMod(cached.texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(cached.texture, Channel(color.a));
    const SDL_FRect r = ToWindow(rect);
    // Centred in its rect (a wider line is clipped by nothing but the masks).
    const SDL_FRect at{std::round(r.x + (r.w - cached.width) / 2),
                       std::round(r.y + (r.h - cached.height) / 2),
                       static_cast<float>(cached.width), static_cast<float>(cached.height)};
    // Copied at the texture's own size and at whole pixels, so the glyphs are not blurred by
    // resampling.
    SDL_RenderCopyF(renderer, cached.texture, nullptr, &at);
}

// Paints the whole track, then the part played over it from the left: position 0.25 of a bar 800
// wide covers 200. Positions outside 0 to 1 are held at the ends, so the bar cannot leave its
// track.
void WindowFrontEnd::Impl::PaintProgress(const engine::Rect& bar, float position, float alpha) {
    SDL_SetRenderDrawColor(renderer, 70, 70, 80, Channel(alpha));
    const SDL_FRect track = ToWindow(bar);
    SDL_RenderFillRectF(renderer, &track);
    SDL_SetRenderDrawColor(renderer, 220, 60, 50, Channel(alpha));
    const SDL_FRect done =
        ToWindow({bar.x, bar.y, bar.width * std::clamp(position, 0.0f, 1.0f), bar.height});
    SDL_RenderFillRectF(renderer, &done);
}

// Draws a decoded frame through one streaming texture, made anew when the frame size changes. The
// caller must have checked that item.picture is set.
void WindowFrontEnd::Impl::PaintPicture(const DrawItem& item) {
    const engine::VideoFrame& picture = *item.picture;
    if (!videoTexture || videoWidth != picture.width || videoHeight != picture.height) {
        if (videoTexture)
            SDL_DestroyTexture(videoTexture);
        videoTexture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING,
                              picture.width, picture.height);
        videoWidth = picture.width;
        videoHeight = picture.height;
        // A new texture is empty, so the record of the last upload must go too, or the same frame
        // would not be put in again.
        uploaded.reset();
        if (!videoTexture) {
            engine::Log::Error(std::string("Window: no texture for the video: ") + SDL_GetError());
            return;
        }
    }
    // The decoder's planes go to the renderer as they are: no work per pixel here.
    if (uploaded != item.picture) {
        SDL_UpdateYUVTexture(videoTexture, nullptr, picture.planes[0], picture.pitches[0],
                             picture.planes[1], picture.pitches[1], picture.planes[2],
                             picture.pitches[2]);
        uploaded = item.picture;
    }
    // Scaled into the surface with its shape kept; the surface's colour shows around it
    // (only there: every pixel painted twice would cost a software renderer dearly).
    const engine::Rect& r = item.rect;
    // A frame of 640 by 360 in a surface of 1280 by 960 fits by min(2, 2.67) = 2: it is shown at
    // 1280 by 720, with 120 units free above and below.
    const float fit = std::min(r.width / picture.width, r.height / picture.height);
    const float w = picture.width * fit, h = picture.height * fit;
    const engine::Rect shown{r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    // The left and right strips take the surface's full height, the other two just the picture's
    // width, so the four do not overlap.
    for (const engine::Rect& bar :
         {engine::Rect{r.x, r.y, shown.x - r.x, r.height},
          engine::Rect{shown.x + w, r.y, r.x + r.width - shown.x - w, r.height},
          engine::Rect{shown.x, r.y, w, shown.y - r.y},
          engine::Rect{shown.x, shown.y + h, w, r.y + r.height - shown.y - h}}) {
        // Where the shapes agree the strips have no width or height; slivers under half a canvas
        // unit from rounding are dropped as well.
        if (bar.width < 0.5f || bar.height < 0.5f)
            continue;
        DrawItem surface = item;
        // Without a sprite name PaintBox fills with plain white times the item's colour, which is
        // the surface's own colour.
        surface.sprite = "";
        surface.rect = bar;
        PaintBox(surface);
    }
    const SDL_FRect at = ToWindow(shown);
    SDL_SetTextureAlphaMod(videoTexture, Channel(item.color.a));
    SDL_RenderCopyF(renderer, videoTexture, nullptr, &at);
    PaintProgress({r.x, r.y, r.width, kVideoBarHeight}, item.position, item.color.a);
}

// A video that has a decoded frame shows it; one without shows the card.
void WindowFrontEnd::Impl::PaintVideo(const DrawItem& item) {
    if (item.picture) {
        PaintPicture(item);
        return;
    }
    DrawItem frame = item;
    // Clearing the name on a copy makes PaintBox fill the surface with its own colour rather than
    // a sprite placeholder.
    frame.sprite = "";
    PaintBox(frame);
    const engine::Rect& r = item.rect;
    // A frame inset in the surface, the video's path in it and a progress bar below.
    const engine::Rect inner{r.x + r.width * 0.15f, r.y + r.height * 0.3f, r.width * 0.7f,
                             r.height * 0.5f};
    SDL_SetRenderDrawColor(renderer, 120, 130, 150, Channel(item.color.a));
    const SDL_FRect box = ToWindow(inner);
    SDL_RenderDrawRectF(renderer, &box);
    const engine::Color textColor{0.9f, 0.9f, 0.9f, item.color.a};
    PaintText((item.playing ? "Playing: " : "Paused: ") + item.videoPath, false, 40,
              {inner.x, inner.y + inner.height * 0.4f, inner.width, inner.height * 0.3f}, textColor,
              inner.width);
    PaintProgress(
        {inner.x + inner.width * 0.1f, inner.y + inner.height * 0.2f, inner.width * 0.8f, 24},
        item.position, item.color.a);
}

// Paints the whole drawing afresh, in its order, so later items lie over earlier ones. It does not
// present: Paint and Capture do that, and PaintOffscreen flushes instead. The count goes up first
// because the caches stamp their entries with it.
void WindowFrontEnd::Impl::PaintItems(const Drawing& drawing) {
    ++paintCount;
    Layout();
    SDL_RenderSetClipRect(renderer, nullptr);
    // The clear covers the whole output, so the borders outside the canvas stay black.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Fills replace what is below by default; blending is needed for translucent boxes and fading
    // bars.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : drawing) {
        SetClip(item);
        switch (item.kind) {
            case DrawItem::Kind::Box:
                PaintBox(item);
                break;
            case DrawItem::Kind::Text:
                PaintText(item.text, item.myanmar, item.fontSize, item.rect, item.color,
                          item.rect.width);
                break;
            case DrawItem::Kind::Video:
                PaintVideo(item);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    // Runs after the drawing, when each text on show carries the present count and so survives.
    DropUnused();
}

// Age is counted in paintings, not in time: a text last used in painting 10 goes in painting 131.
// A still window paints nothing and so drops nothing.
void WindowFrontEnd::Impl::DropUnused() {
    std::erase_if(texts, [&](auto& entry) {
        if (paintCount - entry.second.used <= kKeepUnused)
            return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    // The engine's pictures come and go with what shows them (news pictures).
    std::erase_if(pictures, [&](auto& entry) {
        const bool gone = entry.second.source.expired();
        // Textures of asset pictures are kept for good. One made from an engine picture goes as
        // soon as that picture is gone, even if just used, so the next request for the name starts
        // over.
        if (!entry.second.fromEngine || (!gone && paintCount - entry.second.used <= kKeepUnused))
            return false;
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

WindowFrontEnd::WindowFrontEnd(engine::Engine& engine, WindowOptions options)
    : impl_(std::make_unique<Impl>(engine, std::move(options))) {}

// Defined here because deleting the Impl needs its complete type.
WindowFrontEnd::~WindowFrontEnd() = default;

// Starts the libraries, window, renderer and sound in that order, and must succeed before painting
// or taking events. On failure it logs the reason, puts it in `error` if given, and leaves what
// had started to the destructor.
bool WindowFrontEnd::Open(std::string* error) {
    Impl& s = *impl_;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        engine::Log::Error("Window: " + why);
        return false;
    };
    if (std::string why; !s.FindFonts(&why))
        return fail(why);
    // Hints count when SDL creates the renderer and the window surface, so they must be set before
    // those calls.
    if (s.options.softwareRenderer) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Else SDL shows the software renderer's surface through a GL texture, which
        // loads the GL driver all the same.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // A still window must not keep the screen saver away, and the window's own close
    // button ends it.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("no display: ") + SDL_GetError());
    s.sdlStarted = true;
    if (TTF_Init() != 0)
        return fail(std::string("no font renderer: ") + TTF_GetError());
    s.ttfStarted = true;
    // Missing PNG support does not stop the window: a sprite whose picture cannot be read is drawn
    // as a placeholder.
    s.imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    s.window = SDL_CreateWindow(s.options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, s.options.width, s.options.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window)
        return fail(std::string("cannot open a window: ") + SDL_GetError());
    // No vertical sync is asked for; Run paces the frames itself by sleeping.
    s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.renderer)
        return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(s.window, 160, 90);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    engine::Log::Info(std::string("Window open, drawn by the ") + info.name + " renderer at " +
                      std::to_string(FrameRate()) + " frames a second");
    // The conversions between window and screen can be asked for before the first painting, and
    // they need the scale.
    s.Layout();
    if (s.options.sound) {
        s.sound = std::make_unique<SoundDevice>(s.engine);
        // The result is not checked, as a machine without a sound device still runs the
        // application silently.
        s.sound->Open();
    }
    return true;
}

// The display's rate, or the default where SDL knows none (it reports 0), lowered to the
// application's target if one is set. On a 60 Hz display a target of 30 gives 30 and a target of
// 120 gives 60. Without a window it starts from the default, so it can be called at any time.
int WindowFrontEnd::FrameRate() const {
    int rate = 0;
    SDL_DisplayMode mode{};
    if (impl_->window &&
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(impl_->window), &mode) == 0)
        rate = mode.refresh_rate;
    if (rate <= 0)
        rate = engine::Device::kDefaultFrameRate;
    if (engine::Device::TargetFrameRate() > 0)
        rate = std::min(rate, engine::Device::TargetFrameRate());
    return rate;
}

// The reverse of WindowToScreen: from the engine's screen pixels to window points, the unit of
// SDL's mouse events. It uses the last Layout, so after a resize it is right again from the next
// painting.
engine::Vector2 WindowFrontEnd::ScreenToWindow(engine::Vector2 screen) const {
    const Impl& s = *impl_;
    const engine::Vector2 canvas = engine::Canvas::ScreenToCanvas(screen);
    const float canvasHeight = engine::Canvas::RootFrame().local.height;
    const float px = s.offsetX + canvas.x * s.scale;
    const float py = s.offsetY + (canvasHeight - canvas.y) * s.scale;
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(s.window, &windowWidth, &windowHeight);
    return {px * windowWidth / std::max(s.outputWidth, 1),
            py * windowHeight / std::max(s.outputHeight, 1)};
}

// In drawing pixels as of the last Layout, which on a high-density display are more than the
// window's points.
int WindowFrontEnd::Width() const {
    return impl_->outputWidth;
}

int WindowFrontEnd::Height() const {
    return impl_->outputHeight;
}

bool WindowFrontEnd::closed() const {
    return impl_->closed;
}

uint64_t WindowFrontEnd::PaintCount() const {
    return impl_->paintCount;
}

// With 0 it empties the queue and returns at once. With a positive wait it lasts until the
// deadline even when events arrive, so Run can use it as its sleep. False means the window was
// closed; events still queued behind the closing one are left there.
bool WindowFrontEnd::HandleEvents(double waitSeconds) {
    Impl& s = *impl_;
    SDL_Event event;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(waitSeconds));
    // Everything already queued, then (sleeping) whatever comes before the deadline.
    while (!s.closed) {
        // Cut down to whole milliseconds, so the last fraction is not slept: with 0.6 ms left it
        // polls and returns, a little early rather than late.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const int waitMs = static_cast<int>(std::max<int64_t>(left.count(), 0));
        if (!(waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) : SDL_PollEvent(&event))) {
            // An empty-handed return ends the loop when polling or past the deadline; a wait that
            // ended early goes round again for the time left.
            if (waitMs <= 0 || Clock::now() >= deadline)
                break;
            continue;
        }
        s.Handle(event);
    }
    return !s.closed;
}

// Repaints if the scene, the window or `force` asks for it, and tells whether it did. When it
// skips, `painted` stays as it is, so the next call still compares with what the window shows and
// small changes are not lost.
bool WindowFrontEnd::Paint(bool force) {
    Impl& s = *impl_;
    Drawing drawing = ReadDrawing(s.engine.scene());
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(s.renderer, &width, &height);
    // Compared here as well, so a new output size is caught even without a window event.
    if (width != s.outputWidth || height != s.outputHeight)
        s.needsPaint = true;
    if (!force && !s.needsPaint) {
        bool card = false;
        switch (Compare(drawing, s.painted, &card)) {
            case Difference::None:
                return false;
            case Difference::Progress: {
                // A decoded video's bar moves with its next picture; a card's a few
                // times a second.
                const double since =
                    std::chrono::duration<double>(Clock::now() - s.paintedAt).count();
                // When no card is among the moved videos, nothing but a bar changed and it waits
                // for the next picture. With a card, a repaint comes at most every 1 / 2 = 0.5
                // seconds.
                if (!card || since < 1 / kCardRate)
                    return false;
                break;
            }
            case Difference::More:
                break;
        }
    }
    s.PaintItems(drawing);
    SDL_RenderPresent(s.renderer);
    // Stored after painting, as the drawing is moved away here and must not be read afterwards.
    s.painted = std::move(drawing);
    s.paintedAt = Clock::now();
    s.needsPaint = false;
    return true;
}

// Returns the last painted picture as RGBA rows from the top, 4 bytes a pixel. It paints
// `painted`, not the scene of this moment, so changes since the last Paint do not show.
engine::PngImage WindowFrontEnd::Capture() {
    Impl& s = *impl_;
    // The back buffer is undefined after a present: paint the same picture again and
    // read it before presenting.
    s.PaintItems(s.painted);
    engine::PngImage image;
    image.width = static_cast<uint32_t>(s.outputWidth);
    image.height = static_cast<uint32_t>(s.outputHeight);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    // If the read fails, the error is logged and the image keeps its full size with all pixels
    // zero.
    if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             s.outputWidth * 4) != 0)
        engine::Log::Error(std::string("Window: cannot read the picture: ") + SDL_GetError());
    // Puts the repainted picture on the window, so a capture leaves what is shown unchanged.
    SDL_RenderPresent(s.renderer);
    return image;
}

// Paints the present scene at any size with its own Impl and a software renderer, so an open
// window's caches, layout and paint count are untouched. Fonts and pictures are loaded afresh on
// each call, which makes it far dearer than Paint. Failures are logged and give nullopt.
std::optional<engine::PngImage> WindowFrontEnd::PaintOffscreen(engine::Engine& engine,
                                                               const std::filesystem::path& assets,
                                                               int width, int height) {
    auto fail = [](const std::string& why) -> std::optional<engine::PngImage> {
        engine::Log::Error("Offscreen picture: " + why);
        return std::nullopt;
    };
    // The surface outlives the painter that draws on it.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface)
        return fail(std::string("no surface of that size: ") + SDL_GetError());
    WindowOptions options;
    options.assets = assets;
    Impl s(engine, std::move(options));
    if (std::string why; !s.FindFonts(&why))
        return fail(why);
    // SDL_ttf counts its starts, so the TTF_Quit in this Impl's destructor does not end the
    // library for an open window.
    if (TTF_Init() != 0)
        return fail(std::string("no font renderer: ") + TTF_GetError());
    s.ttfStarted = true;
    s.renderer = SDL_CreateSoftwareRenderer(surface.get());
    if (!s.renderer)
        return fail(std::string("no software renderer: ") + SDL_GetError());
    s.PaintItems(ReadDrawing(engine.scene()));
    // SDL may hold drawing commands back in a batch; the flush carries them out before the
    // surface's pixels are read.
    SDL_RenderFlush(s.renderer);
    engine::PngImage image;
    image.width = static_cast<uint32_t>(width);
    image.height = static_cast<uint32_t>(height);
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    const auto* rows = static_cast<const uint8_t*>(surface->pixels);
    // Copied row by row, since a surface's pitch may be longer than width * 4 while the image's
    // rows lie close together.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows + static_cast<ptrdiff_t>(y) * surface->pitch, width * 4,
                    image.pixels.begin() + static_cast<ptrdiff_t>(y) * width * 4);
    return image;
}

// The painter keeps a reference to the engine, which must therefore live as long as the painter
// may be called; the assets path is copied, so the caller's may go.
void WindowFrontEnd::InstallScreenPictures(engine::Engine& engine,
                                           const std::filesystem::path& assets) {
    engine::ScreenPictures::SetPainter([&engine, assets](int width, int height) {
        return PaintOffscreen(engine, assets, width, height);
    });
}

// Needs a successful Open and returns when the window closes or either quit request is seen. The
// forced first painting fills the window before the first tick.
int WindowFrontEnd::Run() {
    Impl& s = *impl_;
    auto last = Clock::now();
    Paint(true);
    while (HandleEvents(0)) {
        if (s.engine.quitRequested() || engine::Device::QuitRequested())
            break;
        const auto start = Clock::now();
        // Measured from frame start to frame start, so painting and sleeping count too and game
        // time follows real time. After a stall of 3 seconds the engine still advances by just
        // 0.25.
        const double dt = std::chrono::duration<double>(start - last).count();
        last = start;
        // A long stall (a debugger, a suspended machine) counts as one slow frame.
        s.engine.Tick(std::min(dt, 0.25));
        // Asked again because the tick itself may have requested the quit; the loop then ends
        // without another painting.
        if (s.engine.quitRequested() || engine::Device::QuitRequested())
            break;
        Paint();
        // Sleeps until the next frame is due, taking the window's events as they come.
        const double frame = 1.0 / FrameRate();
        // Time spent on the tick and painting comes off the wait: at 60 frames a second, 5 ms of
        // work leaves about 11.7 ms. A frame that ran over waits 0, which still takes the queued
        // events, and the lost time is not caught up.
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (!HandleEvents(std::max(0.0, frame - spent)))
            break;
    }
    // Closed by its button: the application quits as it does on a phone.
    if (!s.engine.quitRequested())
        s.engine.Quit();
    return 0;
}

}  // namespace app
