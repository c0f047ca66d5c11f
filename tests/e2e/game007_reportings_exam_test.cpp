// A registered user opens the reporting lesson and answers its exam's question: the
// right answer's video and the panel closing on the reporting menu; the wrong answer,
// then the exam again with the right one; and the back button, which leaves for the
// main menu alone.
#include <gtest/gtest.h>

#include <string>

#include "lessons/game007_reportings.h"
#include "tests/e2e/lesson_exam.h"

using namespace shell;
using lessons::Game007_Reportings;

namespace {

struct ReportingExam : e2e_test::LessonExam {
    Game007_Reportings* game = nullptr;

    void SetUp() override {
        OpenLesson("ID_MenuReporting", "ReportingsMenu");
        if (HasFatalFailure())
            return;
        game = application.driver().scene().FindObjectOfType<Game007_Reportings>(true);
        ASSERT_NE(game, nullptr);
        StartExam();
    }
    void StartExam() {
        ASSERT_TRUE(application.TapText("ID_Exam"));
        ASSERT_TRUE(
            application.driver().RunUntil([&] { return ShowsText("ID_ReportingQuestion"); }, 5));
    }
    void Answer(const std::string& textId) {
        ASSERT_TRUE(application.driver().RunUntil(
            [&] { return game->CanClick() && ShowsText(textId); }, 30));
        ASSERT_TRUE(application.TapText(textId));
    }
    // The response video plays (seen once the black cover has cleared), then the panel
    // closes over the reporting menu.
    void ExpectVideoThenTheMenu(const std::string& video, double closesAfter) {
        application.RunFor(2.0);
        const auto visible = application.driver().Visible();
        ASSERT_EQ(visible.videos.size(), 1u);
        EXPECT_EQ(visible.videos[0].path, video);
        EXPECT_TRUE(game->IsPlaying());
        application.RunFor(closesAfter - 2.0 - 0.2);
        EXPECT_TRUE(game->IsPlaying());
        application.RunFor(1.0);
        EXPECT_FALSE(game->IsPlaying());
        EXPECT_EQ(application.ActiveScreen(), "ReportingsMenu");
        EXPECT_TRUE(ShowsText("ID_Exam"));
        EXPECT_FALSE(ShowsText("ID_ReportingQuestion"));
        EXPECT_FALSE(ShowsText("ID_TryAgain"));
    }
};

TEST_F(ReportingExam, TheRightAnswerPlaysItsVideoAndClosesOnTheReportingMenu) {
    Answer("ID_ReportingAnswer01");
    ExpectVideoThenTheMenu("Videos/Reporting/Game/ResponseCorrect.mp4", 1 + 26);
}

TEST_F(ReportingExam, AWrongAnswerClosesTooAndTheExamCanBeTakenAgain) {
    Answer("ID_ReportingAnswer02");
    ExpectVideoThenTheMenu("Videos/Reporting/Game/ResponseWrong.mp4", 1 + 42);
    StartExam();
    Answer("ID_ReportingAnswer01");
    ExpectVideoThenTheMenu("Videos/Reporting/Game/ResponseCorrect.mp4", 1 + 26);
}

TEST_F(ReportingExam, BackWhileAnsweringLeavesForTheMainMenuAlone) {
    ASSERT_TRUE(application.driver().RunUntil([&] { return game->CanClick(); }, 30));
    ASSERT_TRUE(application.TapText("ID_Back"));
    ASSERT_TRUE(application.RunUntilScreen("MainMenu"));
    application.RunFor(2.0);
    EXPECT_TRUE(ShowsText("ID_MenuReporting"));
    EXPECT_FALSE(ShowsText("ID_Exam"));
    EXPECT_FALSE(ShowsText("ID_ReportingQuestion"));
    EXPECT_FALSE(game->IsPlaying());
}

}  // namespace
