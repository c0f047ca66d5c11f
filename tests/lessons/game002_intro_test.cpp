/*
 * Plays the intro game on the driver's fake clock and checks its counting, its choice of one of
 * three answers, the reveal that follows and the way out to the next screen. A test begins with
 * Start, makes finds by clicking mines directly or through Find, and ends the search with onDone
 * or a tap on the Done button. The score at that moment picks the answer cutscene, and the reveal
 * times are counted from there. Time moves only when a test runs the driver, so most checks sit
 * just before and just after a due moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/cutscene.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"
#include "lessons/game002_intro.h"
#include "lessons/mine_button.h"
#include "shell/state/player_profile.h"
#include "tests/lessons/intro_scene.h"

using namespace lessons;
using namespace shell;

namespace {

using IntroGame = stand_in_test::IntroScene<Menu>;

TEST_F(IntroGame, AFindIsCountedOneSecondAfterItsTap) {
    Start();
    EXPECT_EQ(game->txtScores->text, "x 0");
    EXPECT_NEAR(game->canvasGame->alpha, 1.0f, 1e-4);
    EXPECT_TRUE(log.Contains("Going to game scene"));
    mines[0]->onMineClicked();
    // Stops 0.05 s short of the second, and the next run ends 0.05 s past it, so the count must
    // land between the two.
    driver.RunFor(0.95);
    EXPECT_EQ(game->curScores, 0);
    driver.RunFor(0.1);
    EXPECT_EQ(game->curScores, 1);
    EXPECT_EQ(game->curFoundIndex, 1);
    EXPECT_EQ(game->txtScores->text, "x 1");
    EXPECT_EQ(game->collectedMines[0]->sprite, "Mine0");
    const engine::Vector2 row = mines[0]->gameObject()->rectTransform().anchoredPosition;
    EXPECT_NEAR(row.x, MineButton::kScoreRowPosition.x, 1e-3);
    EXPECT_NEAR(row.y, MineButton::kScoreRowPosition.y, 1e-3);
    // About 1.65 s after the tap both scalings have ended: the icon has grown to full size and the
    // mine in the score row has shrunk to nothing.
    driver.RunFor(0.6);
    EXPECT_NEAR(game->collectedMines[0]->transform().localScale.x, 1.0f, 1e-3);
    EXPECT_NEAR(mines[0]->transform().localScale.x, 0.0f, 1e-3);
}

TEST_F(IntroGame, OnlyAMineNotFlyingCountsForATap) {
    Start();
    mines[0]->onMineClicked();
    driver.RunFor(0.3);
    mines[0]->onMineClicked();  // during its flight
    hidden[0]->onMineClicked();
    safe[0]->onMineClicked();
    // 0.3 + 0.75 = 1.05 s after the first tap, so that find has just been counted when the next
    // tap comes.
    driver.RunFor(0.75);
    mines[0]->onMineClicked();  // counted, shrinking away at the score row
    // Longer than the one second a find needs, so a wrongly accepted tap would show up as a score
    // above 1.
    driver.RunFor(2.0);
    EXPECT_EQ(game->curScores, 1);
}

TEST_F(IntroGame, TheScoreAtDoneChoosesTheAnswer) {
    struct Case {
        int finds;
        const char* message;
        const char* cutScene;
    };
    // Seven finds come before none on purpose: the second case reaches answer 03 only if StartGame
    // has put the score back to zero.
    const Case cases[] = {{7, "Playing response 01", "Answer01"},
                          {0, "Playing response 03", "Answer03"},
                          {3, "Playing response 02", "Answer02"}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finds);
        game->StartGame();
        driver.RunFor(0.6);
        Find(c.finds);
        driver.ClearLog();
        game->onDone();
        EXPECT_TRUE(log.Contains("Done clicked!"));
        EXPECT_TRUE(log.Contains(c.message));
        // Compares two truth values, so the chosen cutscene has to be playing and the other two
        // have to be still.
        for (auto* cutScene : {game->cutSceneAnswer01.get(), game->cutSceneAnswer02.get(),
                               game->cutSceneAnswer03.get()})
            EXPECT_EQ(cutScene->isPlaying(), cutScene->cutsceneTitle() == c.cutScene);
        driver.RunFor(0.6);
        EXPECT_NEAR(game->btnDone->transform().localScale.x, 0.0f, 1e-3);
        // Stopped by hand, since a cutscene still playing from this case would break the
        // comparison in the next one.
        for (auto* cutScene : {game->cutSceneAnswer01.get(), game->cutSceneAnswer02.get(),
                               game->cutSceneAnswer03.get()})
            cutScene->Stop();
    }
}

TEST_F(IntroGame, DoneWithinTheSecondOfAFindUsesTheScoreBeforeIt) {
    Start();
    Find(2);
    mines[2]->onMineClicked();
    driver.RunFor(0.5);
    game->onDone();
    EXPECT_TRUE(log.Contains("Playing response 02"));
    // 0.5 + 0.6 = 1.1 s after the third tap, just past the moment its count is due.
    driver.RunFor(0.6);
    EXPECT_EQ(game->curScores, 3);  // the find still lands, the answer stays
    EXPECT_TRUE(game->cutSceneAnswer02->isPlaying());
}

TEST_F(IntroGame, EachAnswerRevealsItsPhasesOnItsSchedule) {
    struct Case {
        int finds;
        double missedFrom;  // when the first mine left to find rises (0: none)
        double hiddenFrom;  // phase 2
        double safeFrom;    // phase 3
    };
    const Case cases[] = {
        // With all found the clock stands still for 3.5 s: phase 2 at 13.5 s reads 10 on
        // it, and phase 3 at 14 on the clock comes 4 s later.
        {7, 2.0, 13.5, 17.5},
        {3, 2.0, 6.0, 11.0},
        {0, 9.0, 12.0, 18.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finds);
        // Emptied before Start so that index 0 below means an item of this round's scene, not one
        // from the round before.
        mines.clear();
        hidden.clear();
        safe.clear();
        Start();
        Find(c.finds);
        game->onDone();
        // Each phase is probed 0.05 s before and 0.05 s after its start. With three finds the
        // checks fall at 1.95, 2.05, 5.95, 6.05, 10.95 and 11.05 s after Done.
        driver.RunFor(c.missedFrom - 0.05);
        EXPECT_FALSE(Revealing(mines[6]));
        driver.RunFor(0.1);
        // Mine 0 is checked in each case, also where it was among the finds: a found mine keeps
        // its turn in the reveal.
        EXPECT_TRUE(Revealing(mines[0]));
        driver.RunFor(c.hiddenFrom - c.missedFrom - 0.1);
        EXPECT_FALSE(Revealing(hidden[0]));
        driver.RunFor(0.1);
        EXPECT_TRUE(Revealing(hidden[0]));
        // The items of a phase rise one after another, so the second is still down when the first
        // has begun.
        EXPECT_FALSE(Revealing(hidden[1]));
        driver.RunFor(c.safeFrom - c.hiddenFrom - 0.1);
        EXPECT_FALSE(Revealing(safe[0]));
        driver.RunFor(0.1);
        EXPECT_TRUE(Revealing(safe[0]));
        EXPECT_FALSE(Revealing(safe[1]));
        driver.RunFor(0.5);
        EXPECT_TRUE(Revealing(safe[1]));
    }
}

TEST_F(IntroGame, AMissedMineRisesAndSinksBackAFoundOneStaysUnseen) {
    Start();
    Find(1);
    game->onDone();                  // answer 02
    driver.RunFor(2.0 + 0.2 + 0.5);  // the second mine, missed, rose at 2.2 s
    const float raised = mines[1]->transform().localScale.x;
    EXPECT_NEAR(raised, 1.5f, 1e-3);
    driver.RunFor(1.0);
    EXPECT_NEAR(mines[1]->transform().localScale.x, 1.0f, 1e-3);
    EXPECT_NEAR(mines[0]->transform().localScale.x, 0.0f, 1e-3);
    // A hidden mine stays raised and its glow blinks.
    driver.RunFor(6.75 - 3.7);  // phase 2 at 6 s, its first blink at its peak
    EXPECT_GT(hidden[0]->imgGlow->color.a, 0.5f);
    // Now 9.75 s after Done, far longer than a missed mine needed to rise and sink, yet the hidden
    // one is still at 1.5.
    driver.RunFor(3.0);
    EXPECT_NEAR(hidden[0]->transform().localScale.x, 1.5f, 1e-3);
}

TEST_F(IntroGame, TheEndLeavesTheIntroForTheMainMenuOrTheRegistration) {
    struct Case {
        bool registered;
        const char* screen;
    };
    // Both outcomes use the same answer and timing; only the stored registration differs, and it
    // is set before the scene starts.
    for (const Case c : {Case{false, "LoginMenu"}, Case{true, "MainMenu"}}) {
        SCOPED_TRACE(c.screen);
        PlayerProfile::UserRegistered(c.registered);
        mines.clear();
        hidden.clear();
        safe.clear();
        Start();
        game->onDone();  // answer 03: 21 s
        // The intro is still the active screen 0.55 s after the answer's length has passed and is
        // replaced by 0.65 s, which leaves a window of 0.1 s.
        driver.RunFor(kAnswer03 + 0.55);
        EXPECT_EQ(manager->activeObject.get(), intro);
        driver.RunFor(0.1);
        ASSERT_TRUE(manager->activeObject);
        EXPECT_EQ(manager->activeObject->gameObject()->name(), c.screen);
        EXPECT_FALSE(game->canvasGame->interactable);
        // The switch of screens comes first and the fading out after it, so the children and the
        // alpha are checked a second later.
        driver.RunFor(1.0);
        EXPECT_FALSE(ChildrenOn(intro));
        EXPECT_NEAR(game->canvasGame->alpha, 0.0f, 1e-3);
    }
}

TEST_F(IntroGame, AGameStartedAgainStartsFreshAndReachesSevenAgain) {
    Start();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            // The second round opens the intro again while the first round's reveal is under way,
            // so leftovers of that reveal would disturb the checks below.
            manager->CreateBox(MenuType::IntroMenu);
            driver.RunFor(0.6);
            game->StartGame();
            driver.RunFor(0.6);
            EXPECT_EQ(game->curScores, 0);
            EXPECT_EQ(game->txtScores->text, "x 0");
            EXPECT_NEAR(game->btnDone->transform().localScale.x, 1.0f, 1e-3);
            for (auto& icon : game->collectedMines)
                EXPECT_EQ(icon->transform().localScale.x, 0.0f);
            // All seven were found in round 0 and had shrunk to scale 0, so full size and a
            // working click prove the reset.
            for (auto* mine : mines) {
                EXPECT_NEAR(mine->transform().localScale.x, 1.0f, 1e-3);
                EXPECT_TRUE(mine->bCanClick);
            }
            EXPECT_EQ(hidden[0]->imgGlow->color.a, 0.0f);
        }
        Find(7);
        EXPECT_EQ(game->curScores, 7);
        game->onDone();
        EXPECT_TRUE(game->cutSceneAnswer01->isPlaying());
        driver.RunFor(10.0);  // the reveal is still running when the next game starts
    }
}

TEST_F(IntroGame, FindsBeyondTheLastScoreIconStillCount) {
    // Set before Start, which lays out the scene. Four of the seven finds then have no icon to
    // fill, and neither the score nor the choice of answer may depend on one.
    icons = 3;
    Start();
    Find(7);
    EXPECT_EQ(game->curScores, 7);
    EXPECT_EQ(game->txtScores->text, "x 7");
    game->onDone();
    EXPECT_TRUE(log.Contains("Playing response 01"));
}

TEST_F(IntroGame, TheIntroGameOnlyEntryWiresDoneAndStartsFresh) {
    Start();
    Find(2);
    // Called on a running game with two finds: it has to clear the score and make the found mines
    // clickable again.
    game->InitialiseButton();
    EXPECT_EQ(game->curScores, 0);
    EXPECT_EQ(game->txtScores->text, "x 0");
    EXPECT_TRUE(mines[0]->bCanClick);
    // Goes through the real button instead of calling onDone, so it passes only if the button was
    // wired. Response 03 is the answer for a score of zero.
    ASSERT_TRUE(driver.Tap("Canvas/Screens/IntroMenu/IntroGame/Done"));
    EXPECT_TRUE(log.Contains("Playing response 03"));
}

}  // namespace
