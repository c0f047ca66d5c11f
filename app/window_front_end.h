#pragma once
// The window front end: shows the application in a desktop window (SDL2) as on a phone.
// It paints the scene's UI (app/scene_drawing.h) scaled from the 1920x1080 reference
// canvas to the window with letterboxing, at the display's frame rate and only when
// the picture changes, sleeping between frames. A decoded video's pictures go to the
// renderer as a YUV texture, scaled into the movie surface with their shape kept; a
// video without its file is a card whose progress bar moves a few times a second. Its
// sound device (app/sound_device.h) plays the clips and the videos' sound. The mouse
// and touches become the engine's touches (drags included), Escape the back key.
// Closing the window quits the application; the application's quit closes the window.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/png_image.h"
#include "engine/util/math.h"

namespace app {

struct WindowOptions {
    // The assets folder: the fonts are in its fonts/ and the pictures of sprites, where
    // there are any, in its sprites/ (NAME.png).
    std::filesystem::path assets;
    int width = 1280;
    int height = 720;
    std::string title = "Tavik Lessons";
    // SDL's software renderer, painting straight into the window's own framebuffer:
    // the same pixels on every machine (the screenshot tests compare them), and no
    // graphics driver in the process. The flat boxes and cached texts it paints, and
    // only when the picture changes, need no GPU, while a GL driver costs some 90 MB
    // of resident memory (Mesa's llvmpipe on a machine without a GPU: LLVM and a
    // thread per core). false lets SDL choose (SDL_RENDER_DRIVER in the environment
    // chooses in either case).
    bool softwareRenderer = true;
    // Opens the sound device (app/sound_device.h) that plays the clips and the videos'
    // sound.
    bool sound = true;
};

class WindowFrontEnd {
  public:
    WindowFrontEnd(engine::Engine& engine, WindowOptions options);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // Opens the window and loads the fonts; false with the reason when it cannot.
    bool Open(std::string* error);
    // Runs frames on the wall clock until the window is closed or the application
    // quits. Returns 0.
    int Run();

    // The pieces of a frame, for tests and the benchmark. Takes the window's events
    // (waiting for one up to `waitSeconds`); false once the window was closed.
    bool HandleEvents(double waitSeconds = 0);
    // Paints the scene when its picture (or the window) changed since the last
    // painting, or when `force`; true when it painted.
    bool Paint(bool force = false);
    // What the window shows now, as RGBA pixels of its drawing size.
    engine::PngImage Capture();
    // The frames per second the loop runs at: the display's refresh rate (60 when the
    // display does not say), no faster than an application's own target.
    int FrameRate() const;
    // Where a point of the engine's screen (the touches' pixels) lies in the window, in
    // window points from its top-left corner: where to click to touch it.
    engine::Vector2 ScreenToWindow(engine::Vector2 screen) const;
    // The window's size in pixels.
    int Width() const;
    int Height() const;
    bool closed() const;
    // How many times the window was painted.
    uint64_t PaintCount() const;

    // The scene as the window would draw it, painted without a display by SDL's
    // software renderer into a picture `width` x `height` pixels (the fonts and sprite
    // pictures from `assets`); nothing, with the reason logged, when it cannot.
    static std::optional<engine::PngImage> PaintOffscreen(engine::Engine& engine,
                                                          const std::filesystem::path& assets,
                                                          int width, int height);
    // Makes PaintOffscreen the engine's screen painter (engine/ui/screen_pictures.h), so
    // pictures of the screen can be taken whichever front end shows it.
    static void InstallScreenPictures(engine::Engine& engine, const std::filesystem::path& assets);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
