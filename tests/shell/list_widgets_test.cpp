/*
 * Drives lists, carousels, fading items and the side menu in headless scenes. Build makes a scene
 * with an InputManager and the widgets under test, and one tick lets them start. Tests then move
 * content by setting its position, as a finger would, or send touches and back presses, let time
 * run, and read positions, alphas and the named calls that reach a Listener. The widgets act on
 * what they find at a frame, so a change and its undoing need a tick between them. The popup flag
 * is global and shared by its holders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object_pool.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_graphic.h"
#include "shell/boxes/hud_box.h"
#include "shell/input/input_manager.h"
#include "shell/state/global_variables.h"
#include "shell/widgets/menu_ui_item.h"
#include "shell/widgets/more_item.h"
#include "shell/widgets/scroll_rect_snap.h"
#include "shell/widgets/scrollable_item.h"
#include "shell/widgets/scrollview_controller.h"
#include "shell/widgets/ui_slider_bar.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/log_capture.h"

using namespace shell;

namespace {

// Counts the calls by name it receives.
struct Listener : engine::Component {
    std::vector<std::string> calls;
    explicit Listener(std::vector<std::string> names) {
        // The name is captured by value because the handler outlives the constructor's list.
        for (const auto& name : names)
            RegisterHandler(name, [this, name] { calls.push_back(name); });
    }
};

struct Widgets : ::testing::Test {
    tavik_test::LogCapture capture;
    engine::HeadlessDriver driver;

    // The given function runs inside LoadScene, so pointers it fills can be used once Build
    // returns, and it may capture the test's locals by reference.
    void Build(std::function<void()> build) {
        driver.RegisterScene("Menu", [build](engine::Scene&) {
            engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
            build();
        });
        driver.LoadScene("Menu");
        driver.Tick();  // the widgets start
    }
    // A finger down and up on empty space.
    void TapEmptySpace() {
        // The tick between the two shows the touch as down in one frame and up in a later one. The
        // tap thus also takes two ticks of time.
        engine::Input::TouchBegin(9, {1800, 1000});
        driver.Tick();
        engine::Input::TouchEnd(9);
        driver.Tick();
    }
};

// ---- pull to refresh ----

// A list whose content is 400 high: it is past its top edge below y -1000 and past its
// bottom edge above y 1000.
struct PullToRefresh : Widgets {
    engine::GameObject* content = nullptr;
    ScrollviewController* controller = nullptr;
    Listener* listener = nullptr;

    void SetUp() override {
        Build([this] {
            content = engine::GameObject::Create("Content");
            content->rectTransform().sizeDelta = {600, 400};
            listener =
                engine::GameObject::Create("NewsList")
                    ->AddComponent<Listener>(std::vector<std::string>{
                        ScrollviewController::kOnRefresh, ScrollviewController::kOnNextPage});
            controller = engine::GameObject::Create("Scroll")->AddComponent<ScrollviewController>();
            controller->contents = content;
        });
        // The builder does not connect controller and listener; this call is what hands the
        // controller the object it is to notify, and it comes after the content has its height.
        controller->CalculateHeight(listener->gameObject());
    }
    void PullTo(float y) { content->rectTransform().anchoredPosition.y = y; }
};

TEST_F(PullToRefresh, APullHeldHalfASecondPastTheTopRefreshesOncePerPull) {
    PullTo(-1200);  // 200 past the top
    // Two stretches of 0.4 s make 0.8 s in all, yet no call comes because the tap restarts the
    // count; 0.1 s more brings the second stretch to 0.5 s.
    driver.RunFor(0.4);
    TapEmptySpace();  // let go: the hold starts again
    driver.RunFor(0.4);
    EXPECT_TRUE(listener->calls.empty()) << "0.4 s is not enough";

    driver.RunFor(0.1);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnRefreshFromScrollbar"}));
    driver.RunFor(2.0);
    EXPECT_EQ(listener->calls.size(), 1u) << "one request per pull";

    PullTo(0);  // back within the edges
    // Without this tick the controller would not see the content back inside its edges, and the
    // second pull would count as part of the first.
    driver.Tick();
    PullTo(-1200);
    driver.RunFor(0.55);
    EXPECT_EQ(listener->calls.size(), 2u);
}

TEST_F(PullToRefresh, OnlyAPullOf150PastTheEdgeCountsAndThePageCanBeCompleted) {
    // The limit is inclusive: 1150 is exactly 150 past the edge at 1000 and gives a call, 1100
    // does not. With bCompleted set, even 300 past the top asks for no refresh.
    const struct {
        float y;
        bool completed;
        std::vector<std::string> expected;
    } cases[] = {
        {1100, false, {}},  // 100 past the bottom
        {1150, false, {"OnNextPageFromScrollbar"}},
        {-1100, false, {}},  // 100 past the top
        {-1300, true, {}},   // the list says there is nothing more
    };
    for (const auto& c : cases) {
        listener->calls.clear();
        controller->bCompleted = c.completed;
        PullTo(0);
        driver.Tick();
        PullTo(c.y);
        driver.RunFor(1.0);
        EXPECT_EQ(listener->calls, c.expected) << "pulled to " << c.y;
    }
}

// ---- carousels ----

// A panel of items 300 apart (anchored x 0, 300, 600, ...) and a centre mark in the
// middle of the canvas.
struct Carousels : Widgets {
    engine::GameObject* panel = nullptr;
    ScrollRectSnap* snap = nullptr;

    void BuildCarousel(int count, bool unlimited = false) {
        Build([this, count, unlimited] {
            engine::GameObject* center = engine::GameObject::Create("Center");
            panel = engine::GameObject::Create("Panel");
            snap = engine::GameObject::Create("Carousel")->AddComponent<ScrollRectSnap>();
            snap->panel = panel;
            snap->center = center;
            snap->bUnlimitedScrolling = unlimited;
            for (int i = 0; i < count; ++i) {
                engine::GameObject* item =
                    engine::GameObject::Create("Item" + std::to_string(i), panel);
                // Items are added in order, so an item's place in transforms is its index. Item i
                // is at the centre when the panel is at -300 * i, for instance -600 for item 2.
                item->rectTransform().anchoredPosition = {300.0f * static_cast<float>(i), 0};
                snap->transforms.emplace_back(item);
            }
        });
    }
    float PanelX() const { return panel->rectTransform().anchoredPosition.x; }
    void PanelTo(float x) { panel->rectTransform().anchoredPosition.x = x; }
};

TEST_F(Carousels, LetGoTheCarouselSettlesOnTheNearestItemAndTheLaterOfTwoEqualOnes) {
    BuildCarousel(4);
    EXPECT_EQ(snap->btnDistnace, 300);
    EXPECT_EQ(snap->maxButtons, 4);

    PanelTo(-350);  // item 1 is 50 from the centre
    driver.RunFor(1.0);
    EXPECT_EQ(snap->minButtonNum, 1);
    EXPECT_NEAR(PanelX(), -300, 0.5);

    PanelTo(-450);  // items 1 and 2 are both 150 away
    driver.Tick();
    EXPECT_EQ(snap->minButtonNum, 2);

    snap->StartDrag();
    // Item 3 is 80 from the centre and item 2 is 220, but nothing may pull the panel until the
    // drag ends.
    PanelTo(-820);
    driver.RunFor(0.5);
    EXPECT_FLOAT_EQ(PanelX(), -820) << "a dragged panel is left where the finger puts it";
    snap->EndDrag();
    driver.RunFor(1.0);
    EXPECT_NEAR(PanelX(), -900, 0.5);
}

TEST_F(Carousels, GoToIndexClampsToTheItemsThereAre) {
    BuildCarousel(4);
    // The cases run on from one another: 99 begins at -900, where 3 ended, and must stay there,
    // and the last one goes back over the whole row within 0.6 s.
    const struct {
        int index;
        float x;
    } cases[] = {{-3, 0}, {2, -600}, {3, -900}, {99, -900}, {0, 0}};
    for (const auto& c : cases) {
        snap->GoToIndex(c.index);
        driver.RunFor(0.6);
        EXPECT_NEAR(PanelX(), c.x, 0.5) << "index " << c.index;
    }
}

TEST_F(Carousels, ACarouselOfOneItemOrNoneStaysPut) {
    BuildCarousel(1);
    // With one item there is no gap to measure, so the distance is 0. Index 4 is then clamped to
    // 0, which brings the panel back from -120.
    EXPECT_EQ(snap->btnDistnace, 0);
    PanelTo(-120);
    snap->GoToIndex(4);
    driver.RunFor(1.0);
    EXPECT_NEAR(PanelX(), 0, 0.5);
    EXPECT_EQ(snap->minButtonNum, 0);

    // With no items there is no index to clamp to, so the call must leave the panel alone.
    snap->transforms.clear();
    snap->GoToIndex(1);
    driver.RunFor(0.5);
    EXPECT_NEAR(PanelX(), 0, 0.5);
}

TEST_F(Carousels, AnEndlessCarouselMovesAnItemRoundOnlyWhenItIsPastHalfItsSpan) {
    BuildCarousel(4, true);  // a span of 1200
    PanelTo(-900);           // item 0 is 900 left of the centre, item 3 at it
    driver.Tick();
    // Half the span is 600. Item 0 is at -900, past it, and moves by a whole span to 1200, which
    // puts it 300 right of the centre. Item 1 is at exactly -600 and stays.
    EXPECT_FLOAT_EQ(snap->transforms[0]->rectTransform().anchoredPosition.x, 1200);
    EXPECT_FLOAT_EQ(snap->transforms[1]->rectTransform().anchoredPosition.x, 300)
        << "600 away is not past half the span";

    // Settled, nothing moves round any more.
    driver.RunFor(2.0);
    std::vector<float> settled;
    for (const auto& item : snap->transforms)
        settled.push_back(item->rectTransform().anchoredPosition.x);
    driver.RunFor(2.0);
    for (size_t i = 0; i < settled.size(); ++i)
        EXPECT_FLOAT_EQ(snap->transforms[i]->rectTransform().anchoredPosition.x, settled[i]);
    EXPECT_NEAR(PanelX(), -900, 0.5);
}

TEST_F(Carousels, TheButtonRowSnapsToTheNearestButtonTheLaterOnTies) {
    UI_SnapScrollRect* row = nullptr;
    Build([&] {
        engine::GameObject* center = engine::GameObject::Create("Center");
        panel = engine::GameObject::Create("Panel");
        row = engine::GameObject::Create("Row")->AddComponent<UI_SnapScrollRect>();
        row->panel = panel;
        row->center = center;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* button =
                engine::GameObject::Create("Button" + std::to_string(i), panel);
            button->rectTransform().anchoredPosition = {200.0f * static_cast<float>(i), 0};
            row->buttons.emplace_back(button);
        }
    });
    EXPECT_EQ(row->btnDistance, 200);
    PanelTo(-300);  // buttons 1 and 2 at equal distances
    driver.Tick();
    EXPECT_EQ(row->btnMinNum, 2);
    driver.RunFor(2.0);
    EXPECT_NEAR(PanelX(), -400, 0.5);
}

// ---- items that fade ----

TEST_F(Widgets, AnItemFadesInToItsOpacityAndOutFromWhereverItIs) {
    MenuUIItem* item = nullptr;
    ScrollableItem* row = nullptr;
    Build([&] {
        engine::GameObject* list = engine::GameObject::Create("List");
        engine::GameObject* object = engine::GameObject::Create("Item", list);
        object->AddComponent<engine::CanvasGroup>();
        item = object->AddComponent<MenuUIItem>();
        engine::GameObject* rowObject = engine::GameObject::Create("Row");
        rowObject->AddComponent<engine::CanvasGroup>()->alpha = 0;
        row = rowObject->AddComponent<ScrollableItem>();
        row->mainObject = engine::GameObject::Create("Content", rowObject);
    });
    engine::CanvasGroup* group = item->panel.get();
    ASSERT_NE(group, nullptr);

    item->gameObject()->SetParent(nullptr);
    // The fade takes 0.5 s to reach 0.8, so half the time gives 0.4. The wide tolerance allows for
    // the length of a frame.
    item->Show(0.5f, 0.8f);
    EXPECT_EQ(item->gameObject()->parent()->name(), "List") << "back under its first parent";
    driver.RunFor(0.25);
    EXPECT_NEAR(group->alpha, 0.4, 0.03);
    driver.RunFor(0.3);
    EXPECT_NEAR(group->alpha, 0.8, 1e-4);

    item->Hide(1.0f);
    EXPECT_FALSE(group->interactable);
    driver.RunFor(0.5);
    EXPECT_NEAR(group->alpha, 0.4, 0.03) << "from 0.8, not from 1";
    // The second call starts a new fade of 1 s from 0.4, so 0.5 s later alpha is 0.2; had the
    // first fade run on, it would be 0 by now.
    item->Hide(1.0f);  // hidden again while it fades
    driver.RunFor(0.5);
    EXPECT_NEAR(group->alpha, 0.2, 0.03);

    // A row shows its content only near the middle of its view.
    row->CheckPosition();
    driver.RunFor(0.3);
    EXPECT_TRUE(row->mainObject->activeSelf());
    EXPECT_NEAR(row->panel->alpha, 1, 1e-4);
    row->gameObject()->rectTransform().anchoredPosition.y = 71;
    row->CheckPosition();
    driver.RunFor(0.3);
    EXPECT_FALSE(row->mainObject->activeSelf());
    EXPECT_FLOAT_EQ(row->localPosY, 71);
}

// ---- the side menu ----

struct SideMenu : Widgets {
    UI_SliderBar* bar = nullptr;
    Listener* listener = nullptr;
    std::vector<std::string> selections;

    void SetUp() override {
        // Registered before the scene is built, because the bar makes its rows from the prefab of
        // this name.
        engine::Prefabs::Register("MoreItem", MoreItem::BuildRow);
        Build([this] {
            engine::GameObject* canvas = engine::GameObject::Create("Canvas");
            listener = engine::GameObject::Create("Screen", canvas)
                           ->AddComponent<Listener>(
                               std::vector<std::string>{"onAbout", "onNews", "onClicked"});
            engine::GameObject* object = engine::GameObject::Create("SideMenu", canvas);
            object->AddComponent<engine::CanvasGroup>();
            bar = object->AddComponent<UI_SliderBar>();
            bar->listener = listener->gameObject();
            bar->uiGrid = engine::GameObject::Create("Grid", object);
            // The three rows cover an icon name in lower case, another name and no icon at all.
            // The last has no onClicked, which must read as an empty handler name.
            bar->txtConfig = R"([{"title": "About", "onClicked": "onAbout", "icon": "max"},
                                 {"title": "News", "onClicked": "onNews", "icon": "Gift"},
                                 {"title": "Help"}])";
        });
        bar->OnSelectionChanged = [this](const MoreItemInfo& info) {
            selections.push_back(info.title);
        };
        driver.RunFor(0.8);  // rows just switched on wait 0.7 s before they take clicks
    }
    void Choose(size_t row) {
        // The press goes to the row's own button, so the waits of the buttons apply: a choice made
        // too soon after the last one or after switching on is ignored.
        bar->moreItemList[row]->btnItem->btnMain->Press();
        driver.Tick();
    }
    std::string Title(size_t row) const { return bar->moreItemList[row]->txtTitle->Text(); }
};

TEST_F(SideMenu, TheRowsComeFromTheConfigWithEveryIconNameGivingMax) {
    ASSERT_EQ(bar->moreItemList.size(), 3u);
    EXPECT_EQ(Title(0), "About");
    EXPECT_EQ(Title(2), "Help");
    for (const auto& row : bar->moreItemList)
        EXPECT_EQ(row->itemInfo().iconType, IconType::Max);
    EXPECT_EQ(bar->moreItemList[2]->itemInfo().onClicked, "");
    EXPECT_EQ(bar->gameObject()->parent(), nullptr) << "the bar waits at the scene's root";
}

TEST_F(SideMenu, ASecondOpenWithinATenthOfASecondIsIgnoredAndTheFlagIsHeldWhileOpen) {
    bar->ShowSlider(0.3f);
    EXPECT_TRUE(bar->bShowing);
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
    // ShowSlider works as a toggle, so a quick second call would close the bar it has just opened
    // were it not ignored.
    driver.RunFor(0.05);
    bar->ShowSlider(0.3f);
    EXPECT_TRUE(bar->bShowing) << "the second call came too soon";
    driver.RunFor(0.5);
    EXPECT_FLOAT_EQ(bar->gameObject()->rectTransform().anchoredPosition.x, UI_SliderBar::kShownX);

    // Another holder of the popup flag keeps it when the bar lets go.
    int otherBox = 0;
    // The holder is known by its address, so a plain local will do as a key. The flag drops once
    // the bar and this holder have both let go.
    HUDBox::HoldPopupFlag(&otherBox);
    bar->ShowSlider(0.3f);  // open: this closes it
    EXPECT_FALSE(bar->bShowing);
    driver.RunFor(0.3);
    EXPECT_FLOAT_EQ(bar->gameObject()->rectTransform().anchoredPosition.x, UI_SliderBar::kHiddenX);
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
    HUDBox::ReleasePopupFlag(&otherBox);
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
}

TEST_F(SideMenu, OpenedAgainRightAfterClosingTheBarKeepsItsHoldOnTheFlag) {
    bar->ShowSlider(0.3f);
    driver.RunFor(0.5);
    bar->HideSlider(0.3f);
    // 0.12 s lies between two limits: longer than the 0.1 s within which a second call is ignored,
    // shorter than the 0.2 s after which the close releases the flag. The run of 0.5 s below goes
    // past that release, which must not take the flag from the reopened bar.
    driver.RunFor(0.12);
    bar->ShowSlider(0.3f);  // before the close's release at 0.2 s
    driver.RunFor(0.5);
    EXPECT_TRUE(bar->bShowing);
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
}

TEST_F(SideMenu, AChosenRowClosesTheBarAndReachesTheListenerAndTheSelectionCallback) {
    bar->ShowSlider(0.3f);
    driver.RunFor(0.5);
    Choose(1);
    EXPECT_FALSE(bar->bShowing);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"onNews"}));
    EXPECT_EQ(selections, (std::vector<std::string>{"News"}));
    driver.RunFor(0.5);
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);

    // A row with no handler name reaches no handler, and the selection still comes.
    bar->ShowSlider(0.3f);
    // Long enough for the 0.6 s lock left by the first choice and for the 0.7 s wait of rows that
    // were switched on again.
    driver.RunFor(1.0);
    Choose(2);
    EXPECT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(selections.back(), "Help");
}

TEST_F(SideMenu, ATouchEndingElsewhereOrTheBackKeyClosesTheOpenBar) {
    bar->ShowSlider(0.3f);
    TapEmptySpace();  // the tap that opened it cannot close it at once
    EXPECT_TRUE(bar->bShowing);
    driver.RunFor(0.2);
    TapEmptySpace();
    EXPECT_FALSE(bar->bShowing);

    driver.RunFor(0.5);
    bar->ShowSlider(0.3f);
    driver.RunFor(0.2);
    engine::Input::PressBack();
    driver.Tick();
    EXPECT_FALSE(bar->bShowing);
}

TEST_F(SideMenu, RowsAreReplacedModifiedByIndexAndReturnedToThePool) {
    engine::SpawnPool& pool = engine::PoolManager::Pool(kObjectPool);
    // AddItems replaces the rows from the config. Two spawned and one free make the original
    // three, so no further row was built. Rows made from plain titles get the handler name
    // "onClicked".
    bar->AddItems({"One", "Two"});
    ASSERT_EQ(bar->moreItemList.size(), 2u);
    EXPECT_EQ(bar->SelectedIndex(), 0);
    EXPECT_EQ(bar->moreItemList[0]->itemInfo().onClicked, "onClicked");
    EXPECT_EQ(pool.SpawnedCount("MoreItem"), 2u);
    EXPECT_EQ(pool.FreeCount("MoreItem"), 1u) << "the third row went back to the pool";

    bar->ModifyItem(1, MoreItemInfo("ID_News", "", IconType::Max, engine::Color::White()));
    EXPECT_EQ(Title(1), "ID_News");  // a text id (no tables in this scene)
    // Two rows give the indices 0 and 1; 2 and -1 fall outside and must be ignored without
    // touching row 0.
    bar->ModifyItem(2, MoreItemInfo("ID_Nothing", "", IconType::Max, engine::Color::White()));
    bar->ModifyItem(-1, MoreItemInfo("ID_Nothing", "", IconType::Max, engine::Color::White()));
    EXPECT_EQ(Title(0), "One");

    bar->ClearItems();
    EXPECT_TRUE(bar->moreItemList.empty());
    EXPECT_EQ(pool.SpawnedCount("MoreItem"), 0u);
}

// The bar over a screen: one press of the back key closes the bar, not the screen, even
// though the bar was made after the screens (and updates after them).
struct SideMenuOverScreen : shell_test::ShellScene {};

TEST_F(SideMenuOverScreen, OneBackPressClosesTheOpenBarOnly) {
    UI_SliderBar* bar = nullptr;
    Load([&bar] {
        engine::GameObject* object = engine::GameObject::Create("SideMenu");
        object->AddComponent<engine::CanvasGroup>();
        bar = object->AddComponent<UI_SliderBar>();
    });
    driver.RunFor(1.2);
    // The last press expects to land on the main menu, so lastMenu is set before the ThreatsMenu
    // box is made.
    GlobalVariables::lastMenu = MenuType::MainMenu;
    manager->DestroyBox();
    manager->CreateBox(MenuType::ThreatsMenu);
    driver.RunFor(0.6);

    bar->ShowSlider(0.3f);
    driver.RunFor(0.4);
    PressBack();
    EXPECT_FALSE(bar->bShowing);
    EXPECT_EQ(manager->activeObject.get(), manager->objThreatsMenu.get());
    // The popup flag is released a little after the close, so the second press comes once it is
    // down and can reach the screen.
    driver.RunFor(0.5);
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
    PressBack();
    EXPECT_EQ(manager->activeObject.get(), manager->objMainMenu.get());
}

}  // namespace
