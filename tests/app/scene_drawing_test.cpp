// What the window paints of a scene: draw order, group opacity, what an opaque
// full-screen box hides, the video surface, and which labels take the Myanmar font.
#include "app/scene_drawing.h"

#include <gtest/gtest.h>

#include "engine/media/media_catalogue.h"
#include "engine/media/video_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/ui_graphic.h"
#include "myanmar_text/presentation_codes.h"
#include "myanmar_text/utf.h"
#include "myanmar_text/ventext.h"
#include "shell/boxes/box_builders.h"
#include "tests/support/temp_data_folder.h"

namespace {

using app::DrawItem;
using shell::box_builders::FillParent;
using shell::box_builders::Placed;

// Runs a small scene without a window. Build registers the given function as the scene "Test",
// loads it and ticks once, and Drawing then reads what would be painted.
struct SceneDrawing : ::testing::Test {
    tavik_test::TempDataFolder folder;
    engine::HeadlessDriver driver;
    void Build(std::function<void()> build) {
        // The function is copied into the scene's builder, so the registration does not depend on
        // the parameter, which is gone once Build returns.
        driver.RegisterScene("Test", [build](engine::Scene&) { build(); });
        driver.LoadScene("Test");
        driver.Tick();
    }
    // Reads the scene anew at each call, so a test can compare the picture before and after a
    // change.
    app::Drawing Drawing() { return app::ReadDrawing(driver.scene()); }
};

TEST_F(SceneDrawing, BoxesAndLabelsInDrawOrderWithTheirGroupsOpacity) {
    Build([] {
        engine::GameObject* canvas = FillParent("Canvas", nullptr);
        engine::GameObject* panel = Placed("Panel", canvas, {100, 200, 400, 300});
        panel->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
        auto* image = panel->AddComponent<engine::Image>();
        image->sprite = "button";
        image->color = {1, 0, 0, 0.8f};
        auto* label = Placed("Label", panel, {10, 10, 200, 50})->AddComponent<engine::Label>();
        label->text = "Hello";
        label->fontSize = 40;
        // Hidden by its group: not drawn, nor anything below it.
        engine::GameObject* hidden = Placed("Hidden", canvas, {0, 0, 10, 10});
        hidden->AddComponent<engine::CanvasGroup>()->alpha = 0;
        hidden->AddComponent<engine::Image>();
    });
    const app::Drawing drawing = Drawing();
    // The canvas has no graphic of its own and the hidden group adds nothing, which leaves the
    // panel's image and its label.
    ASSERT_EQ(drawing.size(), 2u);
    EXPECT_EQ(drawing[0].kind, DrawItem::Kind::Box);
    EXPECT_EQ(drawing[0].sprite, "button");
    EXPECT_EQ(drawing[0].rect, (engine::Rect{100, 200, 400, 300}));
    // The image's own 0.8 times the group's 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(drawing[0].color.a, 0.4f);
    EXPECT_EQ(drawing[1].kind, DrawItem::Kind::Text);
    EXPECT_EQ(drawing[1].text, "Hello");
    // Positions are relative to the parent but drawn in screen terms: the panel at 100, 200 plus
    // the label's offset of 10, 10 gives 110, 210, with the size unchanged.
    EXPECT_EQ(drawing[1].rect, (engine::Rect{110, 210, 200, 50}));
    EXPECT_FLOAT_EQ(drawing[1].color.a, 0.5f);
    EXPECT_FALSE(drawing[1].myanmar);
    EXPECT_EQ(drawing, Drawing()) << "a still scene reads the same";
}

TEST_F(SceneDrawing, AnOpaqueFullScreenBoxHidesWhatIsBelowIt) {
    Build([] {
        engine::GameObject* canvas = FillParent("Canvas", nullptr);
        Placed("Below", canvas, {0, 0, 100, 100})->AddComponent<engine::Image>();
        auto* cover = FillParent("Cover", canvas)->AddComponent<engine::Image>();
        cover->color = engine::Color::Black();
        Placed("Above", canvas, {0, 0, 50, 50})->AddComponent<engine::Image>()->sprite = "check";
    });
    const app::Drawing drawing = Drawing();
    // Of three images two remain: the cover itself and the one placed after it. The image placed
    // before the cover is left out.
    ASSERT_EQ(drawing.size(), 2u);
    EXPECT_EQ(drawing[0].color, engine::Color::Black());
    EXPECT_EQ(drawing[1].sprite, "check");
}

TEST_F(SceneDrawing, AVideoSurfaceShowsItsPathAndHowFarItPlayedAndHidesWhatLiesBelow) {
    // Gives the path a length of 10 seconds in the catalogue, the figure behind the expected
    // position below.
    engine::MediaCatalogue::current().AddVideo({"Videos/Test.mp4", "Test", 10.0});
    // Declared outside the builder and captured by reference, because the test starts the player
    // after the scene has been built.
    engine::VideoPlayer* player = nullptr;
    Build([&] {
        engine::GameObject* screen = FillParent("Screen", nullptr);
        screen->AddComponent<engine::Image>()->sprite = "screen_background";
        engine::GameObject* canvas = FillParent("Canvas", nullptr);
        auto* surface = canvas->AddComponent<engine::RawImage>();
        surface->color = engine::Color::Black();
        player = canvas->AddComponent<engine::VideoPlayer>();
        player->renderTarget = surface;
    });
    EXPECT_EQ(Drawing()[0].kind, DrawItem::Kind::Box) << "no video open: a black surface";
    player->SetPath("Videos/Test.mp4");
    player->Play();
    driver.RunFor(5.0);
    // The opaque full-screen surface covers the screen's background.
    const app::Drawing drawing = Drawing();
    // The scene has two graphics, the background and the surface, and the video's item is the one
    // left.
    ASSERT_EQ(drawing.size(), 1u);
    EXPECT_EQ(drawing[0].kind, DrawItem::Kind::Video);
    EXPECT_EQ(drawing[0].videoPath, "Videos/Test.mp4");
    // Position is a fraction of the length: 5 of 10 seconds is 0.5. The tolerance of 0.02 allows a
    // slip of 0.2 seconds.
    EXPECT_NEAR(drawing[0].position, 0.5f, 0.02f);
    EXPECT_TRUE(drawing[0].playing);
}

// U+E000 and U+E01B lie in the private use area, and U+1041 and U+1042 are the Myanmar digits one
// and two. ASCII digits, as in "OK 12", do not make a text Myanmar, and neither does an empty
// text.
TEST(MyanmarText, IsTheEncodingsCodesMyanmarDigitsOrUnicodeMyanmar) {
    const struct {
        const char* text;
        bool myanmar;
    } cases[] = {
        {"Main menu", false}, {"\uE000\uE01B", true}, {"\u1041\u1042", true},
        {"မြန်မာ", true},      {"OK 12", false},       {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::IsMyanmarText(c.text), c.myanmar) << c.text;
}

// The "Myanmar" choice among English settings holds plain Unicode Myanmar: the window
// draws it shaped, in the codes the Myanmar font has, as it draws the Myanmar texts.
TEST_F(SceneDrawing, AMyanmarLabelIsDrawnShapedWhateverTheLanguage) {
    const std::string myanmar = "\u1019\u103C\u1014\u103A\u1019\u102C";  // Myanmar
    // The expected text comes from the shaper itself, so the test checks that the drawing applies
    // it and does not fix which codes it yields.
    const std::string shaped = Quenlith::Ventext::Ventext::processText(
        std::string_view(myanmar), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, false);
    Build([&] {
        engine::GameObject* canvas = FillParent("Canvas", nullptr);
        // Three labels in a known order: plain Unicode, text already shaped, and English. They
        // share one rectangle, but labels do not hide each other, so all three are drawn.
        for (const std::string& text : {myanmar, shaped, std::string("English")})
            Placed(text, canvas, {0, 0, 300, 100})->AddComponent<engine::Label>()->text = text;
    });
    const app::Drawing drawing = Drawing();
    ASSERT_EQ(drawing.size(), 3u);
    EXPECT_EQ(drawing[0].text, shaped);
    EXPECT_TRUE(drawing[0].myanmar);
    EXPECT_EQ(drawing[1].text, shaped) << "shaped text is not shaped twice";
    EXPECT_EQ(drawing[2].text, "English");
    EXPECT_FALSE(drawing[2].myanmar);
    // The drawn text is UTF-8 and the check takes single UTF-16 units, hence the conversion.
    for (char16_t unit : Quenlith::Ventext::Utf8ToUtf16(drawing[0].text))
        EXPECT_FALSE(Quenlith::Ventext::IsMovedMyanmarCode(unit)) << "a code the font lacks";
}

}  // namespace
