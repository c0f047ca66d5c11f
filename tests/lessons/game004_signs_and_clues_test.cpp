#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_graphic.h"
#include "lessons/game004_signs_and_clues.h"
#include "shell/state/player_profile.h"
#include "tests/lessons/exam_scene.h"
#include "tests/lessons/stand_in_menu_scene.h"

using namespace lessons;
using namespace shell;
using exam_test::Clip;
using exam_test::Played;
using exam_test::Showing;

namespace {

// The warning-signs exam inside a stand-in of its lesson menu, with clips of odd lengths
// so that the scenes' delayed "MakeClickable" calls overlap the button routines.
struct SignsScene : stand_in_test::StandInMenuScene {
    exam_test::ExamMenuStub* menu = nullptr;
    Game004_SignsAndClues* game = nullptr;
    engine::CanvasGroup* surface = nullptr;
    // Values reported by IsGameEnded, in order. Tests compare the whole vector with {true}, so a
    // missing report and a second one both fail. It is kept across restarts, so tests that play
    // several games clear it first.
    std::vector<bool> ended;
    exam_test::GameClock clock{driver};

    // Kept apart from SetUp() so that a derived fixture can change the profile before anything is
    // loaded, as SignsTimeline does with the mute setting.
    void Build() {
        PlayerProfile::IntroDone(true);
        PlayerProfile::UserRegistered(true);
        auto& media = engine::MediaCatalogue::current();
        // The paths must equal those given to the game below. The cow's 7.7 s are shorter than its
        // scene, which lets a test look at the surface after a first pass has ended.
        media.AddVideo({"Videos/Signs/Cow.mp4", "Cow", 7.7});
        media.AddVideo({"Videos/Signs/Village.mp4", "Village", 9.1});
        media.AddVideo({"Videos/Signs/Bridge.mp4", "Bridge", 11.3});
        Load(
            [this] {
                menu = exam_test::AddExamMenu("WarningSignsMenu", screens);
                manager->objWarningSignsMenu = menu;
                engine::GameObject* panel = exam_test::AddGamePanel(menu);
                game = panel->AddComponent<Game004_SignsAndClues>();
                menu->game = game;
                engine::GameObject* video = box_builders::HiddenFillParent("SceneVideo", panel);
                // The game is handed only the image. The CanvasGroup of the same object is kept
                // here to compare with the one the game finds for itself.
                surface = video->GetComponent<engine::CanvasGroup>();
                game->customRawMovieImage = video->AddComponent<engine::RawImage>();
                game->pathCow = "Videos/Signs/Cow.mp4";
                game->pathVillage = "Videos/Signs/Village.mp4";
                game->pathBridge = "Videos/Signs/Bridge.mp4";
                game->sceneCow = exam_test::FadingOverlay(panel, "Cow");
                game->sceneVillage = exam_test::FadingOverlay(panel, "Village");
                game->sceneBridge = exam_test::FadingOverlay(panel, "Bridge");
                game->animatorBtnDanger = exam_test::GrowingButton(
                    panel, "Danger", {900, 60, 400, 140}, "", game->btnDanger);
                game->animatorBtnSafe = exam_test::GrowingButton(
                    panel, "Safe", {1400, 60, 400, 140}, "", game->btnSafe);
                game->animatorBtnDangerBridge = exam_test::GrowingButton(
                    panel, "DangerBridge", {900, 60, 400, 140}, "", game->btnDangerBridge);
                game->animatorBtnSafeBridge = exam_test::GrowingButton(
                    panel, "SafeBridge", {1400, 60, 400, 140}, "", game->btnSafeBridge);
                game->btnBack = box_builders::Button("Back", panel, {40, 40, 300, 120}, "");
                // The times in the timeline test are sums of these lengths and fixed pauses, so
                // changing one moves what comes after it. Intro starts at 0.5 and lasts 2.3 s, so
                // it ends at 2.8 and the cow scene comes at 3.3.
                game->clipIntro = Clip("Intro", 2.3f);
                game->clipCowIntro = Clip("CowIntro", 4.7f);
                game->clipDangerous = Clip("Dangerous", 0.9f);
                game->clipSafe = Clip("Safe", 1.3f);
                game->clipCorrect = Clip("Correct", 0.7f);
                game->clipWrong = Clip("Wrong", 0.4f);
                game->clipCowResponse02 = Clip("CowResponse", 2.9f);
                game->clipVillageIntro = Clip("VillageIntro", 4.1f);
                game->clipVillageResponse01 = Clip("VillageSafe", 2.6f);
                game->clipVillageResponse02 = Clip("VillageDanger", 3.3f);
                game->clipBridgeIntro = Clip("BridgeIntro", 5.9f);
                game->clipDangerousBridge = Clip("DangerousBridge", 1.7f);
                game->clipSafeBridge = Clip("SafeBridge", 1.1f);
                game->clipBridgeResponse01 = Clip("BridgeSafe", 2.2f);
                game->clipBridgeResponse02 = Clip("BridgeDanger", 3.1f);
            },
            [this] {
                exam_test::AddFeedbackBoxes(canvas);
                game->mediaPlayer = player;
            },
            MenuType::WarningSignsMenu);
        // Added after Load() because `game` is null until the first callback has run.
        game->IsGameEnded.AddListener([this](bool val) { ended.push_back(val); });
    }
    void SetUp() override { Build(); }
    // The scene goes after this fixture's members: its end must not reach them.
    void TearDown() override {
        if (game)
            game->IsGameEnded.RemoveAllListeners();
    }

    // ClipNames() counts from the zero set here, so a second Start() in one test hides the plays
    // of the game before it.
    void Start() {
        game->StartGame();
        clock.Reset();
    }
    static bool Out(const engine::Ref<ItemAnimator>& item) { return item->animationStatus; }
    bool Talking() const { return Showing(Box_Talking::instance()); }
    std::vector<std::string> ClipNames() const {
        std::vector<std::string> names;
        for (const Played& play : exam_test::PlaysSince(clock.start()))
            names.push_back(play.clip);
        return names;
    }
    // Nothing of the game shows, runs or is pending.
    void ExpectNothingLeft() {
        EXPECT_FALSE(game->IsPlaying());
        EXPECT_FALSE(game->CanClick());
        // A delayed call left pending would open the lock after the game has closed, so the call
        // is checked as well as the lock.
        EXPECT_FALSE(game->IsInvoking("MakeClickable"));
        for (auto* item : {&game->animatorBtnDanger, &game->animatorBtnSafe,
                           &game->animatorBtnDangerBridge, &game->animatorBtnSafeBridge,
                           &game->sceneCow, &game->sceneVillage, &game->sceneBridge})
            EXPECT_FALSE(Out(*item)) << (*item)->gameObject()->name();
        EXPECT_FALSE(Talking());
        EXPECT_FALSE(player->AbleToPlay());
        // Fades are compared with a small limit, and callers must first give them time to finish;
        // the tests here run on for 12 s or more.
        EXPECT_LT(surface->alpha, 0.01f);
        EXPECT_LT(game->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.01f);
        EXPECT_FALSE(CoverUp());
    }
};

// The whole game by its right answers, with sound effects on and off: every step comes
// at the same time, as the waits follow the clips' lengths, not their sound.
struct SignsTimeline : SignsScene, ::testing::WithParamInterface<bool> {
    void SetUp() override {
        PlayerProfile::MuteSFX(GetParam());
        Build();
    }
};

TEST_P(SignsTimeline, TheRightAnswersRunTheThreeScenesOnTheirTimelineToTheEnd) {
    const bool muted = GetParam();
    // One row is the state expected at one moment. `danger` and `safe` mean the buttons of the
    // row's own scene, since the bridge has its own pair. Rows must stay sorted by time, because
    // the loop below stops at the first one that is not earlier than the next answer.
    struct Check {
        double at;
        bool canClick;
        bool talking;
        Game004_SceneType scene;
        bool danger, safe;
    };
    using S = Game004_SceneType;
    // Times from the start; answers (danger) at 13.6, 30.7 and 53.0.
    const Check checks[] = {
        {0.4, false, false, S::Cow, false, false},
        {1.0, false, true, S::Cow, false, false},    // the introduction
        {3.6, false, false, S::Cow, false, false},   // the cow scene, 3.3
        {9.4, true, false, S::Cow, false, false},    // its 6 s call, during its prompt
        {9.7, false, false, S::Cow, true, false},    // the buttons' own lock, 9.5
        {11.2, false, false, S::Cow, true, true},    // safe at 11.0
        {13.4, false, false, S::Cow, true, true},    //
        {13.55, true, false, S::Cow, true, true},    // 4 s after the buttons began
        {14.0, false, false, S::Cow, false, false},  // answered
        {16.0, false, true, S::Cow, false, false},   // the explanation, 15.6 to 19.5
        {20.7, false, false, S::Village, false, false},
        {27.3, false, false, S::Village, true, false},
        {27.6, true, false, S::Village, true, false},  // the village's 7 s call
        {31.0, false, false, S::Village, false, false},
        {37.2, false, false, S::Bridge, false, false},
        {49.9, false, false, S::Bridge, true, true},
        {50.1, true, false, S::Bridge, true, true},  // the bridge's 13 s call
        {55.0, false, true, S::Bridge, false, false},
    };
    Start();
    EXPECT_TRUE(game->IsPlaying());
    size_t next = 0;
    // `next` is kept from answer to answer, so each pass goes on where the last one stopped: eight
    // rows are checked before 13.6, then the five from 14.0 to 27.6 before 30.7.
    for (double answer : {13.6, 30.7, 53.0}) {
        for (; next < std::size(checks) && checks[next].at < answer; ++next) {
            const Check& c = checks[next];
            clock.RunTo(c.at);
            SCOPED_TRACE("at " + std::to_string(c.at));
            EXPECT_EQ(game->CanClick(), c.canClick);
            EXPECT_EQ(Talking(), c.talking);
            EXPECT_EQ(game->sceneType(), c.scene);
            const bool bridge = c.scene == S::Bridge;
            EXPECT_EQ(Out(bridge ? game->animatorBtnDangerBridge : game->animatorBtnDanger),
                      c.danger);
            EXPECT_EQ(Out(bridge ? game->animatorBtnSafeBridge : game->animatorBtnSafe), c.safe);
        }
        // The first two answers come 0.1 s after the buttons' own 4 s call: the village buttons
        // begin at 26.6, which gives 30.6. A tap on a closed lock would be dropped and all later
        // times would be off, so the test stops there.
        clock.RunTo(answer);
        ASSERT_TRUE(game->CanClick()) << answer;
        game->onDanger();
    }
    // The last explanation starts at 54.0 and lasts 3.1 s, to 57.1. The looks at 59.0 and 59.7
    // enclose the end report without tying it to a frame.
    clock.RunTo(59.0);
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_TRUE(ended.empty());
    clock.RunTo(59.7);
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_EQ(manager->activeObject.get(), menu);
    EXPECT_EQ(player->Path(), "Videos/Signs/Bridge.mp4");
    // Longer than the game's delayed calls, of which the bridge's 13 s is the longest in the
    // table, so a leftover would have fired by the time of the check.
    driver.RunFor(30);
    ExpectNothingLeft();

    if (muted) {
        EXPECT_TRUE(ClipNames().empty());
        return;
    }
    // Each start follows from the clip before it. CowIntro runs from 4.3 for 4.7 s to 9.0, the
    // buttons begin 0.5 s later and Dangerous is spoken at 10.0. After the answer at 13.6, Correct
    // comes 1 s later and the response 2 s later.
    const Played expected[] = {
        {"Intro", 0.5},          {"CowIntro", 4.3},      {"Dangerous", 10.0},
        {"Safe", 11.5},          {"Correct", 14.6},      {"CowResponse", 15.6},
        {"VillageIntro", 22.0},  {"Dangerous", 27.1},    {"Safe", 28.6},
        {"VillageDanger", 31.7}, {"BridgeIntro", 38.5},  {"DangerousBridge", 45.4},
        {"SafeBridge", 48.1},    {"BridgeDanger", 54.0},
    };
    const auto plays = exam_test::PlaysSince(clock.start());
    ASSERT_EQ(plays.size(), std::size(expected)) << ::testing::PrintToString(ClipNames());
    for (size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].clip, expected[i].clip) << i;
        EXPECT_NEAR(plays[i].at, expected[i].at, 0.05) << plays[i].clip;
    }
}

INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, SignsTimeline, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Muted" : "Sound"; });

TEST_F(SignsScene, TheScenesPlayTheirVideosLoopingOnTheGamesOwnSurface) {
    Start();
    clock.RunTo(3.5);
    EXPECT_EQ(player->Path(), "Videos/Signs/Cow.mp4");
    EXPECT_TRUE(player->Loop());
    EXPECT_EQ(game->customRawMovieCanvas.get(), surface);
    EXPECT_GT(surface->alpha, 0.99f);
    // It does not listen to the player: a pass ending does not hide the surface.
    clock.RunTo(13.5);
    // The video has been up since about 3.3 and is 7.7 s long, so its first pass ended near 11.0
    // and this look falls in the second.
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_GT(surface->alpha, 0.99f);
    EXPECT_FALSE(log.Contains("HideMovieTexture"));
}

TEST_F(SignsScene, EachSceneOutcome) {
    // `judged` holds only the clips that follow an answer, in order. `ends` marks the cases whose
    // last answer is given at the bridge.
    struct Case {
        const char* path;
        std::vector<bool> answers;  // true: danger
        std::vector<std::string> judged;
        int tryAgains;
        bool ends;
    };
    // The scenes judge differently. A wrong cow answer plays Wrong and then the same CowResponse
    // as a right one, while the village and the bridge go straight to their own clip, without
    // Correct or Wrong.
    const Case cases[] = {
        {"cow safe twice, then danger",
         {false, false, true},
         {"Wrong", "CowResponse", "Wrong", "CowResponse", "Correct", "CowResponse"},
         2,
         false},
        {"village safe, then danger",
         {true, false, true},
         {"Correct", "CowResponse", "VillageSafe", "VillageDanger"},
         1,
         false},
        {"bridge safe ends",
         {true, true, false},
         {"Correct", "CowResponse", "VillageDanger", "BridgeSafe"},
         0,
         true},
        {"bridge danger ends",
         {true, true, true},
         {"Correct", "CowResponse", "VillageDanger", "BridgeDanger"},
         0,
         true},
    };
    // Intros and button labels play too, but an early answer can cut them off, so only the clips
    // that follow an answer are compared.
    const std::vector<std::string> responses = {"Correct",     "Wrong",         "CowResponse",
                                                "VillageSafe", "VillageDanger", "BridgeSafe",
                                                "BridgeDanger"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ended.clear();
        Start();
        int tryAgains = 0;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            const bool danger = c.answers[i];
            // Answers as soon as the lock opens. For the cow's first answer that is about 9.3,
            // from the scene's 6 s call, before the buttons begin at 9.5.
            ASSERT_TRUE(driver.RunUntil([&] { return game->CanClick(); }, 60));
            danger ? game->onDanger() : game->onSafe();
            // A tap while the answer runs is not taken.
            game->onDanger();
            // At the bridge, the last answer of an ending case, either answer ends.
            const bool atBridge = c.ends && i + 1 == c.answers.size();
            if (!danger && !atBridge) {
                // The "try again" of an earlier answer may still be closing.
                ASSERT_TRUE(driver.RunUntil([] { return !Showing(Box_TryAgain::instance()); }, 3));
                ASSERT_TRUE(driver.RunUntil([] { return Showing(Box_TryAgain::instance()); }, 20));
                ++tryAgains;
                // The buttons come back without their labels, taken 1 s later.
                driver.RunFor(0.6);
                EXPECT_TRUE(Out(game->animatorBtnDanger));
                EXPECT_TRUE(Out(game->animatorBtnSafe));
                EXPECT_FALSE(game->CanClick());
                // Together with the 0.6 s before, this makes 1.1 s, just past the moment when
                // answers are taken again.
                driver.RunFor(0.5);
                EXPECT_TRUE(game->CanClick());
            }
        }
        // After a right cow answer Correct starts at 1 s and the response at 2 s, so 3 s catch
        // both. An ending case needs longer: danger at the bridge reports its end between 6.0 and
        // 6.7 s after the tap.
        driver.RunFor(c.ends ? 12 : 3);
        std::vector<std::string> judged;
        for (const std::string& name : ClipNames())
            if (std::find(responses.begin(), responses.end(), name) != responses.end())
                judged.push_back(name);
        EXPECT_EQ(judged, c.judged);
        EXPECT_EQ(tryAgains, c.tryAgains);
        if (c.ends) {
            EXPECT_FALSE(Showing(Box_TryAgain::instance()));
        }
        EXPECT_EQ(ended.size(), c.ends ? 1u : 0u);
        if (c.ends) {
            ExpectNothingLeft();
        } else {
            game->EndGame();
            driver.RunFor(1);
        }
    }
}

TEST_F(SignsScene, AnAnswerDropsTheLockCallsOfEarlierStepsAndStopsTheButtonsStillToCome) {
    Start();
    clock.RunTo(9.4);  // the cow's 6 s call has opened the lock; the safe button is still to come
    ASSERT_TRUE(game->CanClick());
    game->onDanger();
    // The buttons' own 4 s call (13.5) would reopen the lock in the middle of the answer.
    clock.RunTo(13.7);
    EXPECT_FALSE(game->CanClick());
    game->onDanger();
    // Village buttons begin 13 s after the cow's answer (13.6 to 26.6 in the timeline), here at
    // 22.4. At 20.6 the Safe button, shared by both scenes, could only be out through the cow's
    // stopped routine.
    clock.RunTo(20.6);
    EXPECT_EQ(game->sceneType(), Game004_SceneType::Village);
    EXPECT_FALSE(Out(game->animatorBtnSafe));
    const auto names = ClipNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Correct"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Safe"), 0);
}

TEST_F(SignsScene, TapsAndBackWhileTheLockIsClosedAreIgnored) {
    Start();
    // Three moments before the cow's call at 9.3 and one inside the buttons' lock from 9.5 to
    // 13.5. The ASSERT confirms the lock is closed, as otherwise the taps would count as answers.
    for (double at : {1.0, 5.0, 9.0, 12.0}) {
        clock.RunTo(at);
        ASSERT_FALSE(game->CanClick()) << at;
        game->onDanger();
        game->onSafe();
        PressBack();
        game->onBack();
    }
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_EQ(game->sceneType(), Game004_SceneType::Cow);
    EXPECT_TRUE(ended.empty());
    const auto names = ClipNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Correct"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Wrong"), 0);
}

TEST_F(SignsScene, BackWhileAnswersAreTakenEndsTheGameAndLeavesNothingBehind) {
    struct Case {
        const char* when;
        double at;
        bool byKey;
    };
    // The two moments differ in what is under way: at 9.4 the buttons are still to come, at 13.6
    // they are out and their labels spoken.
    const Case cases[] = {
        {"the cow's prompt, by the key", 9.4, true},
        {"the cow's buttons, by the button", 13.6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ended.clear();
        Start();
        clock.RunTo(c.at);
        ASSERT_TRUE(game->CanClick());
        const size_t clips = ClipNames().size();
        if (c.byKey) {
            PressBack();
        } else {
            game->onBack();
        }
        // The menu beneath does not take the key while the game closes.
        driver.Tick();
        PressBack();
        EXPECT_EQ(manager->activeObject.get(), menu);
        driver.RunFor(0.6);
        EXPECT_EQ(ended, std::vector<bool>{true});
        EXPECT_EQ(manager->activeObject.get(), menu);
        driver.RunFor(30);
        EXPECT_EQ(ClipNames().size(), clips);
        ExpectNothingLeft();
    }
}

TEST_F(SignsScene, ItsScreenLeavingMidGameClosesItAndTellsTheMenuItEnded) {
    Start();
    clock.RunTo(16.0);  // the cow's explanation
    // CowResponse began at 15.6 and would run to 18.5, so the screen leaves in the middle of
    // speech, with the talking box up.
    manager->DestroyBox();
    driver.RunFor(1.0);
    EXPECT_EQ(ended, std::vector<bool>{true});
    const size_t clips = ClipNames().size();
    driver.RunFor(30);
    EXPECT_EQ(ClipNames().size(), clips);
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_FALSE(player->AbleToPlay());
    EXPECT_FALSE(Talking());
}

TEST_F(SignsScene, AGameStartedAgainStartsFresh) {
    Start();
    clock.RunTo(30.7);
    game->onDanger();  // the cow answered: on to the village
    clock.RunTo(40.0);
    ASSERT_EQ(game->sceneType(), Game004_SceneType::Village);
    // Starts over a game that is still running, with no EndGame() between. The old village steps
    // must stop, and the restart must not report an end.
    Start();
    clock.RunTo(3.6);
    EXPECT_EQ(game->sceneType(), Game004_SceneType::Cow);
    EXPECT_TRUE(Out(game->sceneCow));
    EXPECT_FALSE(Out(game->sceneVillage));
    EXPECT_FALSE(Out(game->sceneBridge));
    EXPECT_FALSE(Out(game->animatorBtnDangerBridge));
    EXPECT_EQ(player->Path(), "Videos/Signs/Cow.mp4");
    EXPECT_TRUE(ended.empty());
}

}  // namespace
