// The window front end in a real window on a virtual X display: the screens as they are
// painted (compared with stored references), a click of the X pointer on a button,
// a drag, Escape as the back key, a lesson video's pictures on the movie surface, and
// the window's close button and the application's quit ending it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <unistd.h>

#include "app/headless_app.h"
#include "app/window_front_end.h"
#include "engine/media/media_decoder.h"
#include "engine/media/media_files.h"
#include "engine/media/video_player.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_graphic.h"
#include "server_core/ov_cache_manager.h"
#include "shell/boxes/box_builders.h"
#include "shell/state/player_profile.h"
#include "shell/util/hi_res_screenshots.h"
#include "shell/widgets/ui_image.h"
#include "tests/app_window/screenshot.h"
#include "tests/app_window/window_manager.h"
#include "tests/support/drain.h"
#include "tests/support/log_capture.h"
#include "tests/support/media_files.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/virtual_display.h"

// No leak check here: X11's input-method and locale modules keep their allocations for
// the life of the process and are unloaded before the check, which then cannot say
// whose they were. The address checks stay on.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

namespace {

using namespace shell;
using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "Tavik Lessons under test";

// The output of a command, its last newline dropped.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

struct WindowFrontEnd : ::testing::Test {
    tavik_test::VirtualDisplay display;
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    std::unique_ptr<app::HeadlessApp> application;
    std::unique_ptr<app::WindowFrontEnd> window;

    // The application on the headless driver's fake clock, shown in a 960x540 window.
    void Start(ELanguage language, bool introDone, int width = 960, int height = 540) {
        ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
        PlayerProfile::IntroDone(introDone);
        PlayerProfile::UserRegistered(introDone);
        app::AppOptions options;
        options.language = language;
        application = std::make_unique<app::HeadlessApp>(options);
        app::WindowOptions look;
        look.assets = app::FindAssets(std::nullopt);
        look.width = width;
        look.height = height;
        look.title = kTitle;
        look.softwareRenderer = true;
        window = std::make_unique<app::WindowFrontEnd>(application->driver().engine(), look);
        std::string error;
        ASSERT_TRUE(window->Open(&error)) << error;
        application->Start();
    }
    // Frames on the fake clock, the window taking its events and painting each one.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += engine::HeadlessDriver::kFrame) {
            window->HandleEvents();
            application->driver().Tick();
            window->Paint();
        }
    }
    // Frames until `screen` shows, waiting for the X server's events in real time.
    bool RunUntilScreen(const std::string& screen, double maxRealSeconds = 10) {
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(maxRealSeconds));
        while (application->ActiveScreen() != screen) {
            if (Clock::now() > deadline)
                return false;
            window->HandleEvents(0.002);
            application->driver().Tick();
            window->Paint();
        }
        return true;
    }
    ::testing::AssertionResult LooksLike(const std::string& name) {
        return tavik_test::LooksLikeReference(name, window->Capture());
    }
    // xdotool on the window: the pointer moved to a button's place and clicked there, as
    // a person's mouse does.
    std::string WindowId() {
        return Output("xdotool search --name '^" + std::string(kTitle) + "$'");
    }
    engine::Vector2 WhereIs(const std::string& textId) {
        const app::ScreenView view = application->View();
        const app::ViewItem* item = view.FindByTextId(textId);
        EXPECT_NE(item, nullptr) << textId;
        return item ? window->ScreenToWindow(item->tapPoint) : engine::Vector2{};
    }
    void Xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }
    std::string At(engine::Vector2 point) {
        return std::to_string(static_cast<int>(point.x)) + " " +
               std::to_string(static_cast<int>(point.y));
    }
};

TEST_F(WindowFrontEnd, TheIntroScreen) {
    Start(ELanguage::English, false);
    ASSERT_TRUE(application->RunUntilScreen("IntroMenu"));
    Run(1.5);
    EXPECT_TRUE(LooksLike("intro"));
}

TEST_F(WindowFrontEnd, TheMainMenuInEnglishAndInMyanmar) {
    for (const auto& [language, name] : {std::pair{ELanguage::English, "main_menu_english"},
                                         std::pair{ELanguage::Myanmar, "main_menu_myanmar"}}) {
        Start(language, true);
        ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
        Run(8.0);  // past the first showing's cut-scene
        EXPECT_TRUE(LooksLike(name));
        window.reset();
        application.reset();
    }
}

TEST_F(WindowFrontEnd, AClickOnALessonButtonOpensItsLessonMenu) {
    Start(ELanguage::English, true);
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
    Run(8.0);
    const std::string id = WindowId();
    ASSERT_FALSE(id.empty());
    Xdotool("mousemove --window " + id + " " + At(WhereIs("ID_MenuThreats")) + " click 1");
    ASSERT_TRUE(RunUntilScreen("ThreatsMenu")) << application->ActiveScreen();
    Run(2.0);
    EXPECT_TRUE(LooksLike("lesson_menu"));
    // Escape is the back key.
    Xdotool("key --window " + id + " Escape");
    EXPECT_TRUE(RunUntilScreen("MainMenu")) << application->ActiveScreen();
}

TEST_F(WindowFrontEnd, AMessageBox) {
    Start(ELanguage::English, true);
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
    Run(8.0);
    ASSERT_TRUE(application->TapText("ID_MenuQuit"));
    Run(1.0);
    ASSERT_NE(application->View().FindByTextId("ID_QuitMessage"), nullptr);
    EXPECT_TRUE(LooksLike("message_box"));
}

TEST_F(WindowFrontEnd, ADragOfThePointerIsATouchThatMoves) {
    Start(ELanguage::English, true);
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
    Run(1.0);
    const std::string id = WindowId();
    ASSERT_FALSE(id.empty());
    Xdotool("mousemove --window " + id + " 100 400 mousedown 1 mousemove --window " + id +
            " 300 300");
    // The finger is down and has moved to the window's (300, 300): on the canvas
    // (600, 1080 - 600), the window being half the canvas's size (the engine's screen
    // pixels are the canvas at its resolution scale).
    const engine::Vector2 expected = engine::Canvas::CanvasToScreen({600, 480});
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    bool moved = false;
    while (!moved && Clock::now() < deadline) {
        window->HandleEvents(0.002);
        application->driver().Tick();
        for (const engine::Touch& touch : engine::Input::touches())
            moved =
                moved || (touch.fingerId == 0 && std::abs(touch.position.x - expected.x) < 0.01f &&
                          std::abs(touch.position.y - expected.y) < 0.01f &&
                          touch.phase != engine::TouchPhase::Ended);
    }
    EXPECT_TRUE(moved);
    Xdotool("mouseup 1");
    Run(0.5);
    EXPECT_TRUE(engine::Input::touches().empty());
}

TEST_F(WindowFrontEnd, ResizingKeepsTheCanvasWholeWithBarsBesideIt) {
    Start(ELanguage::English, true, 800, 600);
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
    Run(1.0);
    const engine::PngImage picture = window->Capture();
    ASSERT_EQ(picture.width, 800u);
    // 800 x 450 of canvas in the middle, bars of 75 pixels above and below.
    auto brightness = [&](int x, int y) {
        const size_t i = (size_t(y) * picture.width + x) * 4;
        return picture.pixels[i] + picture.pixels[i + 1] + picture.pixels[i + 2];
    };
    EXPECT_EQ(brightness(400, 30), 0);
    EXPECT_EQ(brightness(400, 570), 0);
    EXPECT_GT(brightness(400, 100), 0);

    const std::string id = WindowId();
    Xdotool("windowsize " + id + " 600 600");
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (window->Width() != 600 && Clock::now() < deadline) {
        window->HandleEvents(0.002);
        application->driver().Tick();
        window->Paint();
    }
    ASSERT_EQ(window->Width(), 600);
    const engine::PngImage resized = window->Capture();
    // 600 x 337.5 of canvas now: the bars are taller.
    EXPECT_EQ(resized.pixels[(size_t(100) * 600 + 300) * 4 + 2], 0);
    EXPECT_GT(resized.pixels[(size_t(300) * 600 + 300) * 4 + 2], 0);
}

TEST_F(WindowFrontEnd, TheScreenshotKeyWritesThePictureTheWindowShowsAtItsOwnSize) {
    Start(ELanguage::English, true, 800, 450);
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
    Run(8);  // the buttons have flown in
    app::WindowFrontEnd::InstallScreenPictures(application->driver().engine(),
                                               app::FindAssets(std::nullopt));
    auto* shots = engine::GameObject::Create("Shots")->AddComponent<HiResScreenShots>();
    shots->resWidth = 800;
    shots->resHeight = 450;
    const std::optional<std::filesystem::path> file = shots->TakeScreenshot();
    ASSERT_TRUE(file);
    EXPECT_TRUE(log.Contains("Took screenshot to: " + file->string()));
    EXPECT_EQ(file->parent_path(), engine::DataFolder::Root());
    const std::optional<std::string> bytes = engine::Files::ReadAll(*file);
    ASSERT_TRUE(bytes);
    const engine::PngImage picture = engine::PngImage::Decode(*bytes);
    ASSERT_EQ(picture.width, 800u);
    ASSERT_EQ(picture.height, 450u);
    // Not blank: the menu's background, buttons and labels give many colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4)
        colours.insert(uint32_t{picture.pixels[i]} << 16 | uint32_t{picture.pixels[i + 1]} << 8 |
                       picture.pixels[i + 2]);
    EXPECT_GT(colours.size(), 20u);
    // Painted without a display, it is the picture the window shows at that size.
    window->Paint(true);
    const engine::PngImage shown = window->Capture();
    ASSERT_EQ(shown.pixels.size(), picture.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < shown.pixels.size(); ++i)
        differing += std::abs(int{shown.pixels[i]} - int{picture.pixels[i]}) > 8;
    EXPECT_LT(differing, shown.pixels.size() / 100);
}

// A picture that a raw image's UI_Image shows (here a news picture from the cache) is
// drawn in its rect, the right way round, not as a flat box.
TEST(WindowPictures, ARawImageDrawsThePictureItsUiImageShows) {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    UI_Image* image = nullptr;
    driver.RegisterScene("Pictures", [&](engine::Scene&) {
        engine::GameObject* canvas = box_builders::FillParent("Canvas", nullptr);
        engine::GameObject* object = box_builders::Placed("Picture", canvas, {480, 270, 960, 540});
        object->AddComponent<engine::RawImage>()->texture = "news_default";
        image = object->AddComponent<UI_Image>();
    });
    driver.LoadScene("Pictures");
    driver.Tick();
    // Left half red, right half blue, upper half brighter; a little grain keeps the file
    // above the cache's smallest picture.
    engine::PngImage png;
    png.width = 64;
    png.height = 64;
    uint32_t seed = 1;
    for (uint32_t y = 0; y < png.height; ++y)
        for (uint32_t x = 0; x < png.width; ++x) {
            const uint8_t lift = y < png.height / 2 ? 50 : 0;
            seed = seed * 1103515245u + 12345u;
            const uint8_t grain = static_cast<uint8_t>((seed >> 16) % 5);
            const bool left = x < png.width / 2;
            png.pixels.insert(png.pixels.end(), {uint8_t((left ? 200 : 20) + lift + grain),
                                                 uint8_t(20 + lift + grain),
                                                 uint8_t((left ? 20 : 200) + lift + grain), 255});
        }
    const std::string url = "https://news.example.org/images/news/first.png";
    Orvanta::OV_CacheManager::AddImageToCache(url, png);
    // The cache writes on a worker thread.
    ASSERT_TRUE(tavik_test::DrainUntil(
        [&] {
            driver.Tick();
            return Orvanta::OV_CacheManager::HasCachedImage(url);
        },
        std::chrono::seconds(10)));
    image->LoadImage(url, false);
    driver.Tick();
    ASSERT_NE(image->picture, nullptr);

    const std::optional<engine::PngImage> shot = app::WindowFrontEnd::PaintOffscreen(
        driver.engine(), app::FindAssets(std::nullopt), 192, 108);
    ASSERT_TRUE(shot);
    auto pixel = [&](int x, int y) {
        const size_t at = (size_t(y) * shot->width + size_t(x)) * 4;
        return std::array<int, 3>{shot->pixels[at], shot->pixels[at + 1], shot->pixels[at + 2]};
    };
    // The rect is 48..144 x 27..81 of the picture; its quarters show the PNG's.
    const struct {
        int x, y;
        std::array<int, 3> colour;
    } quarters[] = {{70, 40, {250, 70, 70}},
                    {120, 40, {70, 70, 250}},
                    {70, 70, {200, 20, 20}},
                    {120, 70, {20, 20, 200}}};
    for (const auto& q : quarters)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel(q.x, q.y)[c], q.colour[c], 12)
                << q.x << "," << q.y << " channel " << c;
}

// The window's default paints without a graphics driver in the process: a GL driver
// (Mesa's llvmpipe where there is no GPU) would take most of its resident memory.
TEST_F(WindowFrontEnd, ByDefaultPaintsWithNoGraphicsDriverLoaded) {
    ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
    PlayerProfile::IntroDone(true);
    PlayerProfile::UserRegistered(true);
    application = std::make_unique<app::HeadlessApp>(app::AppOptions{});
    app::WindowOptions look;
    look.assets = app::FindAssets(std::nullopt);
    look.title = kTitle;
    window = std::make_unique<app::WindowFrontEnd>(application->driver().engine(), look);
    std::string error;
    ASSERT_TRUE(window->Open(&error)) << error;
    application->Start();
    ASSERT_TRUE(RunUntilScreen("MainMenu"));
    Run(1.0);
    EXPECT_GT(window->PaintCount(), 0u);
    const std::string maps = Output("cat /proc/" + std::to_string(::getpid()) + "/maps");
    ASSERT_FALSE(maps.empty());
    for (const char* driver : {"_dri.so", "libLLVM", "libGLX_mesa"})
        EXPECT_EQ(maps.find(driver), std::string::npos) << driver << " is loaded";
}

TEST_F(WindowFrontEnd, TheCloseButtonQuitsTheApplicationAndEndsTheLoop) {
    Start(ELanguage::English, true);
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
    ASSERT_TRUE(tavik_test::SendCloseButtonClick(WindowId()));
    const auto start = Clock::now();
    EXPECT_EQ(window->Run(), 0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(window->closed());
    EXPECT_TRUE(application->driver().engine().quitRequested());
}

TEST_F(WindowFrontEnd, TheApplicationsQuitEndsTheLoop) {
    Start(ELanguage::English, true);
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
    engine::Device::Quit();
    const auto start = Clock::now();
    EXPECT_EQ(window->Run(), 0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
}

// A lesson video whose file is there: its decoded picture fills the movie surface with
// its shape kept (a 4:3 picture between black bars in the 16:9 window), its progress bar
// along the foot of the surface.
TEST_F(WindowFrontEnd, ALessonVideoShowsItsPicturesOnTheMovieSurface) {
    SKIP_WITHOUT_FFMPEG();
    tavik_test::MediaFolder media(false);
    std::string made;
    ASSERT_TRUE(media.MakeVideo("Videos/Threats/Intro.mp4",
                                {.seconds = 4, .width = 320, .height = 240}, &made))
        << made;
    Start(ELanguage::English, true);
    media.Use();
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
    Run(8.0);
    ASSERT_TRUE(application->TapText("ID_MenuThreats"));
    ASSERT_TRUE(RunUntilScreen("ThreatsMenu"));
    Run(3.5);
    ASSERT_TRUE(application->TapText("ID_ThreatsIntro"));
    Run(2.0);  // the video starts 0.5 s after the tap, the black cover clears at 1.1 s
    auto* player = application->driver().scene().FindObjectOfType<engine::VideoPlayer>(true);
    ASSERT_TRUE(player && player->Decodes() && player->Picture());
    EXPECT_EQ(player->Length(), 4000);
    const engine::PngImage shot = window->Capture();
    tavik_test::WritePng(tavik_test::ScreenshotFolder() / "lesson_video.png", shot);
    ASSERT_EQ(shot.width, 960u);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &shot.pixels[(size_t(y) * shot.width + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The decoded picture, turned to RGB as the renderer does (BT.601, studio range), is
    // what the window shows where the picture lies: 720x540 in the middle.
    const engine::VideoFrame& picture = *player->Picture();
    auto decoded = [&](int px, int py) {
        const double y = picture.planes[0][py * picture.pitches[0] + px] - 16;
        const double u = picture.planes[1][(py / 2) * picture.pitches[1] + px / 2] - 128;
        const double v = picture.planes[2][(py / 2) * picture.pitches[2] + px / 2] - 128;
        auto clamp = [](double c) { return static_cast<int>(std::clamp(c, 0.0, 255.0)); };
        return std::array<int, 3>{clamp(1.164 * y + 1.596 * v),
                                  clamp(1.164 * y - 0.392 * u - 0.813 * v),
                                  clamp(1.164 * y + 2.017 * u)};
    };
    int compared = 0, differing = 0;
    for (int gy = 1; gy < 12; ++gy) {
        for (int gx = 1; gx < 12; ++gx) {
            // The upper two thirds: the buttons of the movie canvas lie over the foot.
            const int wx = 120 + gx * 720 / 12, wy = gy * 340 / 12;
            const auto shown = pixel(wx, wy);
            const auto expected = decoded((wx - 120) * 320 / 720, wy * 240 / 540);
            ++compared;
            for (int c = 0; c < 3; ++c)
                if (std::abs(shown[c] - expected[c]) > tavik_test::kChannelTolerance) {
                    ++differing;
                    break;
                }
        }
    }
    // A few points may fall on an edge of the moving pattern.
    EXPECT_LE(differing, compared / 10) << "of " << compared;
    for (int y : {100, 300})
        for (int x : {40, 920}) {
            const auto bar = pixel(x, y);
            EXPECT_LT(bar[0] + bar[1] + bar[2], 30) << x << "," << y << " is no black bar";
        }
    // The progress bar: red up to how far it has played (1.5 s of 4), grey after.
    const auto played = pixel(96, 537), ahead = pixel(864, 537);
    EXPECT_GT(played[0], 180);
    EXPECT_LT(played[1], 100);
    EXPECT_LT(ahead[0], 100);
}

}  // namespace
