#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/game007_reportings.h"
#include "shell/state/player_profile.h"
#include "tests/lessons/exam_scene.h"
#include "tests/lessons/stand_in_menu_scene.h"

using namespace lessons;
using namespace shell;
using exam_test::Clip;
using exam_test::Played;
using exam_test::Showing;

namespace {

constexpr const char* kRight = "Videos/Report/Right.mp4";  // 11.3 s
constexpr const char* kWrong = "Videos/Report/Wrong.mp4";  // 17.9 s

// The reporting exam inside a stand-in of its lesson menu, with clips of odd lengths:
// the second label is still being spoken when the 10 s lock opens.
struct ReportingScene : stand_in_test::StandInMenuScene {
    // The first callback in Build sets this and game; both are null until then.
    exam_test::ExamMenuStub* menu = nullptr;
    Game007_Reportings* game = nullptr;
    exam_test::GameClock clock{driver};

    // Load takes two callbacks. The second one writes through game, so it relies on the first
    // having created it.
    void Build() {
        PlayerProfile::IntroDone(true);
        PlayerProfile::UserRegistered(true);
        auto& media = engine::MediaCatalogue::current();
        // These lengths matter to the tests: each video has to end before the fixed wait that
        // closes the game, so changing one can upset the checks made just before closing.
        media.AddVideo({kRight, "Right", 11.3});
        media.AddVideo({kWrong, "Wrong", 17.9});
        Load(
            [this] {
                menu = exam_test::AddExamMenu("ReportingsMenu", screens);
                manager->objReportingsMenu = menu;
                engine::GameObject* panel = exam_test::AddGamePanel(menu);
                game = panel->AddComponent<Game007_Reportings>();
                menu->game = game;
                game->sceneReportings = exam_test::FadingOverlay(panel, "Scene");
                game->animatorResponse01 = exam_test::GrowingButton(
                    panel, "Answer01", {260, 440, 1400, 160}, "", game->btnResponse01);
                game->animatorResponse02 = exam_test::GrowingButton(
                    panel, "Answer02", {260, 220, 1400, 160}, "", game->btnResponse02);
                game->btnBack = box_builders::Button("Back", panel, {40, 40, 300, 120}, "");
                game->clipIntro = Clip("Question", 3.7f);
                game->clipAnswer01 = Clip("Answer01", 3.3f);
                game->clipAnswer02 = Clip("Answer02", 4.9f);
                game->pathResponseCorrect = kRight;
                game->pathResponseWrong = kWrong;
            },
            [this] {
                exam_test::AddFeedbackBoxes(canvas);
                game->mediaPlayer = player;
                game->rawMovieImage = controls->rawMovieImage.get();
            },
            MenuType::ReportingsMenu);
    }
    void SetUp() override { Build(); }

    // As the reporting menu starts it: under the black cover.
    void Start() {
        fader->FadeIn();
        game->StartGame();
        // Time zero is set after StartGame, and ClipCount looks back to this moment, so clips from
        // an earlier run in the same test are not counted.
        clock.Reset();
    }
    static bool Out(const engine::Ref<ItemAnimator>& item) { return item->animationStatus; }
    float PanelAlpha() const {
        return game->gameObject()->GetComponent<engine::CanvasGroup>()->alpha;
    }
    size_t ClipCount() const { return exam_test::PlaysSince(clock.start()).size(); }
    // Checks that the game has let go of everything it put up: the buttons, the boxes, the video,
    // the panel and the cover. The alpha limits leave room for a fade that has almost finished.
    void ExpectClosed() {
        EXPECT_FALSE(game->IsPlaying());
        EXPECT_FALSE(game->CanClick());
        // A pending MakeClickable would unlock the answers of a game that is already closed.
        EXPECT_FALSE(game->IsInvoking("MakeClickable"));
        EXPECT_FALSE(Out(game->sceneReportings));
        EXPECT_FALSE(Out(game->animatorResponse01));
        EXPECT_FALSE(Out(game->animatorResponse02));
        EXPECT_FALSE(Showing(Box_Talking::instance()));
        EXPECT_FALSE(Showing(Box_TryAgain::instance()));
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_LT(PanelAlpha(), 0.01f);
        EXPECT_LT(controls->rawMovieCanvas->alpha, 0.01f);
        EXPECT_FALSE(CoverUp());
    }
};

// The parameter is the mute setting. It is stored before Build, so the scene is loaded with it in
// place.
struct ReportingTimeline : ReportingScene, ::testing::WithParamInterface<bool> {
    void SetUp() override {
        PlayerProfile::MuteSFX(GetParam());
        Build();
    }
};

// The times follow from the clip lengths. The question runs from 1.0 to 4.7 and the answers start
// at 6.2. The first label runs from 6.7 to 10.0 and the second from 11.0 to 15.9. The lock counts
// 10 s from 6.2, not from the end of the labels, so it opens at 16.2, between the last two rows.
TEST_P(ReportingTimeline, TheQuestionThenTheAnswersTakenTenSecondsAfterTheyStartToShow) {
    struct Check {
        double at;
        bool cover, talking, canClick, answer1, answer2;
    };
    const Check checks[] = {
        {0.5, true, false, false, false, false},
        {1.6, false, true, false, false, false},  // the question from 1.0
        {6.4, false, false, false, true, false},  // the answers from 6.2
        {10.7, false, false, false, true, true},
        {16.1, false, false, false, true, true},  // both labels spoken, still locked
        {16.3, false, false, true, true, true},
    };
    Start();
    for (const Check& c : checks) {
        clock.RunTo(c.at);
        SCOPED_TRACE("at " + std::to_string(c.at));
        EXPECT_EQ(CoverUp(), c.cover);
        EXPECT_EQ(Showing(Box_Talking::instance()), c.talking);
        EXPECT_EQ(game->CanClick(), c.canClick);
        EXPECT_EQ(Out(game->animatorResponse01), c.answer1);
        EXPECT_EQ(Out(game->animatorResponse02), c.answer2);
        // The first two rows fall before 2 s and skip this check, so the panel may still be fading
        // in then.
        if (c.at > 2) {
            EXPECT_GT(PanelAlpha(), 0.99f);
        }
    }
    // Muted, the same table of checks has to hold although no clip is played, so the pace must not
    // depend on sound actually being heard.
    if (GetParam()) {
        EXPECT_EQ(ClipCount(), 0u);
        return;
    }
    const Played expected[] = {{"Question", 1.0}, {"Answer01", 6.7}, {"Answer02", 11.0}};
    const auto plays = exam_test::PlaysSince(clock.start());
    // An assertion rather than an expectation, since the loop below indexes expected by the number
    // of plays and would run past its end if there were more.
    ASSERT_EQ(plays.size(), std::size(expected));
    for (size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].clip, expected[i].clip);
        EXPECT_NEAR(plays[i].at, expected[i].at, 0.05) << plays[i].clip;
    }
}

INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, ReportingTimeline, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Muted" : "Sound"; });

TEST_F(ReportingScene, EachAnswerPlaysItsResponseVideoAndClosesAfterItsFixedWait) {
    struct Case {
        const char* answer;
        bool right;
        const char* video;
        // Gives 43.3 for the right answer and 59.3 for the wrong one.
        double closesAt;  // 1 s after the answer, then 26 s or 42 s
    };
    const Case cases[] = {
        {"the right answer", true, kRight, 16.3 + 1 + 26},
        {"the wrong answer", false, kWrong, 16.3 + 1 + 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Start();
        clock.RunTo(12.5);
        // Before the lock opens a tap does nothing, even with both labels spoken.
        game->onResponse01();
        game->onResponse02();
        clock.RunTo(16.3);
        ASSERT_TRUE(game->CanClick());
        c.right ? game->onResponse01() : game->onResponse02();
        // In the wrong-answer case this tap is on the other button, so taking it would swap in the
        // right-answer video and fail the path check below.
        game->onResponse01();  // a second tap is not taken
        clock.RunTo(16.4);
        EXPECT_FALSE(Out(game->animatorResponse01));
        clock.RunTo(17.5);
        // The answer at 16.3 is followed by 1 s of waiting, then the cover goes up at 17.3 and the
        // video starts about 0.3 s later, between this check and the next.
        EXPECT_TRUE(CoverUp());
        EXPECT_FALSE(player->IsPlaying());
        clock.RunTo(17.7);
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_EQ(player->Path(), c.video);
        EXPECT_FALSE(controls->btnSkip->gameObject()->activeSelf());
        EXPECT_FALSE(controls->btnNext->gameObject()->activeSelf());
        clock.RunTo(18.1);
        EXPECT_FALSE(CoverUp());
        // The back key is taken by the game, which ignores it while locked.
        PressBack();
        EXPECT_TRUE(game->IsPlaying());
        EXPECT_EQ(manager->activeObject.get(), menu);
        clock.RunTo(c.closesAt - 0.1);
        EXPECT_TRUE(game->IsPlaying());
        EXPECT_GT(PanelAlpha(), 0.99f);
        // The right video ends near 17.6 + 11.3 = 28.9 and the wrong one near 35.5, well before
        // closing, so it is the wait and not the video's end that closes the game.
        EXPECT_FALSE(player->IsPlaying());  // the video ended before the wait
        clock.RunTo(c.closesAt + 0.6);
        ExpectClosed();
        // No "try again" and no screen opened: the reporting menu below shows again.
        EXPECT_EQ(manager->activeObject.get(), menu);
        EXPECT_TRUE(ChildrenOn(menu));
        // The log is kept across both cases, but their paths differ, so a count of one still shows
        // that the second tap started nothing.
        EXPECT_EQ(log.Count("Playing video from game : " + std::string(c.video)), 1u);
    }
}

TEST_F(ReportingScene, BackDuringTheQuestionDoesNothing) {
    Start();
    clock.RunTo(3.0);
    PressBack();
    // Calls the action directly as well, so both the key and the button route are tried while the
    // question is spoken.
    game->onBack();
    // Past 6.2, when the answers start to show, which proves that the sequence carried on
    // undisturbed.
    clock.RunTo(7.0);
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_EQ(manager->activeObject.get(), menu);
    EXPECT_TRUE(Out(game->animatorResponse01));
}

TEST_F(ReportingScene, BackWhileAnswersAreTakenLeavesForTheMainMenuWithNothingBehind) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "by the key" : "by the button");
        manager->DestroyBox();
        // The previous pass ended in the main menu, so the reporting menu is opened afresh for
        // each route.
        manager->CreateBox(MenuType::ReportingsMenu);
        driver.RunFor(1.0);
        Start();
        clock.RunTo(16.3);  // the second label is still being spoken
        ASSERT_TRUE(game->CanClick());
        const size_t clips = ClipCount();
        if (byKey) {
            PressBack();
        } else {
            game->onBack();
        }
        EXPECT_EQ(manager->activeObject.get(), manager->objMainMenu.get());
        driver.RunFor(1.5);
        EXPECT_FALSE(ChildrenOn(menu));
        EXPECT_TRUE(ChildrenOn(manager->objMainMenu.get()));
        // Longer than the 42 s wait after a wrong answer, so a routine or delayed call that
        // survived leaving would have had time to play a clip or change the screen.
        driver.RunFor(60);
        EXPECT_EQ(ClipCount(), clips);
        ExpectClosed();
    }
}

}  // namespace
