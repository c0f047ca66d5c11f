/*
 * Drives the intro screen through its course in simulated time: two videos, a Next panel, a third
 * video, then the start of the game. The fixture registers the clips, gives the intro the scene's
 * player and movie surface, and builds the panel. Each test then stops the player, presses buttons
 * or lets time pass. A stop raises curMovieIndex, and the step that belongs to the new index
 * follows after a delay; the tests read the outcome from the log, the player and the button's
 * scale. Their waits depend on those delays and on the clip lengths, so a change to either reaches
 * the numbers here.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_selectable.h"
#include "lessons/menu_intro.h"
#include "shell/boxes/ui_message_box.h"
#include "tests/lessons/intro_scene.h"

using namespace lessons;
using namespace shell;

namespace {

struct Intro : stand_in_test::IntroScene<Menu_Intro> {
    void SetUp() override {
        IntroScene::SetUp();
        engine::MediaCatalogue::current().AddVideo({"Videos/Intro01.mp4", "Intro01", 8.0});
        // The 6 seconds given here decide the waits in the test that lets this clip run out; the 7
        // seconds of the third clip do the same.
        engine::MediaCatalogue::current().AddVideo({"Videos/Intro02.mp4", "Intro02", 6.0});
        engine::MediaCatalogue::current().AddVideo({"Videos/Intro03.mp4", "Intro03", 7.0});
        // Captures this, so intro, controls and player are read when the lambda is called and not
        // when it is handed to Load.
        Load([this] {
            intro->mediaPlayer = player;
            intro->rawMovieImage = controls->rawMovieImage.get();
            intro->videoPath01 = "Videos/Intro01.mp4";
            intro->videoPath02 = "Videos/Intro02.mp4";
            intro->videoPath03 = "Videos/Intro03.mp4";
            intro->cutSceneIntroGame = AddCutScene(intro->gameObject(), "IntroGameOnly", 2);
            // The Next button sits inside this panel, whose CanvasGroup becomes the intro's
            // background, so the panel's alpha and interactable flag cover the button too.
            engine::GameObject* back =
                box_builders::HiddenFillParent("NextPanel", intro->gameObject());
            intro->background = back->GetComponent<engine::CanvasGroup>();
            intro->btnNext = box_builders::Button("Next", back, {800, 100, 320, 120}, "ID_Next");
        });
    }
    // The player's Next button: it stops the video as its end would.
    void PlayersNext() {
        // The ticks after the press let the stop reach the intro, so a caller can check
        // curMovieIndex at once.
        controls->onNext();
        driver.Tick();
        driver.Tick();
    }
    // Both halves are needed: a path can be set on the player without it running, and a running
    // player may be showing another clip.
    bool Playing(const char* path) const { return player->IsPlaying() && player->Path() == path; }
    // The tests read the button's visibility from its scale: 0 is hidden, 1 is fully shown.
    float NextScale() const { return intro->btnNext->transform().localScale.x; }
};

TEST_F(Intro, OpeningPlaysTheFirstVideoWithThePlayersNextAndNoSkip) {
    ASSERT_EQ(manager->activeObject.get(), intro);
    EXPECT_TRUE(Playing("Videos/Intro01.mp4"));
    EXPECT_FALSE(player->Loop());
    EXPECT_TRUE(controls->btnNext->gameObject()->activeSelf());
    EXPECT_FALSE(controls->btnSkip->gameObject()->activeSelf());
    EXPECT_EQ(GlobalVariables::lastMenu, MenuType::IntroMenu);
    EXPECT_EQ(intro->curMovieIndex, 0);
    EXPECT_EQ(NextScale(), 0.0f);
    EXPECT_TRUE(intro->SequenceRunning());
}

TEST_F(Intro, TheIntroAdvancesOnThePlayersStopsAndOnItsOwnNext) {
    PlayersNext();  // the first video ends early
    EXPECT_EQ(intro->curMovieIndex, 1);
    EXPECT_TRUE(log.Contains("Player Stopped and movie index now is 1"));
    EXPECT_TRUE(CoverUp());
    // The second video is due 0.6 s after the stop, so this wait ends just before it and the next
    // one just after.
    driver.RunFor(0.5);
    EXPECT_FALSE(Playing("Videos/Intro02.mp4"));
    driver.RunFor(0.2);  // 0.6 s after the stop
    EXPECT_TRUE(Playing("Videos/Intro02.mp4"));
    EXPECT_TRUE(log.Contains("Playing a new movie from : Videos/Intro02.mp4"));
    driver.RunFor(0.6);
    EXPECT_FALSE(CoverUp());

    // The waits since the stop add up to 0.5 + 0.2 + 0.6 + 5.4 = 6.7 s, and the clip ends at 0.6 +
    // 6.0 = 6.6 s. The index has therefore moved on while the button has not yet grown.
    driver.RunFor(5.4);  // the second video's natural end
    EXPECT_EQ(intro->curMovieIndex, 2);
    EXPECT_TRUE(log.Contains("Showing next button"));
    EXPECT_EQ(NextScale(), 0.0f);
    intro->onNext();  // not shown yet: nothing
    EXPECT_FALSE(Playing("Videos/Intro03.mp4"));
    driver.RunFor(1.3);
    EXPECT_NEAR(NextScale(), 1.0f, 1e-3);
    EXPECT_NEAR(intro->background->alpha, 1.0f, 1e-3);

    ASSERT_TRUE(driver.Tap(intro->btnNext->gameObject()->Path()));
    EXPECT_TRUE(Playing("Videos/Intro03.mp4"));
    EXPECT_FALSE(intro->background->interactable);
    // The path would read the same after a restart, so the play id is compared to show that the
    // second call began no new play.
    const uint64_t third = player->PlayId();
    intro->onNext();  // once per showing
    EXPECT_EQ(player->PlayId(), third);

    driver.RunFor(7.2);  // the third video ends: the game starts 1.2 s later
    EXPECT_EQ(intro->curMovieIndex, 3);
    EXPECT_FALSE(log.Contains("Going to game scene"));
    // The clip ended 7.0 s after the tap and the game is due at 8.2 s; the waits reach 7.2 s and
    // then 8.4 s, one on each side.
    driver.RunFor(1.2);
    EXPECT_TRUE(log.Contains("Going to game scene"));
    EXPECT_FALSE(intro->SequenceRunning());
    driver.RunFor(1.0);
    EXPECT_NEAR(game->canvasGame->alpha, 1.0f, 1e-3);
    EXPECT_FALSE(CoverUp());
}

TEST_F(Intro, AfterTheGameHasBegunStopsOfOtherVideosReplayNoIntroStep) {
    PlayersNext();
    driver.RunFor(1.5);
    PlayersNext();
    driver.RunFor(1.5);
    intro->onNext();
    driver.RunFor(0.5);
    PlayersNext();
    driver.RunFor(2.0);
    ASSERT_TRUE(log.Contains("Going to game scene"));
    // The log already holds the intro's own steps, so it is emptied for the absence checks below
    // to count new lines only.
    driver.ClearLog();
    // A lesson or exam video starts and stops while lastMenu still reads the intro.
    controls->PlayVideo("Videos/Lesson.mp4", true, false);
    driver.RunFor(0.5);
    PlayersNext();
    // Longer than both the 0.6 s and the 1.2 s delay, so a step set off by this stop would have
    // shown itself by now.
    driver.RunFor(3.0);
    EXPECT_FALSE(log.Contains("Playing a new movie"));
    EXPECT_FALSE(log.Contains("Showing next button"));
    EXPECT_FALSE(log.Contains("Going to game scene"));
    EXPECT_FALSE(log.Contains("HideMovieTexture"));
}

TEST_F(Intro, AStopAfterTheIntroWasLeftDoesNothing) {
    // Changing lastMenu alone stands for leaving the intro; the stop that follows must then
    // neither raise the index nor start the second video.
    GlobalVariables::lastMenu = MenuType::ThreatsMenu;
    PlayersNext();
    driver.RunFor(1.0);
    EXPECT_EQ(intro->curMovieIndex, 0);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(Intro, TheIntroGameOnlyModeRunsOnceThenTheVideosPlayAgain) {
    manager->DestroyBox();
    player->Stop();
    driver.RunFor(1.0);
    EXPECT_FALSE(log.Contains("Playing a new movie")) << "a stop after the intro was left";
    GlobalVariables::bIntroGameOnly = true;
    manager->CreateBox(MenuType::IntroMenu);
    // Opening the screen uses the flag up, which is why the second CreateBox below plays the
    // videos again.
    EXPECT_FALSE(GlobalVariables::bIntroGameOnly);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(intro->cutSceneIntroGame->isPlaying());
    EXPECT_FALSE(log.Contains("Going to game scene"));  // the game's own start is not run
    driver.RunFor(1.0);
    game->onDone();
    EXPECT_TRUE(log.Contains("Playing response 03"));
    // A video stop during the intro-game-only mode replays nothing.
    controls->PlayVideo("Videos/Lesson.mp4", true, false);
    driver.RunFor(0.5);
    PlayersNext();
    driver.RunFor(2.0);
    EXPECT_FALSE(log.Contains("Playing a new movie"));

    manager->DestroyBox();
    driver.RunFor(1.0);
    manager->CreateBox(MenuType::IntroMenu);
    EXPECT_TRUE(Playing("Videos/Intro01.mp4"));
    EXPECT_EQ(intro->curMovieIndex, 0);
}

TEST_F(Intro, BackAsksBeforeQuittingAndOKQuits) {
    UI_MessageBox* box = UI_MessageBox::instance();
    ASSERT_NE(box, nullptr);
    driver.RunFor(1.0);
    PressBack();
    EXPECT_TRUE(intro->bMessageBoxShowing);
    EXPECT_TRUE(box->bActive);
    EXPECT_EQ(box->returnedCode, 1);
    EXPECT_EQ(box->txtDescription->Text(), "Quit?");
    EXPECT_TRUE(player->IsPlaying()) << "the video keeps playing under the prompt";
    PressBack();  // the box takes this one: cancel
    driver.RunFor(1.0);
    EXPECT_FALSE(intro->bMessageBoxShowing);
    EXPECT_FALSE(log.Contains("Application quit requested"));
    PressBack();  // works again after Cancel
    EXPECT_TRUE(intro->bMessageBoxShowing);
    // The prompt is answered by its own handler this time, the confirming path, whereas the back
    // press above took the cancelling one.
    driver.RunFor(0.5);
    box->onEnter();
    EXPECT_FALSE(intro->bMessageBoxShowing);
    EXPECT_TRUE(log.Contains("Application quit requested"));
}

}  // namespace
