#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_controls.h"
#include "engine/ui/ui_toggle.h"
#include "tests/engine/ui_test_helpers.h"
#include "tests/support/log_capture.h"

using namespace engine;
using tavik_test::ButtonAt;
using tavik_test::ImageAt;
using tavik_test::PlacedObject;
using tavik_test::TapAt;

namespace {

// Keeps the order of the raycast, topmost element first, so a comparison checks the draw order as
// well as the hits.
std::vector<std::string> NamesUnder(Vector2 point) {
    std::vector<std::string> names;
    for (const auto& hit : EventSystem::current().RaycastAll(point))
        names.push_back(hit.gameObject->name());
    return names;
}

// A full-screen backdrop with two overlapping buttons; B is drawn over A.
struct TwoButtons {
    // The initialisers run in this order: the engine before any object, the root before its
    // children, and the click counters before the buttons that are given their addresses.
    Engine engine;
    GameObject* root = PlacedObject("Root", nullptr, {0, 0, 1920, 1080});
    GameObject* back = ImageAt("Back", root, {0, 0, 1920, 1080});
    int clicksA = 0, clicksB = 0;
    Button* a = ButtonAt("A", root, {100, 100, 200, 100}, &clicksA);
    Button* b = ButtonAt("B", root, {200, 100, 200, 100}, &clicksB);
    // A spans x 100 to 300 and B 200 to 400, both with y 100 to 200, so this point lies in both.
    static constexpr Vector2 kOverlap{250, 150};
};

}  // namespace

TEST(EventSystemHitTest, ElementsUnderAPointFollowDrawOrderVisibilityAndGroups) {
    struct Case {
        const char* what;
        std::function<void(TwoButtons&)> setup;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"later sibling on top", [](TwoButtons&) {}, {"B", "A", "Back"}},
        {"hidden object is not hit",
         [](TwoButtons& s) { s.b->gameObject()->SetActive(false); },
         {"A", "Back"}},
        {"group at alpha 0 is not hit",
         [](TwoButtons& s) { s.b->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; },
         {"A", "Back"}},
        {"alpha 0 of a parent group hides the children",
         [](TwoButtons& s) { s.root->AddComponent<CanvasGroup>()->alpha = 0; },
         {}},
        {"group that does not block input is not hit",
         [](TwoButtons& s) {
             // With its hits switched off, B lets the point through to A; compare the next case,
             // where B is disabled but still found.
             s.b->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         {"A", "Back"}},
        {"non-interactable group still covers what is below",
         [](TwoButtons& s) {
             s.b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
         },
         {"B", "A", "Back"}},
        {"graphic that catches no hits",
         [](TwoButtons& s) { s.b->GetComponent<Image>()->raycastTarget = false; },
         {"A", "Back"}},
        {"moving A last puts it on top",
         [](TwoButtons& s) { s.a->gameObject()->SetAsLastSibling(); },
         {"A", "B", "Back"}},
        {"a mask clips its children",
         [](TwoButtons& s) {
             // The viewport ends at x 220, so the tested point at x 250 is outside the mask
             // although it is within B.
             GameObject* viewport = PlacedObject("Viewport", s.root, {0, 0, 220, 1080});
             viewport->AddComponent<RectMask2D>();
             s.b->gameObject()->SetParent(viewport);
         },
         {"A", "Back"}},
    };
    for (const auto& c : cases) {
        // Each case starts from a new scene, since the setups change flags, parents and sibling
        // order.
        TwoButtons scene;
        c.setup(scene);
        EXPECT_EQ(NamesUnder(TwoButtons::kOverlap), c.expected) << c.what;
    }
}

TEST(EventSystemHitTest, ChildRectFollowsAnchorsPivotAndParentScale) {
    Engine engine;
    GameObject* panel = PlacedObject("Panel", nullptr, {100, 100, 400, 200});
    panel->transform().localScale = {2, 2, 1};  // around its pivot, the lower-left corner
    GameObject* child = GameObject::Create("Child", panel);
    child->AddComponent<Image>();
    auto& rt = child->rectTransform();
    // Anchors and pivot at (1, 1) put the child's upper-right corner on the panel's. Its
    // lower-left corner is then at (350, 180) in the panel, which after doubling and the panel's
    // offset of 100 becomes (800, 460) on the canvas.
    rt.anchorMin = {1, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {1, 1};
    rt.sizeDelta = {50, 20};
    Rect r = CanvasRectOf(child);
    EXPECT_FLOAT_EQ(r.x, 100 + 2 * (400 - 50));
    EXPECT_FLOAT_EQ(r.y, 100 + 2 * (200 - 20));
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 40);
    // One unit inside the corner is enough to hit the child; the panel below it is not listed.
    EXPECT_EQ(NamesUnder({r.x + 1, r.y + 1}), std::vector<std::string>{"Child"});
}

TEST(EventSystemHitTest, AnObjectScaledToNothingIsNotHitWhereItsRectShrankTo) {
    TwoButtons scene;
    auto& rt = scene.b->gameObject()->rectTransform();
    // The centre of B is (300, 150). Moving the pivot and the position there together leaves the
    // rectangle where it was, and the zero scale then shrinks it to exactly this point. The point
    // is also on A's right edge, and A counts as hit, so B cannot be ruled out by the edge alone.
    const Vector2 centre{rt.anchoredPosition.x + 100, rt.anchoredPosition.y + 50};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = centre;
    scene.b->gameObject()->transform().localScale = {0, 0, 1};
    EXPECT_EQ(NamesUnder(centre), (std::vector<std::string>{"A", "Back"}));
}

TEST(EventSystemClick, GoesToTheTopmostControlOnly) {
    TwoButtons scene;
    TapAt(scene.engine, TwoButtons::kOverlap);
    EXPECT_EQ(scene.clicksB, 1);
    EXPECT_EQ(scene.clicksA, 0);
    // At x 120 only A is under the finger, because B starts at 200.
    TapAt(scene.engine, {120, 150});
    EXPECT_EQ(scene.clicksA, 1);
}

TEST(EventSystemClick, ReachesTheButtonThroughItsLabel) {
    TwoButtons scene;
    // The caption is placed relative to A, so it covers canvas x and y from 100 to 200 and lies on
    // top of the button at the tapped point. The click has to pass from the label up to its
    // parent.
    GameObject* caption = PlacedObject("Caption", scene.a->gameObject(), {0, 0, 100, 100});
    caption->AddComponent<Label>()->text = "OK";
    TapAt(scene.engine, {110, 110});
    EXPECT_EQ(scene.clicksA, 1);
}

TEST(EventSystemClick, NonInteractableControlsTakeNoClickAndBlockWhatIsBelow) {
    TwoButtons scene;
    scene.b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    TapAt(scene.engine, TwoButtons::kOverlap);
    // The sum shows both halves of the rule: B ignores the click, and A below it does not receive
    // it instead.
    EXPECT_EQ(scene.clicksA + scene.clicksB, 0);
    EXPECT_EQ(scene.b->currentSelectionState(), SelectionState::Disabled);

    scene.a->SetInteractable(false);
    TapAt(scene.engine, {120, 150});
    EXPECT_EQ(scene.clicksA, 0);
}

// A box lets its buttons take input by setting its group's flag, a plain field: the
// buttons must then look like buttons again, not stay dimmed as disabled.
TEST(EventSystemClick, AControlsTintFollowsItsGroupLettingItTakeInput) {
    TwoButtons scene;
    auto* group = scene.b->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    // The flag is a plain field and announces nothing, so the tint can only follow in a tick.
    // Without the tick the old colour would still be there.
    scene.engine.Tick(1.0 / 60);
    const Graphic* graphic = scene.b->targetGraphic.get();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->tint, scene.b->colors.disabledColor);
    group->interactable = true;
    scene.engine.Tick(1.0 / 60);
    EXPECT_EQ(graphic->tint, scene.b->colors.normalColor);
}

TEST(EventSystemClick, ReleaseOverAnotherControlIsNoClick) {
    TwoButtons scene;
    Input::TouchBegin(0, {120, 150});
    scene.engine.Tick(1.0 / 60);
    EXPECT_TRUE(scene.a->IsPressed());
    // This point is over B and past A's right edge at 300, so press and release fall on different
    // controls.
    Input::TouchMove(0, {350, 150});
    scene.engine.Tick(1.0 / 60);
    Input::TouchEnd(0);
    scene.engine.Tick(1.0 / 60);
    EXPECT_EQ(scene.clicksA + scene.clicksB, 0);
    EXPECT_FALSE(scene.a->IsPressed());
}

TEST(EventSystemClick, AThrowingListenerIsLoggedAndTheNextStillRuns) {
    tavik_test::LogCapture log;
    TwoButtons scene;
    scene.a->onClick.AddListener([] { throw std::runtime_error("boom"); });
    int after = 0;
    scene.a->onClick.AddListener([&] { ++after; });
    // The counter from ButtonAt, the throwing listener and the last one all belong to the same
    // click; the exception must stop neither the others nor the tick.
    TapAt(scene.engine, {120, 150});
    EXPECT_EQ(after, 1);
    EXPECT_EQ(scene.clicksA, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

namespace {
// Records the pointer events it receives with the pointer's screen position.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    std::vector<std::string> events;
    void Note(const char* what, const PointerEventData& e) {
        // Cuts the position to whole units so the expected strings stay simple.
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)));
    }
    void OnPointerEnter(const PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }
};
}  // namespace

TEST(EventSystemDrag, BeginStepsAndEndCarryThePointerPosition) {
    Engine engine;
    GameObject* item = ImageAt("Item", nullptr, {0, 0, 100, 100});
    auto* recorder = item->AddComponent<Recorder>();
    // Finger 3 is used without a finger 0, so the drag must follow the finger's own number.
    Input::TouchBegin(3, {50, 50});
    engine.Tick(1.0 / 60);
    Input::TouchMove(3, {55, 50});  // under the drag threshold
    engine.Tick(1.0 / 60);
    // Now 30 units from the press, which passes the threshold; begin and the first drag step both
    // come in this tick, at 80.
    Input::TouchMove(3, {80, 50});
    engine.Tick(1.0 / 60);
    Input::TouchMove(3, {300, 50});  // off the item: the drag goes on
    engine.Tick(1.0 / 60);
    Input::TouchEnd(3);
    engine.Tick(1.0 / 60);
    // The move of 5 units leaves no entry. Leaving the item is reported before the drag step at
    // the same position, and end uses the last position, 300, because lifting the finger gives
    // none.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter 50", "begin 80", "drag 80",
                                                          "exit 300", "drag 300", "end 300"}));
}

TEST(EventSystemDrag, DraggingAScrollListIsNoClickOnTheRowUnderTheFinger) {
    Engine engine;
    GameObject* view = ImageAt("View", nullptr, {0, 0, 400, 400});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // The content is 1000 high in a view of 400, so it can travel 600. At y -600 its top meets the
    // top of the view, which is position 1.
    GameObject* content = PlacedObject("Content", view, {0, -600, 400, 1000});
    scroll->content = content;
    scroll->horizontal = false;
    int clicks = 0;
    // The row's 700 to 800 in the content is 100 to 200 in the view, right under the finger at
    // 150.
    ButtonAt("Row", content, {0, 700, 400, 100}, &clicks);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    Input::TouchBegin(0, {200, 150});
    engine.Tick(1.0 / 60);
    Input::TouchMove(0, {200, 250});
    engine.Tick(1.0 / 60);
    Input::TouchEnd(0);
    engine.Tick(1.0 / 60);
    // The row moved up with the finger and is still under it on release, so only the drag itself
    // can have prevented the click.
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->rectTransform().anchoredPosition.y, -500);
    // After moving up by 100 the content has 500 of its 600 left: 500 / 600 is 0.8333.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8333f, 1e-3);

    // Dragged past its end the content stops at the edge.
    Input::TouchBegin(0, {200, 150});
    engine.Tick(1.0 / 60);
    // The finger moves 850, which would take the content from -500 to 350.
    Input::TouchMove(0, {200, 1000});
    engine.Tick(1.0 / 60);
    Input::TouchEnd(0);
    engine.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(content->rectTransform().anchoredPosition.y, 0);
}

TEST(EventSystemSelection, PressSelectsAndTheSelectionMovesRightThenDown) {
    Engine engine;
    int unused = 0;
    Button* first = ButtonAt("First", nullptr, {0, 500, 100, 100}, &unused);
    // Right sits 20 higher than First and still counts as its neighbour to the right. Below has
    // the smaller y and so is the lower one.
    Button* right = ButtonAt("Right", nullptr, {300, 520, 100, 100}, &unused);
    Button* below = ButtonAt("Below", nullptr, {300, 100, 100, 100}, &unused);
    EventSystem& events = EventSystem::current();
    TapAt(engine, {50, 550});
    EXPECT_EQ(events.currentSelectedGameObject(), first->gameObject());
    EXPECT_TRUE(events.MoveSelection(MoveDirection::Right));
    EXPECT_EQ(events.currentSelectedGameObject(), right->gameObject());
    // False reports that there is no control further to the right.
    EXPECT_FALSE(events.MoveSelection(MoveDirection::Right));
    EXPECT_TRUE(events.MoveSelection(MoveDirection::Down));
    EXPECT_EQ(events.currentSelectedGameObject(), below->gameObject());
    TapAt(engine, {1500, 900});  // empty space clears it
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

TEST(Toggles, ATapFlipsTheToggleAndAGroupKeepsOneOn) {
    Engine engine;
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    std::vector<std::string> changes;
    auto make = [&](const char* name, float x) {
        GameObject* o = ImageAt(name, nullptr, {x, 0, 100, 100});
        auto* t = o->AddComponent<Toggle>();
        t->SetGroup(group);
        // The name is captured by value because the listener outlives this call; the list is
        // captured by reference and must outlive the toggles' changes.
        t->onValueChanged.AddListener([&changes, name](bool on) {
            changes.push_back(std::string(name) + (on ? " on" : " off"));
        });
        return t;
    };
    Toggle* english = make("English", 0);
    Toggle* myanmar = make("Myanmar", 200);
    engine.Tick(1.0 / 60);  // the group's start turns the first on
    EXPECT_TRUE(english->isOn());
    TapAt(engine, {250, 50});
    EXPECT_TRUE(myanmar->isOn());
    EXPECT_FALSE(english->isOn());
    TapAt(engine, {250, 50});  // the last one on stays on
    EXPECT_TRUE(myanmar->isOn());
    // The old toggle reports off before the new one reports on, and the refused tap on the last
    // one adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"English on", "English off", "Myanmar on"}));

    group->allowSwitchOff = true;
    TapAt(engine, {250, 50});
    EXPECT_FALSE(myanmar->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(Toggles, SettingAllOffSwitchesEveryToggleOffAlsoInAGroupThatKeepsOneOn) {
    Engine engine;
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    std::vector<std::string> changes;
    std::vector<Toggle*> toggles;
    for (const char* name : {"English", "Myanmar"}) {
        auto* t = GameObject::Create(name)->AddComponent<Toggle>();
        t->SetGroup(group);
        t->onValueChanged.AddListener([&changes, name](bool on) {
            changes.push_back(std::string(name) + (on ? " on" : " off"));
        });
        toggles.push_back(t);
    }
    engine.Tick(1.0 / 60);
    ASSERT_TRUE(toggles[0]->isOn());

    // The argument false keeps the listeners quiet, so the list still ends with "English on".
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, std::vector<std::string>{"English on"}) << "switched off silently";
    EXPECT_FALSE(group->allowSwitchOff) << "the group's own rule is unchanged";

    toggles[1]->SetIsOn(true);
    // Without an argument the listeners are told, which adds "Myanmar off".
    group->SetAllTogglesOff();
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"English on", "Myanmar on", "Myanmar off"}));
    // With none on, the rule holds again for a toggle switched off by hand.
    toggles[0]->SetIsOn(true);
    // The group refuses this because no other toggle is on; switching all off is the exception to
    // its rule, not a change of it.
    toggles[0]->SetIsOn(false);
    EXPECT_TRUE(toggles[0]->isOn());
}

TEST(Sliders, PressAndDragSetTheValueAlongTheSlider) {
    Engine engine;
    GameObject* o = ImageAt("Volume", nullptr, {100, 0, 400, 50});
    auto* slider = o->AddComponent<Slider>();
    // Starts outside the slider's range, so a listener that was never called cannot pass for a
    // value.
    float last = -1;
    slider->onValueChanged.AddListener([&](float v) { last = v; });
    // The slider begins at x 100 and is 400 wide, so pressing at 200 gives (200 - 100) / 400 =
    // 0.25 without any drag.
    Input::TouchBegin(0, {200, 25});
    engine.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(last, 0.25f);
    // Far beyond the right end at 500: the share would be 2 and is held at 1.
    Input::TouchMove(0, {900, 25});
    engine.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    Input::TouchEnd(0);
    engine.Tick(1.0 / 60);
}

TEST(EventSystemHitTest, ScreenPointsScaleToTheReferenceCanvas) {
    TwoButtons scene;
    // Half the reference size, so a touch at (60, 75) stands for (120, 150) on the canvas, which
    // is over A alone.
    Canvas::SetScreenSize({960, 540});
    EXPECT_EQ(NamesUnder({60, 75}), (std::vector<std::string>{"A", "Back"}));
    TapAt(scene.engine, {60, 75});
    // The screen size is shared with other tests, so it is put back before the last checks. At the
    // reference size the screen rectangle equals the canvas rectangle.
    Canvas::SetScreenSize({Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    EXPECT_EQ(scene.clicksA, 1);
    EXPECT_EQ(ScreenRectOf(scene.a->gameObject()), (Rect{100, 100, 200, 100}));
}
