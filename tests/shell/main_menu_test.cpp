#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/cutscene.h"
#include "engine/platform/device.h"
#include "server_core/ov_events.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/platform/firebase_manager.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/screens/my_main_menu.h"
#include "shell/state/player_profile.h"
#include "tests/shell/box_scene.h"
#include "tests/support/analytics_log.h"

using namespace shell;

namespace {

struct MainMenuScene : box_test::BoxScene {
    MainMenuManager* manager = nullptr;
    MyMainMenu* mainMenu = nullptr;
    FirebaseManager* analytics = nullptr;

    // Runs before any scene is built, so each test starts from the same profile whatever its body
    // sets afterwards.
    MainMenuScene() {
        PlayerProfile::IntroDone(false);
        PlayerProfile::UserRegistered(true);
    }

    // Content has to be the first child, because Shown looks at whether child 0 is active to tell
    // if a screen is open.
    static Menu* Plain(const char* name, engine::GameObject* parent) {
        engine::GameObject* panel = box_builders::FillParent(name, parent);
        panel->AddComponent<engine::CanvasGroup>();
        engine::GameObject::Create("Content", panel);
        return panel->AddComponent<Menu>();
    }

    // The main menu is the first screen (the intro counts as done from the start).
    void LoadMenu(bool withCutScene = true) {
        // Has to come before Load: the manager reads this flag when it chooses the first screen.
        PlayerProfile::IntroDone(true);
        Load([this, withCutScene] {
            analytics = engine::GameObject::Create("FirebaseManager", canvas)
                            ->AddComponent<FirebaseManager>();
            manager =
                engine::GameObject::Create("MenuManager", canvas)->AddComponent<MainMenuManager>();
            manager->objIntroMenu = Plain("IntroMenu", canvas);
            manager->objThreatsMenu = Plain("ThreatsMenu", canvas);
            manager->objWarningSignsMenu = Plain("WarningSignsMenu", canvas);
            manager->objRiskBehaviorsMenu = Plain("RiskBehaviorsMenu", canvas);
            manager->objImpactMenu = Plain("ImpactMenu", canvas);
            manager->objReportingsMenu = Plain("ReportingsMenu", canvas);
            manager->objVideoMenu = Plain("VideosMenu", canvas);
            manager->objAppreciationMenu = Plain("AppreciationsMenu", canvas);
            manager->objNewsMenu = Plain("NewsMenu", canvas);
            engine::GameObject* panel = box_builders::FillParent("MainMenu", canvas);
            panel->AddComponent<engine::CanvasGroup>();
            mainMenu = panel->AddComponent<MyMainMenu>();
            mainMenu->bDisableBackButton = true;
            int i = 0;
            // The buttons start at scale 0, so a scale of 1 later proves that an animation brought
            // them in. They stand 300 apart and are 280 wide, for example the third at x = 700,
            // which leaves gaps of 20.
            for (auto* button :
                 {&mainMenu->btnThreats, &mainMenu->btnWarningSigns, &mainMenu->btnRiskBehaviors,
                  &mainMenu->btnImpact, &mainMenu->btnReportings, &mainMenu->btnNews}) {
                *button = box_builders::Button("Lesson" + std::to_string(i), panel,
                                               {100.0f + 300 * i, 600, 280, 100}, "");
                (*button)->transform().localScale = {0, 0, 0};
                ++i;
            }
            // Without this the menu has no cut-scene to play, which is the case one of the tests
            // needs.
            if (withCutScene) {
                auto* cutscene = panel->AddComponent<engine::CutScene>();
                cutscene->cutsceneName = "MainMenuIntro";
                mainMenu->cutSceneMenu = cutscene;
            }
            manager->objMainMenu = mainMenu;
        });
        // On return the main menu has been up for about 0.1 s; the block test counts back from
        // that.
        driver.RunFor(MainMenuManager::kFirstScreenSeconds + 0.1);  // the first screen opens
    }
    Menu* Screen(MenuType type) const { return manager->GetActiveObject(type); }
    bool Shown(MenuType type) const { return Screen(type)->gameObject()->Child(0)->activeSelf(); }
    // Reads the events back from the data folder, oldest first, as "name/parameter=value".
    std::vector<std::string> Events() const {
        return tavik_test::AnalyticsEvents(folder.path(), true);
    }
};

TEST_F(MainMenuScene, TheFirstShowingPlaysItsCutSceneAndHoldsTheLessonButtonsFor7Seconds) {
    LoadMenu();
    // The moment the menu appeared, found by taking off the 0.1 s that LoadMenu runs beyond the
    // first screen's delay.
    const double shown = engine::Time::time() - 0.1;
    EXPECT_TRUE(PlayerProfile::IntroDone());
    // Set by the showing itself, so the next showing counts as a later one even if the cut-scene
    // is not watched to its end.
    EXPECT_TRUE(PlayerProfile::IntroMenuDone());
    EXPECT_TRUE(mainMenu->bShowingIntro);
    ASSERT_TRUE(mainMenu->cutSceneMenu->isPlaying());
    // The cut-scene brings the six buttons in.
    driver.RunFor(4.5);
    for (auto* button : {&mainMenu->btnThreats, &mainMenu->btnNews})
        EXPECT_EQ((*button)->transform().localScale.x, 1.0f);

    // Works from the clock rather than a fixed step, so earlier waits do not add up to an error.
    // With a block of 7 s, 4.6 s have gone by, so this runs 2.3 s and presses at 6.9 s.
    driver.RunFor(shown + MyMainMenu::kIntroBlockSeconds - 0.1 - engine::Time::time());
    mainMenu->CallHandler("onThreats");
    driver.RunFor(0.1);
    EXPECT_FALSE(Shown(MenuType::ThreatsMenu));
    // A blocked press must not log either, or the event count would include screens nobody saw.
    EXPECT_TRUE(Events().empty());
    driver.RunFor(shown + MyMainMenu::kIntroBlockSeconds + 0.1 - engine::Time::time());
    // The same press, now 0.1 s after the block ends, opens the screen and logs once.
    mainMenu->CallHandler("onThreats");
    EXPECT_TRUE(Shown(MenuType::ThreatsMenu));
    EXPECT_EQ(Events(), std::vector<std::string>{"ThreatsMenu/count=1"});
}

TEST_F(MainMenuScene, DuringTheBlockTheIntroGameAndQuitButtonsStillAct) {
    LoadMenu();
    ASSERT_TRUE(mainMenu->bShowingIntro);
    mainMenu->CallHandler("onQuit");
    driver.RunFor(0.5);
    UI_MessageBox* box = UI_MessageBox::instance();
    ASSERT_TRUE(box->bActive);
    // The message box is shared by several prompts; the code tells the menu which one was
    // answered.
    EXPECT_EQ(box->returnedCode, MyMainMenu::kQuitCode);
    EXPECT_TRUE(mainMenu->bMessageBoxShowing);
    box->onBack();  // cancel
    // Gives the box time to close and report the cancel before the flag is read.
    driver.RunFor(1.0);
    EXPECT_FALSE(mainMenu->bMessageBoxShowing);
    EXPECT_FALSE(engine::Device::QuitRequested());

    // Opens the same screen as onIntroMenu but sets bIntroGameOnly and logs nothing, whereas
    // onIntroMenu logs an event.
    mainMenu->CallHandler("onIntroGame");
    EXPECT_TRUE(GlobalVariables::bIntroGameOnly);
    EXPECT_TRUE(Shown(MenuType::IntroMenu));
    EXPECT_TRUE(Events().empty());
}

TEST_F(MainMenuScene, OkOnTheQuitPromptQuits) {
    LoadMenu();
    mainMenu->CallHandler("onQuit");
    driver.RunFor(0.5);
    UI_MessageBox::instance()->onEnter();
    // A quit may be seen on the device or on the engine, and either one counts.
    EXPECT_TRUE(engine::Device::QuitRequested() || driver.engine().quitRequested());
    EXPECT_FALSE(mainMenu->bMessageBoxShowing);
}

TEST_F(MainMenuScene, ALaterShowingScalesTheButtonsInWithoutACutScene) {
    // Set before the load, this makes the coming showing a later one: the cut-scene stays idle and
    // no block applies.
    PlayerProfile::IntroMenuDone(true);
    LoadMenu();
    EXPECT_FALSE(mainMenu->bShowingIntro);
    EXPECT_FALSE(mainMenu->cutSceneMenu->isPlaying());
    driver.RunFor(0.5);
    EXPECT_EQ(mainMenu->btnReportings->transform().localScale.x, 1.0f);
}

TEST_F(MainMenuScene, EveryShowingMarksTheIntroDoneSoTheNextStartOpensTheMainMenu) {
    PlayerProfile::IntroMenuDone(true);
    LoadMenu();
    driver.RunFor(0.5);
    // Clears the flag that the first showing set, so that only the second showing can turn it back
    // on.
    PlayerProfile::IntroDone(false);
    mainMenu->CallHandler("onAppreciations");
    driver.RunFor(0.6);
    // The open screen is closed before the main menu is created again; that second showing is the
    // one under test.
    manager->DestroyBox();
    manager->CreateBox(MenuType::MainMenu);
    EXPECT_TRUE(PlayerProfile::IntroDone());
    EXPECT_EQ(manager->ChooseFirstScreen(), MenuType::MainMenu);
}

TEST_F(MainMenuScene, WithoutItsCutSceneTheFirstShowingBringsTheButtonsInAsALaterOneDoes) {
    LoadMenu(false);
    // It still counts as a first showing; only the way the buttons come in differs.
    EXPECT_TRUE(mainMenu->bShowingIntro);
    driver.RunFor(0.5);
    EXPECT_EQ(mainMenu->btnThreats->transform().localScale.x, 1.0f);
}

TEST_F(MainMenuScene, EachButtonOpensItsScreenAndLogsItsEvent) {
    // A first showing would block the lesson buttons for its first seconds, so it is skipped here.
    PlayerProfile::IntroMenuDone(true);
    bool newsPrepared = false;
    // onNews calls this hook to fill the list before its screen opens; the flag is checked once
    // the loop is done.
    MyMainMenu::prepareNewsList = [&] { newsPrepared = true; };
    LoadMenu();
    const struct {
        const char* handler;
        MenuType screen;
        const char* event;
    } cases[] = {
        {"onThreats", MenuType::ThreatsMenu, "ThreatsMenu"},
        {"onWarningSigns", MenuType::WarningSignsMenu, "WarningSignsMenu"},
        {"onRiskBehaviors", MenuType::RiskBehaviorsMenu, "RiskBehaviorsMenu"},
        {"onImpact", MenuType::ImpactMenu, "ImpactMenu"},
        {"onReportings", MenuType::ReportingsMenu, "ReportingsMenu"},
        {"onNews", MenuType::NewsMenu, "NewsMenu"},
        {"onIntroMenu", MenuType::IntroMenu, "IntroMenu"},
        {"onAppreciations", MenuType::AppreciationsMenu, "AppreciationsMenu"},
        {"onVideos", MenuType::VideosMenu, "VideosMenu"},
        {"onAnalytics", MenuType::ThreatsMenu, "ThreatsMenu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        // Each round starts afresh from an open main menu, since the round before left it for
        // another screen.
        manager->DestroyBox();
        manager->CreateBox(MenuType::MainMenu);
        driver.RunFor(0.6);
        // The log grows over the whole loop, so each round compares with its own starting size and
        // expects exactly one more event.
        const size_t before = Events().size();
        ASSERT_TRUE(mainMenu->CallHandler(c.handler));
        EXPECT_FALSE(mainMenu->bActive);
        EXPECT_EQ(manager->activeObject.get(), Screen(c.screen));
        EXPECT_TRUE(Shown(c.screen));
        const auto events = Events();
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back(), std::string(c.event) + "/count=1");
        // Lets the screen finish opening before it is closed, and then finish closing before the
        // next round.
        driver.RunFor(0.6);
        Screen(c.screen)->DestroyMenu();
        driver.RunFor(0.5);
    }
    EXPECT_TRUE(newsPrepared);
}

TEST_F(MainMenuScene, NewsAndSettingsWithoutTheirScreensTellTheUserAndStay) {
    PlayerProfile::IntroMenuDone(true);
    LoadMenu();
    driver.RunFor(0.5);
    // The fixture does assign a news screen; what is not set in this test is the prepareNewsList
    // hook, and without it the menu stays and shows a toast.
    for (const char* handler : {"onNews", "onSettings"}) {
        SCOPED_TRACE(handler);
        mainMenu->CallHandler(handler);
        driver.RunFor(0.5);
        EXPECT_TRUE(mainMenu->bActive);
        EXPECT_EQ(manager->activeObject.get(), mainMenu);
        EXPECT_TRUE(ToastBox::instance()->bActive);
        // Leaves time for the toast to go, so that the second round is not satisfied by the first
        // one's.
        driver.RunFor(3.0);
    }
    EXPECT_TRUE(Events().empty());

    // With a settings box, the main menu leaves for it.
    int shown = 0;
    // Returning true reports that a box was shown, and the menu then closes itself.
    MyMainMenu::showSettingsBox = [&] {
        ++shown;
        return true;
    };
    mainMenu->CallHandler("onSettings");
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(mainMenu->bActive);
}

TEST_F(MainMenuScene, TheBackKeyOnTheMainMenuDoesNothing) {
    PlayerProfile::IntroMenuDone(true);
    LoadMenu();
    // Gives the back key somewhere to go, so that staying on the main menu shows the press was
    // ignored rather than left without a target.
    GlobalVariables::lastMenu = MenuType::ThreatsMenu;
    driver.RunFor(0.5);
    PressBack();
    driver.RunFor(0.6);
    EXPECT_TRUE(mainMenu->bActive);
    EXPECT_EQ(manager->activeObject.get(), mainMenu);
    EXPECT_FALSE(Shown(MenuType::ThreatsMenu));
    EXPECT_EQ(GlobalVariables::lastMenu, MenuType::ThreatsMenu);
}

TEST_F(MainMenuScene, APermissionDeniedForGoodOffersTheAppSettings) {
    PlayerProfile::IntroMenuDone(true);
    LoadMenu();
    // The payload carries only a permission and a raw status of -1; the log line shows this read
    // as denied, with no further asking possible.
    Orvanta::OV_Events::FireAndroidPermissionCallback(
        R"({"Permission":"android.permission.READ_PHONE_STATE","RawStatus":-1})");
    EXPECT_TRUE(
        log.Contains("Results for premission request:\nPermission: "
                     "android.permission.READ_PHONE_STATE, Result: PERMISSION_DENIED (-1), "
                     "CanNotAskAgain: True"));
    driver.RunFor(0.5);
    UI_MessageBox* box = UI_MessageBox::instance();
    ASSERT_TRUE(box->bActive);
    // The same box as the quit prompt but with another code, so OK here must not end the app, as
    // checked below.
    EXPECT_EQ(box->returnedCode, MyMainMenu::kAppSettingsCode);
    box->onEnter();
    EXPECT_FALSE(mainMenu->bMessageBoxShowing);
    EXPECT_FALSE(engine::Device::QuitRequested());
}

TEST(FirebaseManager, NamesTheEventAndItsParameterAsGiven) {
    tavik_test::TempDataFolder folder;
    engine::Engine engine;
    auto* analytics =
        engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    // With an empty parameter the name "count" is used, giving NewsMenu/count=1; a given one, such
    // as "mines", replaces it. The value is 1 both ways.
    analytics->LogScreenEvent(MenuType::NewsMenu, "");
    // This overload takes the event name as text, for events that have no MenuType of their own.
    analytics->LogScreenEvent("ImpactMenu_Video", "intro");
    analytics->LogScreenEvent(MenuType::ThreatsMenu, "mines");
    EXPECT_EQ(tavik_test::AnalyticsEvents(folder.path(), true),
              (std::vector<std::string>{"NewsMenu/count=1", "ImpactMenu_Video/intro=1",
                                        "ThreatsMenu/mines=1"}));
}

}  // namespace
