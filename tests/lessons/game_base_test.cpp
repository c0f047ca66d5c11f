/*
 * Tests the base that the exam games share, mainly how it shows and hides its video surfaces, and
 * the feedback boxes laid over the games. GameScene puts a minimal game in a lesson menu and marks
 * it as being played, then the tests start videos or close the game and step the driver to see the
 * cover, surface and player change. BoxesScene builds the boxes on the canvas over a menu that
 * counts back actions. The driver's time is simulated, so many checks sit just before and just
 * after a moment when something should change.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_graphic.h"
#include "lessons/feedback_boxes.h"
#include "lessons/game_base.h"
#include "shell/state/player_profile.h"
#include "tests/lessons/stand_in_menu_scene.h"

using namespace lessons;
using namespace shell;

namespace {

// A game as the exams build it: its answer lock and a timed routine of its own.
struct TestGame : GameBase {
    // Stays at zero if the routine is stopped within its first second.
    int steps = 0;
    using GameBase::LockAnswers;
    // Never finishes by itself, so only stopping it from outside ends the counting.
    engine::Routine Steps() {
        for (;;) {
            co_await engine::Wait(1.0);
            ++steps;
        }
    }
};

struct GameScene : stand_in_test::StandInMenuScene {
    Menu* lesson = nullptr;
    TestGame* game = nullptr;

    void SetUp() override {
        PlayerProfile::IntroDone(true);
        PlayerProfile::UserRegistered(true);
        Load(
            [this] {
                lesson = AddScreen("ThreatsMenu", screens);
                manager->objThreatsMenu = lesson;
                engine::GameObject* panel =
                    screen_builders::GamePanel("Game", lesson->gameObject());
                game = panel->AddComponent<TestGame>();
            },
            [this] {
                game->mediaPlayer = player;
                game->rawMovieImage = controls->rawMovieImage.get();
            },
            MenuType::ThreatsMenu);
        // Set by hand because these tests never call StartGame. The tests of an idle game turn it
        // off again.
        game->bActive = true;
    }
    // Dereferences a canvas that SetUp does not assign itself; the first test asserts that it is
    // there before using it.
    engine::CanvasGroup& Surface() { return *game->rawMovieCanvas; }
    bool Shown(const engine::Ref<UI_Button>& button) const {
        return button->gameObject()->activeSelf();
    }
    // Another screen's video, as a lesson screen starts it.
    void PlayLessonVideo() { controls->PlayVideo("Videos/Lesson.mp4", true, false); }
};

// The cover goes up at once, the video starts about 0.3 s later beneath it, and the cover is gone
// by 0.65 s. This order keeps the change of picture out of sight.
TEST_F(GameScene, AResponseVideoCoversThenPlaysThenUncoversWithSkipAndNextHidden) {
    ASSERT_TRUE(game->rawMovieCanvas);
    game->StartCoroutine(game->GoToVideo("Videos/Response.mp4"));
    EXPECT_TRUE(CoverUp());
    EXPECT_FALSE(player->IsPlaying());
    driver.RunFor(0.25);
    EXPECT_FALSE(player->IsPlaying());
    driver.RunFor(0.1);  // 0.35 s
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Path(), "Videos/Response.mp4");
    EXPECT_FALSE(player->Loop());
    EXPECT_FALSE(Shown(controls->btnSkip));
    EXPECT_FALSE(Shown(controls->btnNext));
    EXPECT_TRUE(Surface().blocksRaycasts);
    EXPECT_TRUE(CoverUp());
    EXPECT_TRUE(log.Contains("Playing video from game : Videos/Response.mp4"));
    driver.RunFor(0.3);  // 0.65 s
    EXPECT_FALSE(CoverUp());
    driver.RunFor(1.0);
    EXPECT_NEAR(Surface().alpha, 1.0f, 1e-4);
    EXPECT_FALSE(game->bVideoEnding);
}

TEST_F(GameScene, AResponseVideoWithNoPathClearsTheCoverAndPlaysNothing) {
    game->StartCoroutine(game->GoToVideo(""));
    driver.RunFor(0.35);
    EXPECT_TRUE(log.Contains("Can't play movie"));
    EXPECT_FALSE(player->AbleToPlay());
    // With a playable video the cover is still up at 0.35 s. Here it is already down, as there is
    // no picture to wait for and a cover left up would hide the screen.
    EXPECT_FALSE(CoverUp());
    EXPECT_FALSE(game->PlayCustomVideo("", nullptr, true));
}

TEST_F(GameScene, ItsOwnVideoHidesInTheLastSecondOnceWhilePlayed) {
    game->StartCoroutine(game->GoToVideo("Videos/Response.mp4"));
    // The first 0.3 s is the wait under the cover. The 10 s video enters its last second at 9.0,
    // so 8.9 is just too early and the next step, to 9.1, is just past it.
    driver.RunFor(0.3 + 8.9);  // 8.9 s into the 10 s video
    EXPECT_FALSE(game->bVideoEnding);
    EXPECT_FALSE(log.Contains("HideMovieTexture"));
    driver.RunFor(0.2);
    EXPECT_TRUE(game->bVideoEnding);
    EXPECT_TRUE(game->bHidingMovieTexture);
    EXPECT_TRUE(CoverUp());
    driver.RunFor(0.5);
    EXPECT_FALSE(Surface().blocksRaycasts);
    // Runs to about 11.6 s after the video started, beyond its end at 10 s. The stop there must
    // not begin a second hide, hence the single log line below.
    driver.RunFor(2.0);  // the end's stop finds nothing more to hide
    EXPECT_FALSE(game->bHidingMovieTexture);
    EXPECT_FALSE(CoverUp());
    EXPECT_EQ(log.Count("HideMovieTexture"), 1u);
    EXPECT_NEAR(Surface().alpha, 0.0f, 1e-4);
}

TEST_F(GameScene, ALoopingSceneVideoHidesInTheLastSecondOfItsFirstPass) {
    auto* image = box_builders::FillParent("SceneImage", game->gameObject())
                      ->AddComponent<engine::RawImage>();
    image->gameObject()->AddComponent<engine::CanvasGroup>();
    ASSERT_TRUE(game->PlayCustomVideo("Videos/Scene.mp4", image, true));
    EXPECT_TRUE(player->Loop());
    // The canvas group is taken from the image passed in, so the image needs one on its own object
    // for the fade to work on.
    EXPECT_EQ(game->customRawMovieCanvas.get(), image->GetComponent<engine::CanvasGroup>());
    driver.RunFor(4.5);
    EXPECT_TRUE(game->bVideoEnding);
    // Now 10.5 s in. Having hidden by 4.5 s, the video is at most about 5.5 s long, so this also
    // reaches the last second of a second pass, where no second hide may happen.
    driver.RunFor(6.0);
    EXPECT_TRUE(player->IsPlaying());  // still looping, hidden once
    EXPECT_EQ(log.Count("HideMovieTexture"), 1u);
    EXPECT_NEAR(game->customRawMovieCanvas->alpha, 0.0f, 1e-4);
    // The next video shows the surfaces again.
    ASSERT_TRUE(game->PlayCustomVideo("Videos/Scene.mp4", image, true));
    // The flag has to be cleared by a new video, or that one would count as already ending.
    EXPECT_FALSE(game->bVideoEnding);
}

TEST_F(GameScene, ItsOwnVideoStoppingHidesTheSurfacesEvenWhenTheGameIsNotBeingPlayed) {
    // Rules out the hide in the last second as the cause: that one belongs to a game being played,
    // while the hide after a stop must work without it.
    game->bActive = false;
    ASSERT_TRUE(game->PlayVideo("Videos/Response.mp4"));
    driver.RunFor(1.0);
    player->Stop();
    // The stop is noticed over the following frames rather than inside Stop, so the test gives it
    // two ticks.
    driver.Tick();
    driver.Tick();
    EXPECT_TRUE(game->bHidingMovieTexture);
    EXPECT_TRUE(CoverUp());
    driver.RunFor(1.1);
    EXPECT_FALSE(game->bHidingMovieTexture);
    EXPECT_FALSE(CoverUp());
    EXPECT_FALSE(Surface().blocksRaycasts);
}

// The player is shared with the lesson screens, so the game has to tell its own video from theirs
// before reacting to buffering, the last second or a stop.
TEST_F(GameScene, AnotherScreensVideoNeitherShowsNorHidesTheGamesSurfaces) {
    PlayLessonVideo();
    driver.Tick();
    driver.Tick();
    EXPECT_TRUE(game->videoLength.empty()) << "buffering of a lesson video reached the game";
    driver.RunFor(19.5);  // its last second, while the game is being played
    EXPECT_FALSE(game->bVideoEnding);
    driver.RunFor(1.0);  // its natural end and stop
    EXPECT_FALSE(game->bHidingMovieTexture);
    EXPECT_FALSE(log.Contains("HideMovieTexture"));
    // A stop of a lesson video started right after the game's own one is not the game's.
    ASSERT_TRUE(game->PlayVideo("Videos/Response.mp4"));
    // Replaces the game's video before a single frame has passed, so the stop below belongs to the
    // lesson's video although the game was the last but one to play.
    PlayLessonVideo();
    driver.Tick();
    player->Stop();
    driver.Tick();
    driver.Tick();
    EXPECT_FALSE(log.Contains("HideMovieTexture"));
}

// Three things are pending when the game closes: the counting at 1.0 s, the unlocking at 1.5 s and
// the video at 0.3 s. Closing comes at 0.1 s and the 3 s run afterwards passes all three moments,
// so any survivor would show.
TEST_F(GameScene, ClosingAGameStopsItsRoutinesAndCancelsItsDelayedCalls) {
    struct Case {
        const char* how;
        std::function<void(GameScene&)> close;
    };
    const Case cases[] = {
        {"its end", [](GameScene& s) { s.game->CloseGame(); }},
        {"its back action", [](GameScene& s) { s.game->onBack(); }},
        {"its screen leaving", [](GameScene& s) { s.manager->DestroyBox(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        manager->CreateBox(MenuType::ThreatsMenu);
        driver.RunFor(1.0);
        ASSERT_TRUE(game->isActiveAndEnabled());
        // The previous way of closing cleared this flag, so it is set again for each case, along
        // with the count.
        game->bActive = true;
        game->steps = 0;
        game->StartCoroutine(game->Steps());
        game->LockAnswers(1.5);
        game->StartCoroutine(game->GoToVideo("Videos/Response.mp4"));
        driver.RunFor(0.1);  // the cover is up, the video not yet started
        c.close(*this);
        driver.RunFor(3.0);
        EXPECT_EQ(game->steps, 0);
        EXPECT_FALSE(game->CanClick());
        EXPECT_FALSE(game->bActive);
        EXPECT_FALSE(game->IsInvoking("MakeClickable"));
        // The routine that would have lowered the cover is stopped halfway, so closing has to
        // lower it by other means.
        EXPECT_FALSE(CoverUp()) << "the cover was left up";
        EXPECT_FALSE(player->IsPlaying());
    }
}

// Some effects of back are immediate: the cover, the change of active screen and the stop of the
// player. Switching off the old screen's children and finishing the fade take longer and are
// checked after 1.5 s.
TEST_F(GameScene, BackHidesTheVideoLeavesTheLessonOpensTheMainMenuAndStopsTheVideo) {
    ASSERT_TRUE(game->PlayVideo("Videos/Response.mp4"));
    driver.RunFor(1.0);
    game->onBack();
    EXPECT_TRUE(CoverUp());
    EXPECT_TRUE(log.Contains("HideMovieTexture"));
    EXPECT_EQ(manager->activeObject.get(), manager->objMainMenu.get());
    EXPECT_FALSE(player->AbleToPlay());
    driver.RunFor(1.5);
    EXPECT_FALSE(ChildrenOn(lesson));
    EXPECT_FALSE(game->gameObject()->activeInHierarchy());
    EXPECT_TRUE(ChildrenOn(manager->objMainMenu.get()));
    EXPECT_FALSE(CoverUp());
    // The surface must reach zero even though the game's own object is inactive by now.
    EXPECT_NEAR(Surface().alpha, 0.0f, 1e-4);
}

// --- feedback boxes ---

struct BoxesScene : stand_in_test::StandInMenuScene {
    Box_Narrative* narrative = nullptr;
    Box_TryAgain* tryAgain = nullptr;
    Box_Victory* victory = nullptr;
    // A lesson screen that counts its back actions.
    struct CountingMenu : Menu {
        // Shows whether a back press got through to the screen under the boxes.
        int backs = 0;
        void onBack() override { ++backs; }
    };
    CountingMenu* lesson = nullptr;

    // Puts the box component on the object that BoxWindow returns, so that each kind of box is
    // built on the same window layout.
    template <typename BoxT>
    static BoxT* AddBox(const char* name, engine::GameObject* parent) {
        auto objects = box_builders::BoxWindow(name, parent, {260, 40, 1400, 180});
        return objects.box->AddComponent<BoxT>();
    }

    void SetUp() override {
        PlayerProfile::IntroDone(true);
        PlayerProfile::UserRegistered(true);
        Load(
            [this] {
                lesson = AddScreen<CountingMenu>("ThreatsMenu", screens);
                manager->objThreatsMenu = lesson;
            },
            [this] {
                narrative = AddBox<Box_Narrative>("Box_Narrative", canvas);
                narrative->txtStatus =
                    box_builders::Text("Status", narrative->gameObject()->FindChild("Panel/Window"),
                                       {20, 20, 1360, 140}, "");
                tryAgain = AddBox<Box_TryAgain>("Box_TryAgain", canvas);
                // No Box_Lost is added, and the accessor test depends on that.
                victory = AddBox<Box_Victory>("Box_Victory", canvas);
            },
            MenuType::ThreatsMenu);
    }
    static bool Showing(const HUDBox* box) { return box->bActive; }
};

TEST_F(BoxesScene, EachBoxIsFoundByItsAccessor) {
    EXPECT_EQ(Box_Narrative::instance(), narrative);
    EXPECT_EQ(Box_TryAgain::instance(), tryAgain);
    EXPECT_EQ(Box_Victory::instance(), victory);
    // An accessor for a box absent from the scene gives null and logs a message, so callers have
    // to check the result.
    EXPECT_EQ(Box_Lost::instance(), nullptr);
    EXPECT_TRUE(log.Contains("Could not locate an Box_Lost object."));
}

// Show takes a text key and a time in seconds. The box is still up at 3.4 s and gone at 3.6 s, on
// either side of the 3.5 s asked for.
TEST_F(BoxesScene, ANarrationShowsItsLocalisedLineAndHidesAfterItsTime) {
    narrative->Show("ID_ChooseMineType", 3.5);
    EXPECT_TRUE(Showing(narrative));
    EXPECT_EQ(narrative->txtStatus->Text(), "Choose the type of mine 1");
    driver.RunFor(3.4);
    EXPECT_TRUE(Showing(narrative));
    driver.RunFor(0.2);
    EXPECT_FALSE(Showing(narrative));
}

// Showing a box again has to restart its time. The second Show at 2.0 s moves the hide from 3.5 s
// to 5.5 s, so the box is up at 5.4 s and gone at 5.6 s.
TEST_F(BoxesScene, ABoxShownAgainIsNotCutShortByTheEarlierTimer) {
    narrative->Show("ID_ChooseMineType", 3.5);
    driver.RunFor(2.0);
    narrative->Show("ID_TryAgain", 3.5);
    driver.RunFor(3.4);  // 5.4 s: the first timer would have hidden it at 3.5 s
    EXPECT_TRUE(Showing(narrative));
    EXPECT_EQ(narrative->txtStatus->Text(), "Try again");
    driver.RunFor(0.2);
    EXPECT_FALSE(Showing(narrative));

    tryAgain->Show();
    driver.RunFor(1.0);
    tryAgain->Show();
    // Show takes no time here; the box stays about 2 s by itself. Shown again at 1.0 s, it is
    // still up at 2.9 s, when the first timer would have run out, and gone at 3.1 s.
    driver.RunFor(1.9);
    EXPECT_TRUE(Showing(tryAgain));
    driver.RunFor(0.2);
    EXPECT_FALSE(Showing(tryAgain));
}

TEST_F(BoxesScene, FeedbackBoxesLeaveTheBackKeyToTheGame) {
    // Ten seconds keeps the narration from timing out before the back key is pressed.
    narrative->Show("ID_ChooseMineType", 10);
    victory->Show();
    driver.RunFor(0.5);
    PressBack();
    EXPECT_TRUE(Showing(narrative));
    EXPECT_TRUE(Showing(victory));
    // Exactly one back action reaches the lesson, with two boxes showing above it.
    EXPECT_EQ(lesson->backs, 1);
    victory->Hide();
    driver.RunFor(1.0);
    EXPECT_FALSE(Showing(victory));
}

}  // namespace
