// The first seconds of every exam, as a child sees them: after the exam button the screen
// is never blank for long (the talking guide speaks over the black screen of an
// introduction), and what the exam shows over its answers leaves them in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/ui_canvas.h"
#include "lessons/feedback_boxes.h"
#include "lessons/game003_threats.h"
#include "tests/e2e/lesson_exam.h"

namespace {

struct ExamOpening {
    const char* menuTextId;
    const char* screen;
};

struct ExamOpenings : e2e_test::LessonExam, ::testing::WithParamInterface<ExamOpening> {};

// The longest time in the first ten seconds after the exam button in which the screen
// shows nothing at all.
TEST_P(ExamOpenings, TheScreenIsNeverBlankForMoreThanASecondAndAHalf) {
    OpenLesson(GetParam().menuTextId, GetParam().screen);
    ASSERT_TRUE(application.TapText("ID_Exam"));
    constexpr double kStep = 0.1;
    double blank = 0, longest = 0;
    for (double t = 0; t < 10; t += kStep) {
        application.RunFor(kStep);
        blank = application.View().items.empty() ? blank + kStep : 0;
        longest = std::max(longest, blank);
    }
    EXPECT_LE(longest, 1.5) << GetParam().screen;
}

INSTANTIATE_TEST_SUITE_P(EveryExam, ExamOpenings,
                         ::testing::Values(ExamOpening{"ID_MenuThreats", "ThreatsMenu"},
                                           ExamOpening{"ID_MenuWarningSigns", "WarningSignsMenu"},
                                           ExamOpening{"ID_MenuRiskBehaviours",
                                                       "RiskBehaviorsMenu"},
                                           ExamOpening{"ID_MenuReporting", "ReportingsMenu"}));

using ThreatsOpening = e2e_test::LessonExam;

TEST_F(ThreatsOpening, TheNarrationLeavesTheAnswerBoxesAndTheBackButtonInView) {
    OpenLesson("ID_MenuThreats", "ThreatsMenu");
    auto* game = application.driver().scene().FindObjectOfType<lessons::Game003_Threats>(true);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(application.TapText("ID_Exam"));
    auto* narration = lessons::Box_Narrative::instance();
    ASSERT_NE(narration, nullptr);
    // The four boxes are out while the opening narration still shows.
    ASSERT_TRUE(application.driver().RunUntil(
        [&] { return game->answerBoxes.back()->IsSelectable(); }, 10));
    application.RunFor(0.5);
    ASSERT_TRUE(narration->bActive);
    engine::GameObject* window = narration->gameObject()->FindChild("Panel/Window");
    ASSERT_NE(window, nullptr);
    const engine::Rect shown = engine::CanvasRectOf(window);
    for (const auto& box : game->answerBoxes)
        EXPECT_FALSE(shown.Overlaps(engine::CanvasRectOf(box->gameObject())))
            << box->gameObject()->name();
    const engine::Rect back = engine::CanvasRectOf(game->btnBack->gameObject());
    EXPECT_FALSE(shown.Overlaps(back));
    // The back button and the answer boxes leave each other in view too.
    for (const auto& box : game->answerBoxes)
        EXPECT_FALSE(back.Overlaps(engine::CanvasRectOf(box->gameObject())))
            << box->gameObject()->name();
}

}  // namespace
