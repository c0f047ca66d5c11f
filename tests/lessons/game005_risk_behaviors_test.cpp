/*
 * Plays a game of road and pickup choices inside a small menu stub and checks when the things a
 * player can see and hear take place. SetUp() builds the scene, and Run() ticks frame by frame and
 * stores a Seen snapshot with its time at each change. Tests act on the game, run on, and ask
 * When() for the first stored moment that fits a condition, which they compare with a sum of
 * pauses and clip lengths. Begin() has to come before such questions, since it sets the zero of
 * Clock() and empties the trace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/media/audio.h"
#include "engine/media/cutscene.h"
#include "engine/scene/animator.h"
#include "lessons/feedback_boxes.h"
#include "lessons/game005_risk_behaviors.h"
#include "shell/screens/screen_builders.h"
#include "shell/state/player_profile.h"
#include "shell/widgets/item_animator.h"
#include "tests/lessons/stand_in_menu_scene.h"

using namespace lessons;
using namespace shell;

namespace {

// Clip lengths that fall between frames, and two different from each other in every
// wait, so a wait that follows the wrong clip shows.
constexpr float kIntro = 2.35f, kIntro02 = 1.7f;
constexpr float kRoadAnswers[] = {1.15f, 1.3f, 0.95f};
constexpr float kRoadResponses[] = {2.7f, 3.45f, 2.2f};
constexpr float kChildIntro = 1.85f;
// The two spoken pickup labels take longer than the 6 s lock: answers are taken while
// the second is still being spoken.
constexpr float kChildAnswers[] = {2.65f, 2.35f};
// Both videos are shorter than the steps that show them, 24 s and 29 s. Starting 0.3 s into the
// step, they end at 22.3 and 27.3, before the panel closes or the answers come back.
constexpr double kRightVideo = 22.0, kWrongVideo = 27.0;
constexpr double kFrame = 1.0 / 60.0;

// The risk-behaviours menu as far as the back key goes: it leaves the key to its game.
struct RiskMenuStub : Menu {
    Game005_RiskBehaviors* game = nullptr;
    // The null check covers the time before SetUp() has set `game`. Once the game is over
    // IsPlaying() is false and the menu has the key again.
    bool LeavesBackKeyToGame() const override { return game && game->IsPlaying(); }
};

// What a player can see and hear of the game at one moment.
struct Seen {
    bool active, clickable, talking, tryAgain, cover, explosion, explosionUXO, man, video;
    bool road[3], uxo[2], sceneRoad, scenePickup;
    std::string walk;
    // The defaulted comparison covers every member, arrays included, so a new field counts as a
    // change as soon as Now() fills it. Fields should stay on/off values and names: a fading alpha
    // would add an entry for every frame of the fade.
    bool operator==(const Seen&) const = default;
};

struct RiskScene : stand_in_test::StandInMenuScene {
    Game005_RiskBehaviors* game = nullptr;
    RiskMenuStub* lesson = nullptr;
    // Time since Begin() and what was seen then, one entry per change. An entry holds until the
    // next one, and its time is that of the first frame after which the change was visible.
    std::vector<std::pair<double, Seen>> trace;
    double started = 0;

    // The cutscene name and the two video paths registered here must match the ones SetUp() gives
    // to the game.
    RiskScene() {
        auto& media = engine::MediaCatalogue::current();
        media.AddVideo({"Videos/RightResponse.mp4", "RightResponse", kRightVideo});
        media.AddVideo({"Videos/WrongResponse.mp4", "WrongResponse", kWrongVideo});
        media.AddCutScene({"TestRoadIntro", 4.0, {}});
    }

    // Plays() and the search for a speaking source go by this name, so each clip needs one of its
    // own.
    static engine::AudioClipRef Clip(const char* name, float length) {
        return std::make_shared<engine::AudioClip>(engine::AudioClip{name, name, length});
    }
    static ItemAnimator* Answer(const std::string& name, engine::GameObject* panel, float y,
                                engine::Ref<UI_Button>& field) {
        return screen_builders::GrowingButton(panel, name, {800, y, 800, 120}, "", field);
    }

    void SetUp() override {
        PlayerProfile::IntroDone(true);
        PlayerProfile::UserRegistered(true);
        Load(
            [this] {
                lesson = screen_builders::ScreenPanel("RiskMenu", screens, "")
                             ->AddComponent<RiskMenuStub>();
                manager->objRiskBehaviorsMenu = lesson;
                engine::GameObject* panel =
                    screen_builders::GamePanel("Game", lesson->gameObject());
                game = panel->AddComponent<Game005_RiskBehaviors>();
                // Without this link the stub would answer false to LeavesBackKeyToGame() even
                // while the game is playing.
                lesson->game = game;
                auto* cutscene = panel->AddComponent<engine::CutScene>();
                cutscene->cutsceneName = "TestRoadIntro";
                game->cutSceneIntro = cutscene;

                game->sceneChooseRoad = screen_builders::FadingOverlay(panel, "Road");
                engine::GameObject* road =
                    box_builders::FillParent("Picture", game->sceneChooseRoad->gameObject());
                engine::GameObject* man = box_builders::Placed("Man", road, {0, 0, 10, 10});
                // Now() reports the animator's state by name, so these four strings are the ones
                // the tests compare with; "Idle" is the man standing.
                auto* animator = man->AddComponent<engine::Animator>();
                for (const char* walk : {"Idle", "GoRight", "GoAndLookAround", "GoLeft"})
                    animator->AddTransition("", walk, walk, true);
                game->objMan = man;
                game->animMan = animator;
                game->objExplosion = box_builders::Placed("Explosion", road, {0, 0, 10, 10});
                // Switched off from the start, because Now() reads activeSelf() and the right run
                // expects no explosion anywhere in its trace.
                game->objExplosion->SetActive(false);
                game->scenePickupUXO = screen_builders::FadingOverlay(panel, "Pickup");
                engine::GameObject* field =
                    box_builders::FillParent("Picture", game->scenePickupUXO->gameObject());
                game->objExplosionUXOPickup =
                    box_builders::Placed("Explosion", field, {0, 0, 5, 5});
                game->objExplosionUXOPickup->SetActive(false);

                game->animatorRoadResponse01 = Answer("Road1", panel, 600, game->btnRoadResponse01);
                game->animatorRoadResponse02 = Answer("Road2", panel, 450, game->btnRoadResponse02);
                game->animatorRoadResponse03 = Answer("Road3", panel, 300, game->btnRoadResponse03);
                game->animatorUXOResponse01 = Answer("UXO1", panel, 600, game->btnUXOResponse01);
                game->animatorUXOResponse02 = Answer("UXO2", panel, 450, game->btnUXOResponse02);
                game->btnBack = box_builders::Button("Back", panel, {40, 40, 300, 100}, "");

                game->sfxExplosion = Clip("Explosion", 2.0f);
                game->clipRoadIntro = Clip("RoadIntro", kIntro);
                game->clipRoadIntro02 = Clip("RoadIntro02", kIntro02);
                game->clipRoadAnswer01 = Clip("RoadAnswer01", kRoadAnswers[0]);
                game->clipRoadAnswer02 = Clip("RoadAnswer02", kRoadAnswers[1]);
                game->clipRoadAnswer03 = Clip("RoadAnswer03", kRoadAnswers[2]);
                game->clipRoadResponse01 = Clip("RoadResponse01", kRoadResponses[0]);
                game->clipRoadResponse02 = Clip("RoadResponse02", kRoadResponses[1]);
                game->clipRoadResponse03 = Clip("RoadResponse03", kRoadResponses[2]);
                game->clipChildIntro = Clip("ChildIntro", kChildIntro);
                game->clipChildAnswer01 = Clip("ChildAnswer01", kChildAnswers[0]);
                game->clipChildAnswer02 = Clip("ChildAnswer02", kChildAnswers[1]);
                game->pathUXOResponseCorrect = "Videos/RightResponse.mp4";
                game->pathUXOResponseWrong = "Videos/WrongResponse.mp4";
            },
            [this] {
                game->mediaPlayer = player;
                game->rawMovieImage = controls->rawMovieImage.get();
                // Now() reaches both boxes through instance() without a null check, so they have
                // to exist before Begin() takes its first snapshot.
                for (const char* name : {"Box_TryAgain", "Box_Talking"}) {
                    engine::GameObject* box = box_builders::FillParent(name, canvas);
                    box->AddComponent<engine::CanvasGroup>();
                    box_builders::FillParent("Panel", box);
                    if (std::string(name) == "Box_TryAgain")
                        box->AddComponent<Box_TryAgain>();
                    else
                        box->AddComponent<Box_Talking>();
                }
            },
            MenuType::RiskBehaviorsMenu);
    }

    static bool Out(const engine::Ref<ItemAnimator>& animator) { return animator->animationStatus; }

    Seen Now() const {
        Seen seen{};
        seen.active = game->IsPlaying();
        seen.clickable = game->CanClick();
        seen.talking = Box_Talking::instance()->bActive;
        seen.tryAgain = Box_TryAgain::instance()->bActive;
        seen.cover = CoverUp();
        seen.explosion = game->objExplosion->activeSelf();
        seen.explosionUXO = game->objExplosionUXOPickup->activeSelf();
        seen.man = game->objMan->activeSelf();
        seen.video = player->IsPlaying();
        seen.road[0] = Out(game->animatorRoadResponse01);
        seen.road[1] = Out(game->animatorRoadResponse02);
        seen.road[2] = Out(game->animatorRoadResponse03);
        seen.uxo[0] = Out(game->animatorUXOResponse01);
        seen.uxo[1] = Out(game->animatorUXOResponse02);
        seen.sceneRoad = Out(game->sceneChooseRoad);
        seen.scenePickup = Out(game->scenePickupUXO);
        seen.walk = game->animMan->currentState();
        return seen;
    }
    // Counts from the last Begin(); a test that calls StartGame() directly keeps the old zero and
    // the old trace.
    double Clock() const { return engine::Time::time() - started; }

    // Runs frame by frame, noting every change of what is seen with its time.
    void Run(double seconds) {
        // The 1e-9 absorbs rounding in the sum of frame times. Without it Run(kFrame) could find
        // itself a hair short of its target and tick a second frame.
        const double until = Clock() + seconds;
        while (Clock() < until - 1e-9) {
            driver.Tick();
            Seen seen = Now();
            if (trace.empty() || !(trace.back().second == seen))
                trace.emplace_back(Clock(), seen);
        }
    }
    // Runs until `condition` holds; false after `maxSeconds`.
    bool RunUntil(const std::function<bool(const Seen&)>& condition, double maxSeconds = 60) {
        // Looks before it runs, so a condition that already holds returns at once. Tests that
        // answer and then wait for `clickable` therefore depend on the answer closing the lock
        // within the call itself.
        const double until = Clock() + maxSeconds;
        while (Clock() < until) {
            if (condition(Now()))
                return true;
            Run(kFrame);
        }
        return false;
    }
    // The first time at or after `from` at which `condition` held in the trace; -1 when
    // it never did.
    double When(const std::function<bool(const Seen&)>& condition, double from = 0) const {
        // Only stored entries are searched, so `from` has to lie after older matches. To find the
        // guide leaving after a tap, tapped + 1.1 skips the silence before the guide appeared at
        // tapped + 1.0.
        for (const auto& [at, seen] : trace)
            if (at >= from - 1e-9 && condition(seen))
                return at;
        return -1;
    }
    void Begin() {
        // The zero is taken before StartGame(), and the first entry shows the game right after
        // that call, so later searches also cover the moment of the start.
        started = engine::Time::time();
        trace.clear();
        game->StartGame();
        trace.emplace_back(0, Now());
    }
    // Starts the game and runs until the road buttons take answers.
    double ToRoadAnswers() {
        Begin();
        // EXPECT is used because ASSERT cannot leave a function that returns a value. A failure is
        // recorded and the caller goes on with the time reached.
        EXPECT_TRUE(RunUntil([](const Seen& s) { return s.clickable; }));
        return Clock();
    }
    double ToPickupAnswers() {
        ToRoadAnswers();
        game->onRoadResponse03();
        EXPECT_TRUE(RunUntil([](const Seen& s) { return s.clickable; }));
        return Clock();
    }
    size_t Plays(const std::string& clip) const {
        // Counts over the whole log and not from Begin(), so a test interested in later plays
        // takes a count first, as labelsHeard does.
        size_t count = 0;
        for (const auto& play : engine::AudioSystem::current().plays())
            if (play.clip == clip)
                ++count;
        return count;
    }
};

// 2.5 frames are about 0.042 s. The two closest road labels, 1.15 and 1.3, differ by 0.15 s, so a
// wait that follows the wrong one still fails.
constexpr double kTolerance = 2.5 * kFrame;
// A macro rather than a function, so that a failure is reported at the line of the test that made
// the check.
#define EXPECT_AT(actual, expected) EXPECT_NEAR(actual, expected, kTolerance)

struct RiskTimeline : RiskScene, ::testing::WithParamInterface<bool> {};

TEST_P(RiskTimeline, TheWholeRightRunFollowsTheClipsLengthsWhetherOrNotTheyAreHeard) {
    // True means muted. It is set before the game starts, and the times below are the same for
    // both values.
    PlayerProfile::MuteSFX(GetParam());
    const double lock = ToRoadAnswers();

    // The road: the panel 1 s after the start with the talking guide; the black screen
    // clears and the man appears at the end of the first clip; the guide goes 0.5 s after
    // the second; the buttons 1 s later, each label 0.5 s after its button.
    EXPECT_AT(When([](const Seen& s) { return s.talking; }), 1.0);
    EXPECT_AT(When([](const Seen& s) { return s.sceneRoad; }), 1.0);
    EXPECT_AT(When([](const Seen& s) { return s.man; }), 1.0 + kIntro);
    // In numbers 1.0 + 2.35 + 0.5 + 1.7 + 0.5 = 6.05. The first button is then due at 7.05, the
    // second at 9.2, the third at 11.5, and the lock opens at 20.05.
    const double guideGone = 1.0 + kIntro + 0.5 + kIntro02 + 0.5;
    EXPECT_AT(When([](const Seen& s) { return !s.talking; }, 1.5), guideGone);
    const double buttons = guideGone + 1.0;
    EXPECT_AT(When([](const Seen& s) { return s.road[0]; }), buttons);
    EXPECT_AT(When([](const Seen& s) { return s.road[1]; }), buttons + 1.0 + kRoadAnswers[0]);
    EXPECT_AT(When([](const Seen& s) { return s.road[2]; }),
              buttons + 2.0 + kRoadAnswers[0] + kRoadAnswers[1]);
    EXPECT_AT(lock, buttons + 13.0);
    EXPECT_FALSE(CoverUp());

    // The right road: he walks left, the explanation 1 s later, the guide goes 1 s after
    // its end, he stands again 1 s later and the road scene goes.
    game->onRoadResponse03();
    const double road3 = Clock();
    Run(0.1);
    EXPECT_EQ(Now().walk, "GoLeft");
    EXPECT_FALSE(Now().road[0] || Now().road[1] || Now().road[2]);
    ASSERT_TRUE(RunUntil([](const Seen& s) { return s.clickable; }));
    EXPECT_AT(When([](const Seen& s) { return s.talking; }, road3), road3 + 1.0);
    // Counted from the tap, the guide appears at 1.0, speaks for 2.2 s and goes at 4.2. The man
    // stands and the road scene goes at 5.2, and the pickup scene comes at 5.7.
    const double talked = road3 + 1.0 + kRoadResponses[2] + 1.0;
    EXPECT_AT(When([](const Seen& s) { return !s.talking; }, road3 + 1.1), talked);
    EXPECT_AT(When([](const Seen& s) { return s.walk == "Idle"; }, road3 + 0.5), talked + 1.0);
    EXPECT_AT(When([](const Seen& s) { return !s.sceneRoad; }, road3), talked + 1.0);
    // The pickup scene 0.5 s later, its clip 1 s after, the answers 0.5 s after its end.
    const double pickup = talked + 1.5;
    EXPECT_AT(When([](const Seen& s) { return s.scenePickup; }), pickup);
    // That is 5.7 + 1.0 + 1.85 + 0.5 = 9.05 s after the tap. The second answer follows 1.0 + 2.65
    // s later at 12.7, and the lock opens at 15.05.
    const double answers = pickup + 1.0 + kChildIntro + 0.5;
    EXPECT_AT(When([](const Seen& s) { return s.uxo[0]; }), answers);
    EXPECT_AT(When([](const Seen& s) { return s.uxo[1]; }), answers + 1.0 + kChildAnswers[0]);
    EXPECT_AT(Clock(), answers + 6.0);
    EXPECT_EQ(game->SceneType(), Game005_SceneType::PickupUXO);
    EXPECT_EQ(When([](const Seen& s) { return s.tryAgain || s.explosion; }), -1);

    // The right answer: its video 1.3 s later, the panel closes 24 s after the video
    // step began.
    game->onUXOResponse01();
    const double right = Clock();
    // The video starts 1.3 s after the tap and lasts 22 s, to 23.3. The panel closes at 25.0,
    // within the 30 s allowed here.
    ASSERT_TRUE(RunUntil([](const Seen& s) { return !s.active; }, 30));
    EXPECT_AT(When([](const Seen& s) { return s.video; }, right), right + 1.0 + 0.3);
    EXPECT_AT(Clock(), right + 1.0 + 24.0);
    EXPECT_EQ(player->Path(), "Videos/RightResponse.mp4");
    Run(1.0);
    EXPECT_LT(game->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.01f);
    EXPECT_FALSE(Now().sceneRoad || Now().scenePickup || Now().video || Now().cover);

    // Heard only when not muted.
    const size_t heard = GetParam() ? 0u : 1u;
    for (const char* clip : {"RoadIntro", "RoadIntro02", "RoadAnswer01", "RoadAnswer03",
                             "RoadResponse03", "ChildIntro", "ChildAnswer02"})
        EXPECT_EQ(Plays(clip), heard) << clip;
}

INSTANTIATE_TEST_SUITE_P(MutedAndUnmuted, RiskTimeline, ::testing::Bool());

TEST_F(RiskScene, TheFirstRoadTwiceExplodesTwiceAndBringsTheButtonsBackWithoutLabels) {
    ToRoadAnswers();
    const size_t labelsHeard = Plays("RoadAnswer01");
    // The second round shows that a wrong answer can be given again with the same result. The
    // trace is not cleared between rounds, so each search starts at or after this round's tap.
    for (int round = 0; round < 2; ++round) {
        game->onRoadResponse01();
        const double tapped = Clock();
        Run(0.1);
        EXPECT_EQ(Now().walk, "GoRight");
        ASSERT_TRUE(RunUntil([](const Seen& s) { return s.clickable; }, 20)) << round;
        // Explanation at 1 s, explosion 1 s into it, the guide gone 1 s after its end.
        EXPECT_AT(When([](const Seen& s) { return s.talking; }, tapped), tapped + 1.0);
        EXPECT_AT(When([](const Seen& s) { return s.explosion; }, tapped), tapped + 2.0);
        // For the 2.7 s clip this is 4.7 s after the tap. Everything is reset at 5.7, the buttons
        // return at 5.7, 6.2 and 6.7, and the lock opens at 8.7.
        const double guideGone = tapped + 2.0 + kRoadResponses[0];
        EXPECT_AT(When([](const Seen& s) { return !s.talking; }, tapped + 1.1), guideGone);
        // Then the explosion goes, he stands again, "try again" and the buttons come
        // back 0.5 s apart; answers are taken 3 s after they start to come back.
        const double again = guideGone + 1.0;
        EXPECT_AT(When([](const Seen& s) { return !s.explosion; }, tapped + 2.1), again);
        EXPECT_AT(When([](const Seen& s) { return s.walk == "Idle"; }, tapped + 0.5), again);
        EXPECT_AT(When([](const Seen& s) { return s.tryAgain; }, tapped), again);
        EXPECT_AT(When([](const Seen& s) { return s.road[0]; }, tapped + 0.1), again);
        EXPECT_AT(When([](const Seen& s) { return s.road[1]; }, tapped + 0.1), again + 0.5);
        EXPECT_AT(When([](const Seen& s) { return s.road[2]; }, tapped + 0.1), again + 1.0);
        EXPECT_AT(Clock(), again + 3.0);
    }
    EXPECT_EQ(log.Count("Vibrate"), 2u);
    EXPECT_EQ(Plays("Explosion"), 2u);
    EXPECT_EQ(Plays("RoadAnswer01"), labelsHeard);
    EXPECT_EQ(game->SceneType(), Game005_SceneType::ChooseRoad);
    EXPECT_TRUE(game->IsPlaying());
}

TEST_F(RiskScene, TheSecondRoadExplodesAfterOneAndAHalfSecondsThenTheThirdLeadsOn) {
    ToRoadAnswers();
    game->onRoadResponse02();
    const double tapped = Clock();
    Run(0.1);
    EXPECT_EQ(Now().walk, "GoAndLookAround");
    ASSERT_TRUE(RunUntil([](const Seen& s) { return s.clickable; }, 20));
    // The explosion comes 1.0 s of waiting plus 1.5 s into the explanation. The clip lasts 3.45 s,
    // so the guide goes at 4.45 and "try again" shows at 5.45, without the extra second that the
    // first road adds after its clip.
    EXPECT_AT(When([](const Seen& s) { return s.explosion; }, tapped), tapped + 2.5);
    // The guide goes when the explanation has played to its end.
    EXPECT_AT(When([](const Seen& s) { return !s.talking; }, tapped + 1.1),
              tapped + 1.0 + kRoadResponses[1]);
    EXPECT_AT(When([](const Seen& s) { return s.tryAgain; }, tapped),
              tapped + 2.0 + kRoadResponses[1]);

    game->onRoadResponse03();
    const double right = Clock();
    ASSERT_TRUE(RunUntil([](const Seen& s) { return s.scenePickup; }, 20));
    // The search starts 2.1 s after the tap, which passes over anything of the second road's
    // outcome that may still be on show at the tap.
    EXPECT_EQ(When([](const Seen& s) { return s.tryAgain || s.explosion; }, right + 2.1), -1);
    EXPECT_EQ(game->SceneType(), Game005_SceneType::PickupUXO);
}

TEST_F(RiskScene, AnExplanationShorterThanTheWaitBeforeItsExplosionClosesWithTheExplosion) {
    // At 1.2 s the clip is shorter than the 1.5 s before the explosion, and the longer of the two
    // decides. The guide goes at 1.0 + 1.5 = 2.5 instead of 2.2, and "try again" follows at 3.5.
    // The clip is replaced before the game starts.
    game->clipRoadResponse02 = Clip("Short", 1.2f);
    ToRoadAnswers();
    game->onRoadResponse02();
    const double tapped = Clock();
    ASSERT_TRUE(RunUntil([](const Seen& s) { return s.clickable; }, 20));
    EXPECT_AT(When([](const Seen& s) { return s.explosion; }, tapped), tapped + 2.5);
    EXPECT_AT(When([](const Seen& s) { return !s.talking; }, tapped + 1.1), tapped + 2.5);
    EXPECT_AT(When([](const Seen& s) { return s.tryAgain; }, tapped), tapped + 3.5);
}

TEST_F(RiskScene, TheWrongPickupThenTheRightOneEndsTheGameOverItsMenu) {
    ToPickupAnswers();
    game->onUXOResponse02();
    const double wrong = Clock();
    Run(0.1);
    EXPECT_FALSE(Now().uxo[0] || Now().uxo[1]);
    // Counted from the tap, the explosion shows from 1.0 to 2.5 and the video starts at 2.8. The
    // answers begin to come back at 31.5 and are taken at 32.5, within the 40 s allowed.
    ASSERT_TRUE(RunUntil([](const Seen& s) { return s.clickable; }, 40));
    EXPECT_AT(When([](const Seen& s) { return s.explosionUXO; }, wrong), wrong + 1.0);
    EXPECT_AT(When([](const Seen& s) { return !s.explosionUXO; }, wrong + 1.1), wrong + 2.5);
    EXPECT_AT(When([](const Seen& s) { return s.video; }, wrong), wrong + 2.8);
    EXPECT_EQ(log.Count("Playing video from game : Videos/WrongResponse.mp4"), 1u);
    // "Try again" 29 s after the video step began, the two answers 0.5 s apart, taken 1 s
    // after they start to come back; the video has hidden itself before.
    const double again = wrong + 2.5 + 29.0;
    EXPECT_AT(When([](const Seen& s) { return s.tryAgain; }, wrong), again);
    EXPECT_AT(When([](const Seen& s) { return s.uxo[0]; }, wrong + 0.1), again);
    EXPECT_AT(When([](const Seen& s) { return s.uxo[1]; }, wrong + 0.1), again + 0.5);
    EXPECT_AT(Clock(), again + 1.0);
    EXPECT_LT(When([](const Seen& s) { return !s.video; }, wrong + 3.0), again);
    EXPECT_EQ(Plays("Explosion"), 1u);

    game->onUXOResponse01();
    const double right = Clock();
    ASSERT_TRUE(RunUntil([](const Seen& s) { return !s.active; }, 30));
    EXPECT_AT(Clock(), right + 25.0);
    EXPECT_EQ(log.Count("Playing video from game : Videos/RightResponse.mp4"), 1u);
    Run(1.0);
    EXPECT_TRUE(ChildrenOn(lesson));
    EXPECT_FALSE(Now().cover || Now().video || Now().talking || Now().tryAgain);
}

TEST_F(RiskScene, AnswersAndBackAreIgnoredWhileTheLockIsClosed) {
    Begin();
    ASSERT_TRUE(RunUntil([](const Seen& s) { return s.road[2]; }));
    // The third button is out at 11.5, so this reaches 13.45, well before the lock opens at 20.05.
    Run(kRoadAnswers[2] + 1.0);
    // The buttons are out and their labels spoken, but the 13 s have not passed.
    ASSERT_TRUE(Now().road[2]);
    ASSERT_FALSE(Now().clickable);
    game->onRoadResponse03();
    game->onUXOResponse01();
    game->onBack();
    PressBack();
    Run(0.5);
    EXPECT_EQ(Now().walk, "Idle");
    EXPECT_TRUE(Now().active);
    EXPECT_TRUE(Now().road[2]);

    // An answer playing out closes the lock: other answers and back do nothing.
    ASSERT_TRUE(RunUntil([](const Seen& s) { return s.clickable; }));
    game->onRoadResponse01();
    // The explosion came at 2.0 s and the lock stays closed until 8.7, so the taps that follow
    // fall inside the running answer. A taken one would change the walk from "GoRight" to "GoLeft"
    // or "GoAndLookAround".
    Run(2.2);
    game->onRoadResponse03();
    game->onRoadResponse02();
    game->onBack();
    PressBack();
    Run(0.1);
    EXPECT_EQ(Now().walk, "GoRight");
    EXPECT_TRUE(Now().active);
    EXPECT_EQ(log.Count("Vibrate"), 1u);
}

TEST_F(RiskScene, BackWhileAnswersAreTakenClosesTheGameAndLeavesNothingBehind) {
    ToPickupAnswers();
    // The second answer's label is still being spoken and its step still running.
    ASSERT_TRUE(Now().uxo[1]);
    engine::AudioSource* speaking = nullptr;
    // The second button comes 3.65 s after the first and its label lasts 2.35 s, so it is still
    // heard when the lock opens at 6.0. The source is kept to check that this very one falls
    // silent.
    for (auto* source : driver.scene().FindObjectsOfType<engine::AudioSource>(true))
        if (source->Audible() == "ChildAnswer02")
            speaking = source;
    ASSERT_NE(speaking, nullptr);
    // Baseline for the minute after the key press. That is longer than the game's longest wait,
    // the 29 s of the wrong video, so a step left running would have time to play something.
    const size_t playsBefore = engine::AudioSystem::current().plays().size();

    PressBack();
    Run(0.1);
    EXPECT_FALSE(Now().active);
    EXPECT_EQ(speaking->Audible(), "");
    Run(60.0);
    const Seen seen = Now();
    EXPECT_FALSE(seen.talking || seen.tryAgain || seen.video || seen.cover || seen.clickable);
    EXPECT_FALSE(seen.sceneRoad || seen.scenePickup || seen.explosion || seen.explosionUXO);
    EXPECT_LT(game->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.01f);
    EXPECT_EQ(engine::AudioSystem::current().plays().size(), playsBefore);
    EXPECT_TRUE(ChildrenOn(lesson));

    // Started again, it starts fresh: the road, no pickup answers, the man standing.
    game->StartGame();
    // Just past the 1.0 s at which the road scene comes and far from the first button at 7.05, so
    // the scene must be out and road[0] must not.
    Run(1.2);
    EXPECT_EQ(game->SceneType(), Game005_SceneType::ChooseRoad);
    EXPECT_TRUE(Now().sceneRoad);
    EXPECT_FALSE(Now().scenePickup || Now().uxo[0] || Now().uxo[1] || Now().road[0]);
    EXPECT_EQ(Now().walk, "Idle");
}

TEST_F(RiskScene, TheMenuLeavingDuringTheIntroductionTakesTheGameAndTheCoverAway) {
    fader->FadeIn();  // as the exam button does
    Begin();
    Run(2.0);
    // The first clip ends at 3.35, and only then does the black screen clear, so at 2.0 the guide
    // and the cover are both up.
    ASSERT_TRUE(Now().cover && Now().talking);
    // The game's panel is a child of the menu, so switching the children off takes it away without
    // EndGame() or a back press.
    for (const auto& child : lesson->gameObject()->children())
        child->SetActive(false);
    Run(30.0);
    const Seen seen = Now();
    EXPECT_FALSE(seen.active || seen.cover || seen.talking || seen.man || seen.road[0]);
    EXPECT_EQ(game->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    // The second clip was due at 1.0 + 2.35 + 0.5 = 3.85, after the menu had gone.
    EXPECT_EQ(Plays("RoadIntro02"), 0u);
}

TEST_F(RiskScene, TheBackButtonClosesTheGameOnTheRoadToo) {
    ToRoadAnswers();
    // Taps the button on screen by its path instead of calling onBack(), so the link from btnBack
    // to the game is tested too.
    ASSERT_TRUE(driver.Tap(game->btnBack->gameObject()->Path()));
    Run(0.6);
    EXPECT_FALSE(Now().active);
    EXPECT_LT(game->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.01f);
    EXPECT_TRUE(ChildrenOn(lesson));
}

TEST_F(RiskScene, AnAnswerDropsAReopeningStillPendingSoOneAnswerEndsTheGameOnce) {
    ToPickupAnswers();
    // A reopening of an earlier step still pending when the answer comes.
    game->Invoke("MakeClickable", 3.0);
    game->onUXOResponse01();
    const double answered = Clock();
    // The call set by hand was due 3 s after the answer. At 5 s it would already have opened the
    // lock, and the second tap would have started the answer again.
    Run(5.0);
    EXPECT_FALSE(Now().clickable);
    game->onUXOResponse01();
    // With the 5 s before, this reaches 30 s after the answer, past the end at 25 s, so a second
    // run of the video would show in the log.
    Run(25.0);
    EXPECT_FALSE(Now().active);
    EXPECT_EQ(log.Count("Playing video from game : Videos/RightResponse.mp4"), 1u);
    // No button of the answered step came back, nor after the end.
    EXPECT_EQ(When([](const Seen& s) { return s.uxo[0] || s.uxo[1]; }, answered + kFrame), -1);
}

}  // namespace
