/*
 * Runs the shell's screens and boxes on a headless engine driver and checks when a screen hides,
 * becomes active or turns its children off, and who receives a press of the back key. A typical
 * test loads the scene, lets simulated time pass the hide at start, opens a screen through the
 * manager and waits until it is active, because a back press before that is ignored. Screens and
 * boxes share the return target and the popup flag through GlobalVariables. The last two tests
 * start a second engine and check that such state does not carry over.
 */
#include "shell/screens/menu.h"

#include "server_core/ov_cache_manager.h"
#include "server_core/ov_profiler.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_application.h"
#include "server_services/ov_news_article.h"
#include "server_services/ov_player.h"
#include "server_services/ov_user.h"
#include "shell/boxes/box_builders.h"
#include "shell/boxes/hud_box.h"
#include "shell/screens/my_main_menu.h"
#include "shell/widgets/item_animator.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

using shell_test::ShellScene;

struct Screens : ShellScene {
    Menu* threats() { return manager->objThreatsMenu.get(); }
    // The manager's first screen comes 0.5 s after start; skip past it.
    void Settle() {
        // The 1.2 s leave 0.7 s after the manager's first screen, more than the half second a
        // screen needs to become active. The log is cleared last so that a test's counts start
        // from zero.
        Load();
        driver.RunFor(1.2);
        engine::Log::ClearCapture();
    }
    // Leaving and showing are two separate manager calls. Leaving is ignored while the current
    // screen is not yet active, so a test that opens two screens in a row has to let more than
    // half a second pass between them.
    void Open(MenuType type) {
        manager->DestroyBox();
        manager->CreateBox(type);
    }
};

TEST_F(Screens, EveryScreenHidesItself0point2SecondsAfterStart) {
    Load();
    // One frame in, the children are still on, so the later check sees a real change. The 0.05 s
    // margin keeps that check clear of the exact moment of the hide.
    driver.Tick();
    EXPECT_TRUE(ChildrenOn(threats()));
    driver.RunFor(Menu::kHideAtStartSeconds + 0.05);
    EXPECT_FALSE(ChildrenOn(threats()));
    EXPECT_EQ(threats()->panel->alpha, 0.0f);
}

TEST_F(Screens, BackAndLeavingAreIgnoredForHalfASecondAfterAScreenOpens) {
    Settle();
    // Back returns to lastMenu, so it names a screen other than the one under test; otherwise a
    // press that worked could not be told from one that was ignored.
    GlobalVariables::lastMenu = MenuType::MainMenu;
    Open(MenuType::ThreatsMenu);
    // With a limit of 0.5 s this stops at 0.3 s, where both ways of leaving, the key and a direct
    // DestroyMenu, must be refused. Another 0.25 s brings the total to about 0.55 s, and the same
    // press is accepted.
    driver.RunFor(Menu::kActivateSeconds - 0.2);
    PressBack();
    threats()->DestroyMenu();
    EXPECT_EQ(manager->activeObject.get(), threats());
    EXPECT_TRUE(ChildrenOn(threats()));
    driver.RunFor(0.25);  // past the half second
    ASSERT_TRUE(threats()->bActive);
    PressBack();
    EXPECT_EQ(manager->activeObject.get(), manager->objMainMenu.get());
    EXPECT_FALSE(threats()->bActive);
}

TEST_F(Screens, ALeftScreenTurnsItsChildrenOff0point4SecondsLater) {
    Settle();
    Open(MenuType::ThreatsMenu);
    // The screen must be active before it is left: in its first half second the leaving would be
    // ignored and the children would stay on.
    driver.RunFor(0.6);
    Open(MenuType::MainMenu);
    // The two runs straddle the 0.4 s limit: the children are still on 0.35 s after leaving and
    // off after 0.45 s.
    driver.RunFor(Menu::kChildrenOffSeconds - 0.05);
    EXPECT_TRUE(ChildrenOn(threats()));
    driver.RunFor(0.1);
    EXPECT_FALSE(ChildrenOn(threats()));
}

TEST_F(Screens, AScreensOwnBackButtonTakesItBackLikeTheBackKey) {
    UI_Button* button = nullptr;
    Load([&] {
        button = box_builders::Button("Back", threats()->gameObject()->Child(0), {}, "ID_Back");
        threats()->btnBack = button;
    });
    driver.RunFor(1.2);
    GlobalVariables::lastMenu = MenuType::MainMenu;
    Open(MenuType::ThreatsMenu);
    driver.RunFor(0.8);  // the screen is active and its freshly shown button takes clicks
    ASSERT_TRUE(threats()->bActive);
    button->btnMain->Press();
    driver.Tick();
    EXPECT_EQ(manager->activeObject.get(), manager->objMainMenu.get());
    EXPECT_FALSE(threats()->bActive);
}

TEST_F(Screens, TheBackKeyDoesNothingOnAScreenThatDisablesIt) {
    Settle();
    Open(MenuType::ThreatsMenu);
    threats()->bDisableBackButton = true;
    // Waiting past the half second rules out the activation delay, so the flag is what keeps the
    // screen open.
    driver.RunFor(0.6);
    PressBack();
    EXPECT_EQ(manager->activeObject.get(), threats());
}

TEST_F(Screens, AScreenThatIsItsOwnReturnTargetStaysVisibleAfterBack) {
    Settle();
    Open(MenuType::LoginMenu);
    // With the screen as its own return target, a turn-off left over from leaving it, due after
    // 0.4 s, would blank the screen that back is meant to show. The 1.0 s run after the press goes
    // past that moment and past the half second to activation.
    GlobalVariables::lastMenu = MenuType::LoginMenu;
    driver.RunFor(0.6);
    PressBack();
    driver.RunFor(1.0);
    Menu* login = manager->objLoginMenu.get();
    EXPECT_TRUE(ChildrenOn(login));
    EXPECT_EQ(login->panel->alpha, 1.0f);
    EXPECT_TRUE(login->bActive);
}

TEST_F(Screens, AScreenTypeWithoutAScreenIsLoggedUnlessReleased) {
    Settle();
    // A type with no screen yields null and leaves activeObject empty, so the DestroyBox below has
    // to cope with an empty one.
    EXPECT_EQ(manager->CreateBox(MenuType::DashboardMenu), nullptr);
    EXPECT_EQ(log.Count("DashboardMenu menu type doesn't exist"), 1u);
    EXPECT_FALSE(manager->activeObject);
    manager->DestroyBox();  // nothing to leave

    Orvanta::OV_Config::bReleaseVersion = true;
    // The count covers both calls: the one line is still DashboardMenu's, so ShopMenu added none
    // with the release switch on. The search text omits the type name so that a line for either
    // type would count.
    manager->CreateBox(MenuType::ShopMenu);
    EXPECT_EQ(log.Count("menu type doesn't exist"), 1u);
}

TEST_F(Screens, TheManagerAccessorLogsItsMissTextWhenThereIsNone) {
    // An empty scene holds no manager, so the lookup yields null and logs. The text is matched
    // letter by letter, including the space before the line break.
    driver.RegisterScene("Empty", [](engine::Scene&) {});
    driver.LoadScene("Empty");
    EXPECT_EQ(MainMenuManager::instance(), nullptr);
    EXPECT_TRUE(log.Contains(
        "Could not locate an MenuManager object. \n You have to have exactly one MenuManager in "
        "the scene."));
}

TEST_F(Screens, AScreenDestroyedWhileHoldingThePopupFlagLetsGoOfIt) {
    Settle();
    threats()->ShowPopupBox();
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
    // The result is read after a frame has passed. The flag and the count of its holders must
    // agree: a destroyed holder shows in neither.
    engine::Destroy(threats()->gameObject());
    driver.Tick();
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
    EXPECT_EQ(HUDBox::PopupFlagHolders(), 0u);
}

// A box over the screen: one press of the back key closes the box, not the screen.
struct BoxOverScreen : Screens {
    HUDBox* box = nullptr;
    void SetUp() override {
        // OneBackPressClosesTheBoxOnly reads the active state of the content child made here. The
        // 1.2 s run lets the hides at start finish, and the later 0.6 s makes the screen beneath
        // active, so a press that slipped past the box would really leave that screen.
        Load([this] {
            engine::GameObject* object = engine::GameObject::Create("Box");
            object->AddComponent<engine::CanvasGroup>();
            engine::GameObject::Create("Content", object);
            box = object->AddComponent<HUDBox>();
        });
        driver.RunFor(1.2);
        GlobalVariables::lastMenu = MenuType::MainMenu;
        Open(MenuType::ThreatsMenu);
        driver.RunFor(0.6);
    }
};

TEST_F(BoxOverScreen, OneBackPressClosesTheBoxOnly) {
    box->Show();
    driver.RunFor(0.4);
    PressBack();
    EXPECT_FALSE(box->bActive);
    EXPECT_EQ(manager->activeObject.get(), threats());
    // bActive falls at the press itself, while the popup flag and the content are read 0.9 s
    // later, once the box has put itself away. The second press then shows that a closed box no
    // longer stands in the screen's way.
    driver.RunFor(0.9);
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
    EXPECT_FALSE(box->gameObject()->Child(0)->activeSelf());
    PressBack();
    EXPECT_EQ(manager->activeObject.get(), manager->objMainMenu.get());
}

TEST_F(BoxOverScreen, AHiddenBoxLeavesTheBackKeyToTheScreen) {
    // Setting the flag by hand shows that the flag alone does not hold the key: the box in this
    // scene is hidden, so the press still reaches the screen.
    GlobalVariables::bShowingPopupBox = true;  // another box is putting itself away
    PressBack();
    EXPECT_EQ(manager->activeObject.get(), manager->objMainMenu.get());
}

// A screen whose back action asks a question in a box drawn over it.
struct PromptingScreen : Menu {
    engine::Ref<HUDBox> prompt;
    // Does not call Menu::onBack, so the screen stays open whatever the prompt does. Without a
    // prompt a press has no effect.
    void onBack() override {
        if (prompt)
            prompt->Show();
    }
};

TEST_F(Screens, ABoxThatTheBackKeyOpensIsNotClosedByTheSamePress) {
    PromptingScreen* screen = nullptr;
    HUDBox* box = nullptr;
    Load([&] {
        engine::GameObject* panel = engine::GameObject::Create("PromptingScreen");
        panel->AddComponent<engine::CanvasGroup>();
        engine::GameObject::Create("Content", panel);
        screen = panel->AddComponent<PromptingScreen>();
        // Taking the manager's news slot lets Open(MenuType::NewsMenu) bring up this screen by the
        // normal path.
        manager->objNewsMenu = screen;
        engine::GameObject* object = engine::GameObject::Create("Box");
        object->AddComponent<engine::CanvasGroup>();
        engine::GameObject::Create("Content", object);
        box = object->AddComponent<HUDBox>();
        screen->prompt = box;
    });
    driver.RunFor(1.2);
    Open(MenuType::NewsMenu);
    driver.RunFor(0.6);
    PressBack();
    EXPECT_TRUE(box->bActive);
    // If this press reached the screen as well, onBack would call Show again and the box would not
    // stay closed.
    PressBack();  // the next press goes to the box
    EXPECT_FALSE(box->bActive);
    EXPECT_EQ(manager->activeObject.get(), screen);
}

// An animator on a screen's own object animates the screen, it is not one of its items:
// showing the items must not cancel the screen's own fade-in.
TEST_F(Screens, AnAnimatorOnTheScreensOwnObjectDoesNotStopItsFadeIn) {
    ItemAnimator* own = nullptr;
    ItemAnimator* item = nullptr;
    Load([&] {
        own = threats()->gameObject()->AddComponent<ItemAnimator>();
        item = threats()->gameObject()->Child(0)->AddComponent<ItemAnimator>();
    });
    driver.RunFor(1.2);
    Open(MenuType::ThreatsMenu);
    driver.RunFor(0.6);
    EXPECT_EQ(threats()->panel->alpha, 1.0f);
    // Of the two animators, the one on the content child alone belongs in the list. The alpha of 1
    // after 0.6 s shows that the fade-in ran to its end.
    ASSERT_EQ(threats()->itemAnimators.size(), 1u);
    EXPECT_EQ(threats()->itemAnimators[0].get(), item);
    EXPECT_FALSE(own->animationStatus);
}

// A screen in front whose back is disabled swallows the press, even when another screen
// beneath it would take it.
TEST_F(Screens, AScreenInFrontWithBackDisabledSwallowsThePress) {
    Settle();
    GlobalVariables::lastMenu = MenuType::MainMenu;
    Menu* login = manager->objLoginMenu.get();
    Open(MenuType::LoginMenu);
    driver.RunFor(0.6);
    // SetupMenu goes past the manager, so activeObject is still login while the threats screen
    // lies in front. Login is active at the press too; had it taken the key, activeObject would
    // have become the main menu.
    threats()->SetupMenu();  // drawn over the login screen
    threats()->bDisableBackButton = true;
    driver.RunFor(0.6);
    ASSERT_TRUE(login->bActive);
    PressBack();
    EXPECT_EQ(manager->activeObject.get(), login);
    EXPECT_TRUE(login->bActive);
}

// A screen that runs a game: the press is left to the game, which reads it from the
// router in its own update.
struct GameScreen : Menu {
    bool gameRunning = true;
    int backs = 0;
    bool LeavesBackKeyToGame() const override { return gameRunning; }
    void onBack() override { ++backs; }
};
// Polls the router once a frame, so a total of 1 after one press also means that the press is
// reported in a single frame.
struct Game : engine::Component {
    int backs = 0;
    void Update() override {
        if (BackKeyRouter::Current()->PressLeftToGame())
            ++backs;
    }
};

TEST_F(Screens, AScreenRunningAGameLeavesTheBackKeyToTheGame) {
    GameScreen* screen = nullptr;
    Game* game = nullptr;
    Load([&] {
        // The game asks before components created later have updated, so the router must already
        // have settled who gets the press.
        game = engine::GameObject::Create("Game")->AddComponent<Game>();  // updates first
        engine::GameObject* panel = engine::GameObject::Create("GameScreen");
        panel->AddComponent<engine::CanvasGroup>();
        engine::GameObject::Create("Content", panel);
        screen = panel->AddComponent<GameScreen>();
        manager->objNewsMenu = screen;
    });
    driver.RunFor(1.2);
    Open(MenuType::NewsMenu);
    driver.RunFor(0.6);
    PressBack();
    EXPECT_EQ(game->backs, 1);
    EXPECT_EQ(screen->backs, 0);
    // The same open screen now gets the press through onBack, with no need to reopen it, and the
    // game's count stays at 1.
    screen->gameRunning = false;
    PressBack();
    EXPECT_EQ(game->backs, 1);
    EXPECT_EQ(screen->backs, 1);
}

// The shell's per-engine state: a second engine after one that left a box showing, the
// click lock taken, another return target and the release switch on starts clean.
TEST(ShellState, ASecondEngineAfterTheFirstStartsClean) {
    tavik_test::LogCapture log;
    {
        // The block ends the first engine before the second is created. The assertions at its end
        // make sure the state was really set, or the checks after it would prove nothing.
        engine::HeadlessDriver driver;
        driver.RegisterScene("Menu", [](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Box");
            object->AddComponent<engine::CanvasGroup>();
            engine::GameObject::Create("Content", object);
            object->AddComponent<HUDBox>()->bHideOnStart = false;
        });
        driver.LoadScene("Menu");
        HUDBox* box = driver.scene().FindObjectOfType<HUDBox>();
        box->Show();
        driver.RunFor(0.5);
        engine::Input::PressBack();
        HUDBox::MarkBackHandled();
        GlobalVariables::canButtonClick = false;
        GlobalVariables::lastMenu = MenuType::NewsMenu;
        Orvanta::OV_Config::bReleaseVersion = true;
        ASSERT_TRUE(GlobalVariables::bShowingPopupBox);
        ASSERT_EQ(HUDBox::PopupFlagHolders(), 1u);
    }
    engine::HeadlessDriver driver;
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
    EXPECT_EQ(HUDBox::PopupFlagHolders(), 0u);
    EXPECT_EQ(HUDBox::BackHandledFrame(), 0u);
    EXPECT_TRUE(GlobalVariables::canButtonClick);
    EXPECT_EQ(GlobalVariables::lastMenu.get(), MenuType::MainMenu);
    EXPECT_FALSE(Orvanta::OV_Config::bReleaseVersion);
}

// The records, hooks and clocks the application keeps class-wide are the engine's too:
// what the first engine set, the second does not see.
TEST(ShellState, ASecondEngineHasItsOwnRecordsHooksAndClocks) {
    tavik_test::TempDataFolder folder;
    using namespace std::chrono_literals;
    // This instant lies less than twelve days after the epoch, far from what a real clock reads,
    // so a second engine still using the fixed clock would be noticed.
    const Orvanta::DateTime fixed(1'000'000s);
    // Held outside the block, these pointers keep the first engine's objects alive. Otherwise a
    // new object could be given the same address, and the comparisons below could fail by chance.
    std::shared_ptr<Orvanta::OV_Application> firstApplication;
    std::shared_ptr<Orvanta::OV_Player> firstPlayer;
    std::shared_ptr<Orvanta::OV_User> firstUser;
    {
        engine::HeadlessDriver driver;
        GlobalVariables::curNews = std::make_shared<Orvanta::OV_NewsArticle>();
        firstApplication = GlobalVariables::application;
        firstApplication->app_id = "first";
        firstPlayer = GlobalVariables::Player();
        firstUser = GlobalVariables::User();
        // Any callable makes a hook test true, so empty lambdas are enough here; the second engine
        // must find both hooks unset.
        MyMainMenu::prepareNewsList = [] {};
        MyMainMenu::showSettingsBox = [] { return true; };
        Orvanta::OV_Utility::SetClock([fixed] { return fixed; });
        Orvanta::OV_Profiler::SetClock([] { return int64_t{7}; });
        Orvanta::RequestProfiling::enableWebRequestProfiler = true;
        Orvanta::RequestProfiling::enableDetailsRequestProfiler = true;
        Orvanta::OV_CacheManager::strCachedCollection = std::string("first");
        ASSERT_EQ(Orvanta::OV_Utility::Now(), fixed);
    }
    engine::HeadlessDriver driver;
    EXPECT_EQ(GlobalVariables::curNews.get(), nullptr);
    // Unlike curNews, the application record exists in a new engine from the start, so it is
    // checked for being there, for being another object and for having an empty id.
    ASSERT_NE(GlobalVariables::application.get(), nullptr);
    EXPECT_NE(GlobalVariables::application.get(), firstApplication);
    EXPECT_EQ(GlobalVariables::application->app_id, "");
    EXPECT_NE(GlobalVariables::Player(), firstPlayer);
    EXPECT_NE(GlobalVariables::User(), firstUser);
    EXPECT_FALSE(MyMainMenu::prepareNewsList.get());
    EXPECT_FALSE(MyMainMenu::showSettingsBox.get());
    EXPECT_NE(Orvanta::OV_Utility::Now(), fixed);
    EXPECT_NE(Orvanta::OV_Profiler::Now(), 7);
    EXPECT_FALSE(Orvanta::RequestProfiling::enableWebRequestProfiler);
    EXPECT_FALSE(Orvanta::RequestProfiling::enableDetailsRequestProfiler);
    EXPECT_FALSE(Orvanta::OV_CacheManager::strCachedCollection.get().has_value());
}

}  // namespace
