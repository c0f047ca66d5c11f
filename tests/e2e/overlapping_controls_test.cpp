// No two controls that take taps share any of the screen: on every screen of the window
// tour, in both languages, a tap goes to the control a person sees under the finger.
#include "tests/support/overlapping_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/ui_controls.h"
#include "engine/ui/ui_graphic.h"
#include "shell/boxes/box_builders.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/window_tour.h"

namespace {

using shell::box_builders::FillParent;
using shell::box_builders::Placed;

// Runs the overlap finder first on small made-up scenes with known answers, then on the real
// screens of the tour. For the small scenes, `Overlaps` loads a canvas into a headless driver,
// ticks it once and copies out what the finder reports, and the table test compares that with the
// expected result. Creation order carries the meaning there: Back first, then the case's own
// objects, Play last, so that Play lies over Back. The tour test has one parameter per stop and
// language, and expects the finder to report nothing.
engine::GameObject* AButton(const std::string& name, engine::GameObject* parent,
                            engine::Rect rect) {
    engine::GameObject* button = Placed(name, parent, rect);
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    auto* label = FillParent("Label", button)->AddComponent<engine::Label>();
    label->text = name;
    // The label fills its button, so with this off the image is what catches the button's taps.
    // The last case of the table depends on it.
    label->raycastTarget = false;
    return button;
}

// Names are copied as strings because the controls belong to a scene whose driver is a local of
// `Overlaps` and ends with it.
struct Found {
    std::string under, over;
    engine::Rect shared;
};

// "Back" at the lower left, what `between` puts on the screen after it, then "Play" at a
// rect: the overlaps found, by the controls' names.
std::vector<Found> Overlaps(engine::Rect play,
                            const std::function<void(engine::GameObject* canvas)>& between,
                            const std::function<void(engine::GameObject* play)>& onPlay = {}) {
    tavik_test::TempDataFolder folder;
    engine::HeadlessDriver driver;
    driver.RegisterScene("Test", [&](engine::Scene&) {
        engine::GameObject* canvas = FillParent("Canvas", nullptr);
        AButton("Back", canvas, {40, 40, 320, 120});
        // Called between the two buttons, so whatever it adds covers Back but not Play. It is
        // called without a check, which is why cases with nothing to add pass `nothing` and not
        // `{}`.
        between(canvas);
        engine::GameObject* button = AButton("Play", canvas, play);
        // Left out or given as `{}`, this is an empty `std::function`, and calling one throws.
        if (onPlay)
            onPlay(button);
    });
    driver.LoadScene("Test");
    driver.Tick();
    std::vector<Found> found;
    for (const auto& overlap : tavik_test::OverlappingControls(driver.scene()))
        found.push_back({overlap.under->gameObject()->name(), overlap.over->gameObject()->name(),
                         overlap.shared});
    return found;
}

TEST(OverlappingControls, TwoTapTakingControlsSharingAnyAreaAreFoundAndNothingElse) {
    const auto nothing = [](engine::GameObject*) {};
    const auto image = [](engine::Rect rect, bool catchesTaps, float groupAlpha = 1) {
        // Captures by value: the table keeps the returned function long after the call to `image`
        // has ended.
        return [=](engine::GameObject* canvas) {
            engine::GameObject* object = Placed("Picture", canvas, rect);
            object->AddComponent<engine::CanvasGroup>()->alpha = groupAlpha;
            object->AddComponent<engine::Image>()->raycastTarget = catchesTaps;
        };
    };
    constexpr engine::Rect kWhole{0, 0, 1920, 1080};
    // Rects are x, y, width, height. Back covers x 40 to 360 and y 40 to 160, so Play at {340,
    // 150} shares x 340 to 360 and y 150 to 160, which is {340, 150, 20, 10}. Play at x 360 or at
    // y 160 only touches an edge, and no area is shared. `shared` is compared only where `found`
    // is true.
    const struct {
        const char* name;
        engine::Rect play;
        std::function<void(engine::GameObject*)> between;
        std::function<void(engine::GameObject*)> onPlay;
        bool found;
        engine::Rect shared;
    } cases[] = {
        {"one rect: Play hides Back", {40, 40, 320, 120}, nothing, {}, true, {40, 40, 320, 120}},
        {"a corner shared", {340, 150, 320, 120}, nothing, {}, true, {340, 150, 20, 10}},
        {"side by side, edges touching", {360, 40, 320, 120}, nothing, {}, false, {}},
        {"one above the other, touching", {40, 160, 320, 120}, nothing, {}, false, {}},
        {"apart", {1560, 40, 320, 120}, nothing, {}, false, {}},
        {"Back under an opaque full-screen picture",
         {40, 40, 320, 120},
         image(kWhole, false),
         {},
         false,
         {}},
        {"Back under a shade that takes the taps (a modal box)",
         {40, 40, 320, 120},
         [&](engine::GameObject* canvas) {
             image(kWhole, true)(canvas);
             // Half transparent, so Back still shows through: what rules out the overlap here is
             // that the shade catches the taps, not that it hides Back.
             canvas->FindChild("Picture")->GetComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
         },
         {},
         false,
         {}},
        {"a picture that takes no taps between",
         {40, 40, 320, 120},
         [&](engine::GameObject* canvas) {
             image(kWhole, false)(canvas);
             // The same see-through picture, but taps pass through it, so Back and Play compete
             // for them again.
             canvas->FindChild("Picture")->GetComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
         },
         {},
         true,
         {40, 40, 320, 120}},
        {"Play in a box that is not showing",
         {40, 40, 320, 120},
         nothing,
         [](engine::GameObject* play) { play->AddComponent<engine::CanvasGroup>()->alpha = 0; },
         false,
         {}},
        {"Play not interactable",
         {40, 40, 320, 120},
         nothing,
         [](engine::GameObject* play) {
             play->GetComponent<engine::Button>()->SetInteractable(false);
         },
         false,
         {}},
        {"Play's label over Back takes no taps",
         {360, 40, 320, 120},
         nothing,
         [](engine::GameObject* play) {
             // The buttons themselves only touch at x 360; the widened label alone reaches over
             // Back.
             play->FindChild("Label")->rectTransform().sizeDelta = {400, 0};
         },
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto overlaps = Overlaps(c.play, c.between, c.onPlay);
        // Fatal, because `overlaps[0]` is read below and must exist.
        ASSERT_EQ(overlaps.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(overlaps[0].under, "Back");
            EXPECT_EQ(overlaps[0].over, "Play");
            EXPECT_EQ(overlaps[0].shared, c.shared);
        }
    }
}

// Every stop of the window tour in each language, on the headless driver.
struct StopInLanguage {
    tavik_test::TourStop stop;
    shell::ELanguage language;
    // Also serves as the test name suffix, so it has to be unique for each parameter and made of
    // characters GoogleTest accepts in a name.
    std::string Name() const {
        return std::string(stop.name) +
               (language == shell::ELanguage::English ? "_english" : "_myanmar");
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `StopInLanguage`; without it a failure would print the parameter as raw bytes.
void PrintTo(const StopInLanguage& param, std::ostream* out) {
    *out << param.Name();
}

std::vector<StopInLanguage> EveryStopInBothLanguages() {
    std::vector<StopInLanguage> params;
    for (shell::ELanguage language : {shell::ELanguage::English, shell::ELanguage::Myanmar}) {
        for (const tavik_test::TourStop& stop : tavik_test::TourStops())
            params.push_back({stop, language});
    }
    return params;
}

class EveryTourStop : public ::testing::TestWithParam<StopInLanguage> {};

TEST_P(EveryTourStop, HasNoTwoTapTakingControlsSharingArea) {
    const StopInLanguage& param = GetParam();
    tavik_test::TourRun run(param.stop, param.language);
    run.Reach(param.stop);
    // A fatal assertion inside `Reach` returns only from `Reach`; this stops the test from judging
    // a screen that was not reached.
    ASSERT_FALSE(HasFatalFailure());
    const auto overlaps = tavik_test::OverlappingControls(run.application->driver().scene());
    EXPECT_TRUE(overlaps.empty()) << param.Name() << ":\n"
                                  << tavik_test::Describe(overlaps)
                                  << run.application->driver().Visible().Describe();
}

INSTANTIATE_TEST_SUITE_P(Tour, EveryTourStop, ::testing::ValuesIn(EveryStopInBothLanguages()),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
