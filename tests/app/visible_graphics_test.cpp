// The window's drawing list, the console's screen and the headless driver read one list
// of what a person sees: a label is seen in all three or in none.
#include "engine/ui/visible_graphics.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/scene_drawing.h"
#include "app/screen_view.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/ui_controls.h"
#include "engine/ui/ui_graphic.h"
#include "shell/boxes/box_builders.h"
#include "tests/support/temp_data_folder.h"

namespace {

using shell::box_builders::FillParent;
using shell::box_builders::Placed;

struct Views {
    bool drawn = false, listed = false, driverSees = false;
};

// A button labelled "Go" at the lower left, then what `over` puts on top of it; what
// each of the three views makes of the label.
Views ReadGoButton(const std::function<void(engine::GameObject*)>& over) {
    tavik_test::TempDataFolder folder;
    engine::HeadlessDriver driver;
    driver.RegisterScene("Test", [&](engine::Scene&) {
        engine::GameObject* canvas = FillParent("Canvas", nullptr);
        engine::GameObject* button = Placed("Go", canvas, {100, 100, 300, 100});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        auto* label = FillParent("Label", button)->AddComponent<engine::Label>();
        label->text = "Go";
        over(canvas);
    });
    driver.LoadScene("Test");
    driver.Tick();
    Views views;
    for (const app::DrawItem& item : app::ReadDrawing(driver.scene()))
        views.drawn = views.drawn || item.text == "Go";
    for (const app::ViewItem& item : app::ReadScreen(driver.scene()).items)
        views.listed = views.listed || item.text == "Go";
    views.driverSees = driver.Visible().ShowsText("Go");
    return views;
}

TEST(VisibleGraphics, TheWindowTheConsoleAndTheDriverSeeALabelAlike) {
    const auto cover = [](float groupAlpha, float colourAlpha, bool raw, engine::Rect rect) {
        return [=](engine::GameObject* canvas) {
            engine::GameObject* object = Placed("Cover", canvas, rect);
            object->AddComponent<engine::CanvasGroup>()->alpha = groupAlpha;
            engine::Graphic* picture =
                raw ? static_cast<engine::Graphic*>(object->AddComponent<engine::RawImage>())
                    : object->AddComponent<engine::Image>();
            picture->color = {0, 0, 0, colourAlpha};
        };
    };
    constexpr engine::Rect kWhole{0, 0, 1920, 1080};
    const struct {
        const char* name;
        std::function<void(engine::GameObject*)> over;
        bool seen;
    } cases[] = {
        {"nothing over it", [](engine::GameObject*) {}, true},
        {"an opaque full-screen image", cover(1, 1, false, kWhole), false},
        {"an opaque full-screen picture (raw image)", cover(1, 1, true, kWhole), false},
        {"an image at 99.9 % (its group's alpha)", cover(0.999f, 1, false, kWhole), false},
        {"an image at 98 %: the label shows through", cover(0.98f, 1, false, kWhole), true},
        {"a half-transparent colour", cover(1, 0.5f, false, kWhole), true},
        {"an opaque image short of the whole screen", cover(1, 1, false, {0, 0, 1920, 1000}), true},
        {"a label on top of it never covers",
         [](engine::GameObject* canvas) {
             FillParent("Caption", canvas)->AddComponent<engine::Label>()->text = "Over";
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Views views = ReadGoButton(c.over);
        EXPECT_EQ(views.drawn, c.seen);
        EXPECT_EQ(views.listed, c.seen);
        EXPECT_EQ(views.driverSees, c.seen);
    }
}

// A label faded out by its group, or scaled down to nothing, is gone from all three; one
// only just seen (half a step of an 8-bit picture) is there in all three.
TEST(VisibleGraphics, FaintAndShrunkLabelsAreSeenAlikeByTheThreeViews) {
    const struct {
        const char* name;
        float alpha;
        float scale;
        bool seen;
    } cases[] = {
        {"shown", 1, 1, true},
        {"at 1 % (once hidden by the console)", 0.01f, 1, true},
        {"at a third of an 8-bit step", 0.33f / 255, 1, false},
        {"faded out", 0, 1, false},
        {"scaled to nothing", 1, 0.001f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Views views = ReadGoButton([&](engine::GameObject* canvas) {
            engine::GameObject* button = canvas->FindChild("Go");
            button->AddComponent<engine::CanvasGroup>()->alpha = c.alpha;
            button->transform().localScale = {c.scale, c.scale, 1};
        });
        EXPECT_EQ(views.drawn, c.seen);
        EXPECT_EQ(views.listed, c.seen);
        EXPECT_EQ(views.driverSees, c.seen);
    }
}

}  // namespace
