// A registered user opens the warning-signs lesson, starts its exam and judges the cow,
// village and bridge scenes: once all dangerous, once with a wrong "safe" at the cow
// and a retry; both end on the warning-signs menu again, no longer in a game.
#include <gtest/gtest.h>

#include <string>

#include "lessons/feedback_boxes.h"
#include "lessons/game004_signs_and_clues.h"
#include "lessons/menu_warning_signs.h"
#include "tests/e2e/lesson_exam.h"

using namespace shell;
using lessons::Game004_SceneType;
using lessons::Game004_SignsAndClues;

namespace {

struct SignsExam : e2e_test::LessonExam {
    Game004_SignsAndClues* game = nullptr;

    void SetUp() override {
        OpenLesson("ID_MenuWarningSigns", "WarningSignsMenu");
        if (HasFatalFailure())
            return;
        game = application.driver().scene().FindObjectOfType<Game004_SignsAndClues>(true);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(application.TapText("ID_Exam"));
        EXPECT_TRUE(game->IsPlaying());
    }
    // Taps an answer once it is shown and answers are taken.
    void Answer(const std::string& textId) {
        ASSERT_TRUE(application.driver().RunUntil(
            [&] {
                return game->CanClick() && ShowsText(textId) &&
                       !lessons::Box_TryAgain::instance()->bActive;
            },
            60))
            << textId;
        application.RunFor(0.5);  // grown to its size
        ASSERT_TRUE(application.TapText(textId)) << textId;
        application.RunFor(0.5);  // the buttons shrink away
        EXPECT_FALSE(ShowsText(textId));
    }
    void ExpectBackOnTheMenu() {
        ASSERT_TRUE(application.driver().RunUntil([&] { return !game->IsPlaying(); }, 20));
        application.RunFor(1.0);
        EXPECT_EQ(application.ActiveScreen(), "WarningSignsMenu");
        EXPECT_TRUE(ShowsText("ID_Exam"));
        EXPECT_FALSE(ShowsText("ID_SignsSceneBridge"));
        EXPECT_FALSE(ShowsText("ID_SignsBridgeSafe"));
        auto* menu = application.driver().scene().FindObjectOfType<lessons::Menu_WarningSigns>();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->bInGame);
        EXPECT_FALSE(lessons::Menu_VideoMain::instance()->bInGame);
    }
};

TEST_F(SignsExam, EverySceneJudgedDangerousEndsOnTheWarningSignsMenu) {
    ASSERT_TRUE(application.driver().RunUntil([&] { return ShowsText("ID_SignsSceneCow"); }, 20));
    EXPECT_TRUE(ShowsText("ID_SignsQuestion"));
    Answer("ID_SignsDangerous");
    ASSERT_TRUE(
        application.driver().RunUntil([&] { return ShowsText("ID_SignsSceneVillage"); }, 30));
    EXPECT_EQ(application.driver().Visible().videos.size(), 1u);
    Answer("ID_SignsDangerous");
    ASSERT_TRUE(
        application.driver().RunUntil([&] { return ShowsText("ID_SignsSceneBridge"); }, 30));
    EXPECT_TRUE(ShowsText("ID_SignsBridgeQuestion"));
    Answer("ID_SignsBridgeDangerous");
    ExpectBackOnTheMenu();
}

TEST_F(SignsExam, ASafeAnswerAtTheCowIsExplainedAndAskedAgain) {
    Answer("ID_SignsSafe");
    ASSERT_TRUE(application.driver().RunUntil([&] { return ShowsText("ID_TryAgain"); }, 30));
    EXPECT_EQ(game->sceneType(), Game004_SceneType::Cow);
    Answer("ID_SignsDangerous");
    ASSERT_TRUE(
        application.driver().RunUntil([&] { return ShowsText("ID_SignsSceneVillage"); }, 30));
    Answer("ID_SignsDangerous");
    Answer("ID_SignsBridgeSafe");
    ExpectBackOnTheMenu();
}

}  // namespace
