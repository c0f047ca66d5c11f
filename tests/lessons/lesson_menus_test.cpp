/*
 * Drives the lesson menus through their openings, button handlers, videos and back key, and checks
 * both the screen state and the analytics written. Opening a menu for the first time starts a
 * cut-scene and a timed block, so much depends on how far the clock has run: several tests act
 * once inside the block and again after it. Others set the menu's done flag first to skip that
 * phase. The last two tests stand apart, covering a table reader and a language page without the
 * menu scene.
 */
#include <gtest/gtest.h>

#include "lessons/other_lesson_screens.h"
#include "server_core/mini_json.h"
#include "tests/lessons/lesson_menus_scene.h"

using namespace shell;
using namespace lessons;

namespace {

using namespace lesson_menus_test;

TEST_F(LessonMenusScene, AFirstOpeningPlaysTheIntroCutSceneAndHoldsTheVideoButtonsFor3Seconds) {
    Load();
    manager->DestroyBox();
    manager->CreateBox(MenuType::ThreatsMenu);
    // Taken right after the opening and before any time runs, so the block's end can be worked out
    // from it.
    const double opened = engine::Time::time();
    EXPECT_TRUE(threats->bShowingIntro);
    EXPECT_TRUE(threats->cutSceneMenu->isPlaying());
    // Runs to 0.1 seconds before the block ends: with the block of 3 seconds that is 2.9 after
    // opening. The next second then crosses both the block's end and the cut-scene's.
    driver.RunFor(opened + LessonMenu::kBlockSeconds - 0.1 - engine::Time::time());
    threats->CallHandler("onIntro");
    driver.RunFor(1.0);
    EXPECT_FALSE(player->AbleToPlay());
    EXPECT_TRUE(threats->bActive);
    // The tap is logged although nothing plays.
    EXPECT_EQ(Events(), std::vector<std::string>{"ThreatsMenu_Video/intro"});
    // The cut-scene played to its end: the intro does not come back at every opening.
    EXPECT_FALSE(threats->bShowingIntro);
    EXPECT_TRUE(PlayerProfile::ThreatsMenuDone());
    // The same tap as before, now after the block, does start the video.
    threats->CallHandler("onIntro");
    driver.RunFor(0.6);
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    driver.RunFor(1.0);
    EXPECT_TRUE(Shown(threats));
    // Coming back from a video shows the menu again but must not count as a new opening.
    EXPECT_FALSE(threats->bShowingIntro);
    EXPECT_FALSE(threats->cutSceneMenu->isPlaying());
}

TEST_F(LessonMenusScene, AnIntroLeftBeforeItsEndComesBackAtTheNextOpening) {
    Load();
    OpenThreats();
    threats->onBack();
    // Waits the full block after leaving, so an abandoned cut-scene that still ran on would have
    // had time to mark itself done.
    driver.RunFor(LessonMenu::kBlockSeconds);
    EXPECT_FALSE(PlayerProfile::ThreatsMenuDone());
    OpenThreats();
    EXPECT_TRUE(threats->bShowingIntro);
}

TEST_F(LessonMenusScene, OnlyTheThreatsExamButtonActsDuringTheBlock) {
    Load();
    // Both menus get the same early tap, 0.6 seconds after opening, so only their own rules can
    // make the difference.
    for (Menu_Video* menu :
         {static_cast<Menu_Video*>(threats), static_cast<Menu_Video*>(warningSigns)}) {
        manager->DestroyBox();
        manager->CreateBox(static_cast<LessonMenu*>(menu)->menuType());
        driver.RunFor(0.6);
        menu->CallHandler("onExam");
    }
    // The threats exam starts (and is logged) during the block; the other is ignored.
    EXPECT_EQ(Events(), std::vector<std::string>{"ThreatsMenu_Video/exam"});
    // Outlasts the block of the menu opened last, so the same handler now acts and adds the second
    // event.
    driver.RunFor(LessonMenu::kBlockSeconds);
    warningSigns->CallHandler("onExam");
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"ThreatsMenu_Video/exam", "WarningSignsMenu_Video/exam"}));
    EXPECT_TRUE(warningSigns->bInGame);
}

TEST_F(LessonMenusScene, BackDuringTheBlockIsIgnoredOnlyByTheRiskBehavioursMenu) {
    Load();
    Open(MenuType::RiskBehaviorsMenu);
    ASSERT_TRUE(risks->bShowingIntro);
    PressBack();
    EXPECT_TRUE(risks->bActive);
    // The 0.6 seconds of Open plus the block pass its end, so this second press is accepted where
    // the first was not.
    driver.RunFor(LessonMenu::kBlockSeconds);
    PressBack();
    driver.RunFor(0.6);
    EXPECT_FALSE(risks->bActive);
    EXPECT_TRUE(mainMenu->bActive);

    OpenThreats();
    ASSERT_TRUE(threats->bShowingIntro);
    PressBack();
    driver.RunFor(0.6);
    EXPECT_FALSE(threats->bActive);
    EXPECT_TRUE(mainMenu->bActive);
}

TEST_F(LessonMenusScene, TheMenuBeneathARunningGameLeavesTheBackKeyToIt) {
    // Without the done flag the opening block would itself swallow the key, and the test couldn't
    // tell the two reasons apart.
    PlayerProfile::RiskBehavioursMenuDone(true);
    Load();
    Open(MenuType::RiskBehaviorsMenu);
    riskGame->bActive = true;
    PressBack();
    driver.RunFor(0.6);
    EXPECT_TRUE(risks->bActive);
    EXPECT_FALSE(mainMenu->bActive);
    EXPECT_EQ(riskGame->backs, 1);
    riskGame->bActive = false;
    PressBack();
    driver.RunFor(0.6);
    EXPECT_FALSE(risks->bActive);
    EXPECT_TRUE(mainMenu->bActive);
    // Still 1: with the game inactive, the second press went to the menu alone.
    EXPECT_EQ(riskGame->backs, 1);
}

TEST_F(LessonMenusScene, TheMineListOpensAndClosesAndEachTapIsLogged) {
    PlayerProfile::ThreatsMenuDone(true);
    Load();
    OpenThreats();
    engine::GameObject* list = threats->moreMines.get();
    threats->CallHandler("onMines");
    // After 0.32 seconds the list must be exactly at full size. Closing is checked twice: still
    // above zero at 0.1 seconds, so it shrinks and doesn't vanish, and exactly zero at 0.22.
    driver.RunFor(0.32);
    EXPECT_EQ(list->transform().localScale.x, 1.0f);
    threats->CallHandler("onMines");
    driver.RunFor(0.1);
    EXPECT_GT(list->transform().localScale.x, 0.0f);
    driver.RunFor(0.12);
    EXPECT_EQ(list->transform().localScale.x, 0.0f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ThreatsMenu/mines", "ThreatsMenu/mines"}));
}

TEST_F(LessonMenusScene, TheWarningSignsImageTopAndTheGamesEnd) {
    PlayerProfile::WarningSignsMenuDone(true);
    Load();
    Open(MenuType::WarningSignsMenu);
    EXPECT_FALSE(warningSigns->objVideoImageTop->activeSelf());
    warningSigns->CallHandler("onIntro");
    EXPECT_TRUE(warningSigns->objVideoImageTop->activeSelf());
    EXPECT_EQ(Events(), std::vector<std::string>{"WarningSignsMenu_Video/intro"});
    driver.RunFor(1.0);
    // Skipping ends the video early, and the image shown with it must go when the menu returns.
    controls->onSkip();
    driver.RunFor(1.0);
    EXPECT_TRUE(Shown(warningSigns));
    EXPECT_FALSE(warningSigns->objVideoImageTop->activeSelf());

    // Both flags are set by hand, as no game is run here; the menu's end handler has to clear its
    // own and the main video screen's.
    warningSigns->bInGame = true;
    videoMain->bInGame = true;
    warningSigns->OnGameEnded(true);
    EXPECT_FALSE(warningSigns->bInGame);
    EXPECT_FALSE(videoMain->bInGame);
}

TEST_F(LessonMenusScene, ABackPressOnTheMainMenuAfterALessonVideoChangesNothing) {
    PlayerProfile::ThreatsMenuDone(true);
    Load();
    OpenThreats();
    threats->CallHandler("onIntro");
    driver.RunFor(2.0);
    controls->onSkip();
    driver.RunFor(2.5);
    threats->onBack();
    driver.RunFor(0.6);
    ASSERT_TRUE(mainMenu->bActive);
    PressBack();
    driver.RunFor(2.0);
    EXPECT_TRUE(mainMenu->bActive);
    EXPECT_FALSE(threats->bActive);
    EXPECT_EQ(manager->activeObject.get(), mainMenu);
    // The last menu is still remembered as the threats menu, so this record alone must not make a
    // back press reopen it.
    EXPECT_EQ(GlobalVariables::lastMenu, MenuType::ThreatsMenu);
    EXPECT_FALSE(videoMain->PlaysLessonVideo());
    // The next lesson video still finds its way back.
    OpenThreats();
    threats->CallHandler("onAntiTank");
    driver.RunFor(2.0);
    controls->onSkip();
    driver.RunFor(1.0);
    EXPECT_TRUE(Shown(threats));
}

TEST(ContentInfo, ReadsItsFieldsAndGivesZeroOrEmptyForMissingOnes) {
    Orvanta::Table full;
    // Numbers are cut and not rounded: 2.9 gives chapter 2.
    full.Set("chapter_num", 2.9);
    full.Set("lesson_num", 4.0);
    full.Set("content_id", std::string("c-7"));
    full.Set("text_id", std::string("ID_Tips01"));
    full.Set("title", std::string("Mines"));
    full.Set("content_eng", std::string("Stop"));
    full.Set("content_mm", std::string("ရပ်"));
    const lessons::ContentInfo info(full);
    EXPECT_EQ(info.ChapterNum, 2);
    EXPECT_EQ(info.LessonNum, 4);
    EXPECT_EQ(info.ContentID, "c-7");
    EXPECT_EQ(info.TextID, "ID_Tips01");
    EXPECT_EQ(info.Title, "Mines");
    EXPECT_EQ(info.ContentEng, "Stop");
    EXPECT_EQ(info.ContentMM, "ရပ်");

    Orvanta::Table odd;
    odd.Set("chapter_num", 1e20);  // beyond int: no wrap-around
    // Only the chapter is set in this table, so the lesson and the title show what a missing key
    // gives.
    lessons::ContentInfo empty(odd);
    EXPECT_EQ(empty.ChapterNum, 0);
    EXPECT_EQ(empty.LessonNum, 0);
    EXPECT_EQ(empty.Title, "");
}

TEST(Appreciations, ShowThePageOfTheStoredLanguageOnly) {
    tavik_test::TempDataFolder folder;
    engine::Engine engine;
    engine::GameObject* panel = engine::GameObject::Create("AppreciationsMenu");
    panel->AddComponent<engine::CanvasGroup>();
    auto* screen = panel->AddComponent<lessons::Menu_Appreciations>();
    screen->objEnglish = engine::GameObject::Create("English", panel);
    screen->objMyanmar = engine::GameObject::Create("Myanmar", panel);
    screen->objShan = engine::GameObject::Create("Shan", panel);
    // The stored name must match a page exactly: Myanmar_Zawgyi does not count as Myanmar, and all
    // three pages stay off. The cases share one screen, so each also checks that the page before
    // is switched off.
    const struct {
        const char* language;
        bool english, myanmar, shan;
    } cases[] = {{"English", true, false, false},
                 {"Myanmar", false, true, false},
                 {"Shan", false, false, true},
                 {"Myanmar_Zawgyi", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        PlayerProfile::Language(c.language);
        screen->SetupMenu();
        EXPECT_EQ(screen->objEnglish->activeSelf(), c.english);
        EXPECT_EQ(screen->objMyanmar->activeSelf(), c.myanmar);
        EXPECT_EQ(screen->objShan->activeSelf(), c.shan);
    }
}

}  // namespace
