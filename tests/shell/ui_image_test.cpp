/*
 * Checks how UI_Image turns an address into a shown picture: fetching, caching, falling back to
 * the default, dropping late arrivals and fading in. The Pictures fixture runs a small HTTP server
 * on its own thread and a scene with one image. Downloads finish in the background, so tests drain
 * the dispatcher until the expected texture name appears instead of checking right after
 * LoadImage. A downloaded picture is known by its cleaned address, which serves as texture name,
 * cache key and name among the engine's textures.
 */
#include "shell/widgets/ui_image.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/dispatcher.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/ui_graphic.h"
#include "server_core/ov_cache_manager.h"
#include "tests/support/drain.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

engine::PngImage NoisyPicture() {
    engine::PngImage p;
    p.width = 40;
    p.height = 30;
    p.pixels.resize(p.width * p.height * 4);
    // The fixed seed gives the same 40 x 30 picture on each call, and the unsigned arithmetic
    // wraps by definition. The top byte is used because the low bits of such a generator repeat
    // after a short cycle.
    uint32_t noise = 12345;
    for (auto& byte : p.pixels) {
        noise = noise * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(noise >> 24);
    }
    return p;
}

struct Pictures : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Atomic because the server's threads count up while the test thread reads.
    std::atomic<int> requests{0};
    std::string lastQuery;
    UI_Image* image = nullptr;

    void SetUp() override {
        server.Get("/picture.png", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            lastQuery = req.get_param_value("b");
            res.set_content(NoisyPicture().EncodePng(), "image/png");
        });
        server.Get("/missing.png",
                   [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // The system picks a free port, so parallel runs do not collide; a negative result means
        // that binding failed.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits up to about five seconds for the listening thread, since a request sent earlier
        // could find nobody accepting.
        for (int i = 0; i < 5000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server.is_running());
        engine::Dispatcher::Start();
        driver.RegisterScene("Menu", [this](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Picture");
            object->AddComponent<engine::RawImage>();
            image = object->AddComponent<UI_Image>();
        });
        driver.LoadScene("Menu");
    }
    void TearDown() override {
        // stop() makes listen_after_bind return, without which join() would wait for ever. The
        // join has to come before the std::thread is destroyed, because destroying a joinable one
        // ends the program.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    std::string Shown() const { return image->imgIcon->texture; }
    // Gives up after five seconds and returns false, so a picture that never arrives fails the
    // test instead of hanging it.
    bool WaitFor(const std::string& texture) {
        return tavik_test::DrainUntil([&] { return Shown() == texture; }, std::chrono::seconds(5));
    }
};

TEST_F(Pictures, AnEscapedAmpersandIsFetchedPlainAndTheSecondLoadComesFromTheCache) {
    image->AssignDefault("placeholder");
    EXPECT_EQ(Shown(), "placeholder");
    const std::string plain = Url("/picture.png?a=1&b=2");
    image->LoadImage(Url("/picture.png?a=1&#x0026;b=2"), false);
    ASSERT_TRUE(WaitFor(plain));
    EXPECT_EQ(lastQuery, "2");
    EXPECT_EQ(image->picture->width, 40u);
    // The picture can be on show while background work is still going on, so the cache is looked
    // at only once the dispatcher is idle.
    ASSERT_TRUE(tavik_test::DrainUntil([] { return engine::Dispatcher::Busy() == 0; }));
    EXPECT_TRUE(Orvanta::OV_CacheManager::HasCachedImage(plain));

    // Emptied so that the next check cannot pass on the texture left by the first load.
    image->imgIcon->texture = "";
    image->LoadImage(Url("/picture.png?a=1&#x0026;b=2"), false);
    // Checked without draining: a cached picture is there when LoadImage returns, and the server's
    // count stays at 1.
    EXPECT_EQ(Shown(), plain);
    EXPECT_EQ(requests.load(), 1);
}

TEST_F(Pictures, AFailedDownloadShowsTheDefaultPicture) {
    image->AssignDefault("placeholder");
    // Replaces the placeholder first, so that it can only come back through the failed download.
    image->imgIcon->texture = "something else";
    image->LoadImage(Url("/missing.png"), false);
    EXPECT_TRUE(WaitFor("placeholder"));
}

TEST(PictureAddress, AProfileIdBecomesItsPictureAddressAndAnUnsafeIdNone) {
    EXPECT_EQ(UI_Image::PictureAddress("12345", true),
              UI_Image::profilePictureHost + "/12345/picture?type=large");
    EXPECT_EQ(UI_Image::PictureAddress("../admin", true), "");
    EXPECT_EQ(UI_Image::PictureAddress("a/b?c", true), "");
    // Each "#x0026;" is cut out, wherever it stands. In an escaped "&#x0026;" this leaves the
    // plain "&", as the first test above relies on.
    EXPECT_EQ(UI_Image::PictureAddress("x#x0026;y#x0026;z", false), "xyz");
}

TEST(PictureHash, TheTwoHalvesOfATextMakeTheTwoHalvesOfItsCode) {
    // "abcdef" and "abcabc" share their first three letters, so the upper 32 bits agree. The cast
    // to unsigned makes the shift bring in zeros even for a negative code.
    const int64_t code = UI_Image::GetHashCodeInt64("abcdef");
    EXPECT_EQ(static_cast<uint64_t>(code) >> 32,
              static_cast<uint64_t>(UI_Image::GetHashCodeInt64("abcabc")) >> 32);
    EXPECT_NE(code, UI_Image::GetHashCodeInt64("abcdeg"));
}

}  // namespace

namespace {

TEST_F(Pictures, APictureThatArrivesForAnAddressNoLongerShownIsDropped) {
    struct Case {
        const char* name;
        std::function<void()> then;  // what the image is asked for while the first loads
        std::string shown;           // what it shows once everything has arrived
    };
    image->AssignDefault("default_icon");
    const std::string slow = Url("/slow.png"), fast = Url("/picture.png?b=2");
    server.Get("/slow.png", [](const httplib::Request&, httplib::Response& res) {
        // The delay keeps this picture under way while the image is asked for something else.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        res.set_content(NoisyPicture().EncodePng(), "image/png");
    });
    const Case cases[] = {
        {"another address", [&] { image->LoadImage(fast, false); }, fast},
        {"no address", [&] { image->LoadImage("", false); }, "default_icon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a shared folder the slow picture could come from the cache at once, and nothing
        // would arrive late.
        engine::DataFolder::SetRoot(folder.path() / c.name);  // nothing cached yet
        image->AssignDefault("default_icon");
        image->LoadImage(slow, false);
        c.then();
        // The slow picture came after and was dropped; the image shows what it was asked for.
        EXPECT_TRUE(tavik_test::DrainUntil(
            [&] { return log.Contains("dropped: " + slow) && Shown() == c.shown; }));
        EXPECT_EQ(Shown(), c.shown);
        // Otherwise the "dropped" line of the first case would satisfy the wait of the second
        // before its own picture had arrived.
        engine::Log::ClearCapture();
    }
}

}  // namespace

namespace {

TEST_F(Pictures, ADownloadedPictureIsAmongTheEnginesTexturesWhileTheImageShowsIt) {
    const std::string address = Url("/picture.png?b=7");
    image->LoadImage(address, false);
    ASSERT_TRUE(WaitFor(address));
    ASSERT_NE(engine::Textures::Find(address), nullptr);
    EXPECT_EQ(engine::Textures::Find(address), image->picture);
    // The image held the last reference: the engine's table finds a picture but does not keep it
    // alive.
    image->picture.reset();
    EXPECT_EQ(engine::Textures::Find(address), nullptr);
}

TEST_F(Pictures, FadingInBlendsThePictureFromNothingToWholeInHalfASecond) {
    image->FadeInImage();
    EXPECT_LE(image->imgIcon->material.GetFloat("Blend"), 0.01f);
    driver.Tick(UI_Image::kFadeInSeconds / 2);
    const float halfway = image->imgIcon->material.GetFloat("Blend");
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.9f);
    // Brings the total to one and a half times the fade's length, so this also checks that Blend
    // stops at 1 instead of running past it.
    driver.Tick(UI_Image::kFadeInSeconds);
    EXPECT_FLOAT_EQ(image->imgIcon->material.GetFloat("Blend"), 1.0f);
    EXPECT_TRUE(log.Contains("Blending texture : 1.0"));
}

TEST_F(Pictures, ASpritesPictureComesFromItsTexture) {
    auto sheet = std::make_shared<engine::PngImage>(NoisyPicture());
    engine::Textures::Keep("sheet", sheet);
    // The 16 x 16 area starts at 30,20 in a 40 x 30 sheet, so it is cut to the 10 x 10 pixels that
    // exist.
    engine::Textures::DefineSprite("corner", {"sheet", 30, 20, 16, 16});
    const engine::Textures::Picture corner = UI_Image::textureFromSprite("corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->width, 10u);
    EXPECT_EQ(corner->height, 10u);
    // The corner's first pixel is row 20, column 30 of the sheet: pixel 830, byte 3320 at four
    // bytes a pixel.
    EXPECT_EQ(corner->pixels[0], sheet->pixels[(20 * 40 + 30) * 4]);
    EXPECT_EQ(UI_Image::textureFromSprite("missing"), nullptr);
}

}  // namespace
