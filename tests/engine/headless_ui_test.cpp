/*
 * Sends taps, drags and back presses to a small menu through HeadlessDriver and reads the outcome
 * from click listeners, the log and the list of visible UI. Each test makes its own MenuScene,
 * whose constructor registers the scene, loads it and runs one frame, so the menu is already up
 * when the test body begins. Clicks and back presses are recorded in the MenuScene, outside the
 * components, where a test can compare them directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/media_catalogue.h"
#include "engine/media/video_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_toggle.h"
#include "tests/engine/ui_test_helpers.h"

using namespace engine;
using tavik_test::ButtonAt;
using tavik_test::ImageAt;
using tavik_test::PlacedObject;

namespace {

// A main menu with a start button (its label set from a text id, in Myanmar
// presentation encoding), a language toggle, a back-key reader and a video player with
// its surface.
struct MenuScene {
    HeadlessDriver driver;
    std::vector<std::string> clicks;
    int backs = 0;

    struct BackReader : Component {
        // Update writes through this pointer without a null check, so it has to be set as soon as
        // the component is added, before a frame runs.
        int* backs = nullptr;
        void Update() override {
            if (Input::GetKeyDown(KeyCode::Escape))
                ++*backs;
        }
    };

    MenuScene() {
        MediaCatalogue::current().AddVideo({"Videos/Intro.mp4", "Intro", 10});
        driver.RegisterScene("Menu", [this](Scene&) {
            GameObject* canvas = PlacedObject("Canvas", nullptr, {0, 0, 1920, 1080});
            GameObject* menu = PlacedObject("MainMenu", canvas, {0, 0, 1920, 1080});
            menu->AddComponent<BackReader>()->backs = &backs;
            Button* start = ButtonAt("BtnStart", menu, {800, 400, 320, 120}, nullptr);
            start->onClick.AddListener([this] { clicks.push_back("start"); });
            auto* caption =
                PlacedObject("Text", start->gameObject(), {0, 0, 320, 120})->AddComponent<Label>();
            caption->text =
                "\xEE\x80\x81\xE1\x80\x85";  // as set: a private-use code point and U+1005
            caption->textId = "ID_Start";
            GameObject* english = ImageAt("TglEnglish", menu, {100, 100, 100, 100});
            english->AddComponent<Toggle>();
            Button* hidden = ButtonAt("BtnHidden", menu, {100, 800, 100, 100}, nullptr);
            // The hidden button has a listener too, so a tap that wrongly got through would show
            // up in clicks.
            hidden->onClick.AddListener([this] { clicks.push_back("hidden"); });
            hidden->gameObject()->SetActive(false);
            // A video is seen on the surface its player draws onto.
            GameObject* surface = PlacedObject("Player", menu, {1300, 600, 400, 300});
            auto* player = surface->AddComponent<VideoPlayer>();
            player->renderTarget = surface->AddComponent<RawImage>();
            player->SetPath("Videos/Intro.mp4");
        });
        driver.LoadScene("Menu");
        driver.Tick();
    }
};

}  // namespace

TEST(HeadlessUi, TapsAControlByTheTextIdItShowsOrByItsPath) {
    MenuScene s;
    EXPECT_TRUE(s.driver.TapText("ID_Start"));
    EXPECT_EQ(s.clicks, std::vector<std::string>{"start"});
    EXPECT_TRUE(s.driver.TapText("\xEE\x80\x81\xE1\x80\x85"));  // by the text itself
    EXPECT_TRUE(s.driver.Tap("Canvas/MainMenu/BtnStart"));
    // One click by text id, one by the text and one by path make three.
    EXPECT_EQ(s.clicks.size(), 3u);
}

TEST(HeadlessUi, RefusesTapsOnMissingHiddenOrCoveredControls) {
    MenuScene s;
    EXPECT_FALSE(s.driver.Tap("Canvas/MainMenu/BtnNone"));
    EXPECT_FALSE(s.driver.Tap("Canvas/MainMenu/BtnHidden"));
    EXPECT_FALSE(s.driver.TapText("ID_Unknown"));
    GameObject* box =
        ImageAt("Box", s.driver.scene().Find("Canvas"), {0, 0, 1920, 1080});  // a box over the menu
    EXPECT_FALSE(s.driver.TapText("ID_Start"));
    EXPECT_FALSE(s.driver.Tap("Canvas/MainMenu/BtnStart"));
    EXPECT_TRUE(s.driver.LogContains("is covered by 'Canvas/Box'"));
    // A box with alpha 0 no longer blocks the tap, although it still fills the canvas. The click
    // list then holds one entry, which also proves that the two refused taps above clicked
    // nothing.
    box->AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(s.driver.TapText("ID_Start"));
    EXPECT_EQ(s.clicks, std::vector<std::string>{"start"});
}

TEST(HeadlessUi, ListsWhatIsShownAndPressesBack) {
    MenuScene s;
    s.driver.Tap("Canvas/MainMenu/TglEnglish");
    s.driver.scene().FindObjectOfType<VideoPlayer>()->Play();
    s.driver.RunFor(2.5, 0.5);
    VisibleUi ui = s.driver.Visible();
    EXPECT_EQ(ui.screens, std::vector<std::string>{"Canvas/MainMenu"}) << ui.Describe();
    ASSERT_EQ(ui.labels.size(), 1u);
    EXPECT_EQ(ui.labels[0].textId, "ID_Start");
    // The start button and the toggle are listed; the inactive BtnHidden is not.
    ASSERT_EQ(ui.controls.size(), 2u) << ui.Describe();
    const VisibleUi::Control* start = ui.FindControl("ID_Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->kind, "button");
    EXPECT_EQ(ui.controls[1].kind, "toggle");
    EXPECT_TRUE(ui.controls[1].isOn);
    ASSERT_EQ(ui.videos.size(), 1u);
    EXPECT_TRUE(ui.videos[0].playing);
    // The position is a fraction of the video: 2.5 s of 10 s is 0.25. The tolerance accepts 0.14
    // to 0.26, so a start that comes one 0.5 s step late (0.2) passes as well.
    EXPECT_NEAR(ui.videos[0].position, 0.2f, 0.06f);
    EXPECT_NE(ui.Describe().find("video Videos/Intro.mp4 playing"), std::string::npos);

    s.driver.PressBack();
    // The count is already 1 without a Tick, so PressBack runs the frame that reads the key. The
    // extra Tick after it shows that the same press is not read twice.
    EXPECT_EQ(s.backs, 1);
    s.driver.Tick();
    EXPECT_EQ(s.backs, 1);
}

TEST(HeadlessUi, DragsFromOnePointToAnother) {
    MenuScene s;
    struct Follow : Component, IDragHandler {
        Vector2 last;
        void OnDrag(const PointerEventData& e) override { last = e.position; }
    };
    auto* follow = s.driver.scene().Find("Canvas/MainMenu/TglEnglish")->AddComponent<Follow>();
    // The drag starts inside the toggle, which spans 100 to 200 both ways, and ends far outside
    // it. The component under the press must keep getting the drag events, and the last one must
    // carry the exact end point.
    s.driver.Drag({150, 150}, {600, 300}, 3);
    EXPECT_EQ(follow->last, (Vector2{600, 300}));
}
