// A registered user opens the risk-behaviours lesson and takes its exam: once by the
// right answers, once through a wrong road and a wrong pickup answer with their retries;
// both end on the risk-behaviours menu with the exam closed.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_app.h"
#include "engine/ui/canvas_group.h"
#include "lessons/feedback_boxes.h"
#include "lessons/game005_risk_behaviors.h"
#include "lessons/lesson_menu.h"
#include "shell/screens/my_main_menu.h"
#include "shell/state/player_profile.h"
#include "tests/support/log_capture.h"
#include "tests/support/main_menu_fixture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;
using lessons::Game005_RiskBehaviors;

namespace {

struct RiskBehavioursExam : tavik_test::AtTheMainMenu {
    Game005_RiskBehaviors* game = nullptr;
    void SetUp() override {
        tavik_test::AtTheMainMenu::SetUp();
        if (HasFatalFailure())
            return;
        application.RunFor(shell::MyMainMenu::kIntroBlockSeconds +
                           0.5);  // the main menu's first showing holds its buttons
        ASSERT_TRUE(application.TapText("ID_MenuRiskBehaviours"));
        ASSERT_TRUE(application.RunUntilScreen("RiskBehaviorsMenu"));
        application.RunFor(lessons::LessonMenu::kBlockSeconds + 0.5);  // the menu's intro block
        game = application.driver().scene().FindObjectOfType<Game005_RiskBehaviors>(true);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(application.TapText("ID_Exam"));
    }

    bool ShowsText(const std::string& textId) const {
        return application.View().FindByTextId(textId) != nullptr;
    }
    // Runs until the answers on screen are taken and have grown to their size.
    bool WaitForAnswers(double maxSeconds = 45) {
        const bool ready =
            application.driver().RunUntil([&] { return game->CanClick(); }, maxSeconds);
        application.RunFor(0.6);
        return ready;
    }
    bool WaitForTryAgain() {
        return application.driver().RunUntil(
            [&] { return lessons::Box_TryAgain::instance()->bActive; }, 45);
    }
    // The right pickup answer: its video, then the exam closes on the menu.
    void TakeTheRightPickupAndExpectTheMenu() {
        ASSERT_TRUE(application.TapText("ID_RiskPickup01"));
        application.RunFor(2.0);
        EXPECT_EQ(application.driver().scene().FindObjectOfType<engine::VideoPlayer>(true)->Path(),
                  "Videos/RiskBehaviours/PickupRight.mp4");
        EXPECT_FALSE(ShowsText("ID_RiskPickup01"));
        application.RunFor(24.0);
        EXPECT_FALSE(game->IsPlaying());
        EXPECT_LT(game->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.01f);
        EXPECT_EQ(application.ActiveScreen(), "RiskBehaviorsMenu");
        EXPECT_TRUE(ShowsText("ID_Exam"));
        EXPECT_FALSE(ShowsText("ID_RiskPickupQuestion"));
        EXPECT_FALSE(ShowsText("ID_TalkingGuide"));
    }
};

TEST_F(RiskBehavioursExam, TheRightRoadAndTheRightPickupEndOnTheMenu) {
    application.RunFor(10.0);  // the black screen has cleared after the first narration
    EXPECT_TRUE(ShowsText("ID_RiskRoadQuestion"));
    EXPECT_TRUE(ShowsText("ID_RiskRoadStory01"));
    EXPECT_TRUE(ShowsText("ID_RiskManIdle"));
    EXPECT_TRUE(ShowsText("ID_TalkingGuide"));
    ASSERT_TRUE(WaitForAnswers());
    for (const char* road : {"ID_RiskRoad01", "ID_RiskRoad02", "ID_RiskRoad03"})
        EXPECT_TRUE(ShowsText(road)) << road;

    ASSERT_TRUE(application.TapText("ID_RiskRoad03"));
    application.RunFor(0.5);
    EXPECT_TRUE(ShowsText("ID_RiskManGoLeft"));
    EXPECT_FALSE(ShowsText("ID_RiskRoad03"));
    ASSERT_TRUE(WaitForAnswers());
    EXPECT_TRUE(ShowsText("ID_RiskPickupQuestion"));
    EXPECT_FALSE(ShowsText("ID_RiskRoadQuestion"));
    EXPECT_FALSE(ShowsText("ID_TryAgain"));
    TakeTheRightPickupAndExpectTheMenu();
}

TEST_F(RiskBehavioursExam, AWrongRoadAndAWrongPickupAreTriedAgainBeforeTheEnd) {
    ASSERT_TRUE(WaitForAnswers());
    ASSERT_TRUE(application.TapText("ID_RiskRoad01"));
    application.RunFor(2.2);
    EXPECT_TRUE(ShowsText("ID_RiskManGoRight"));
    EXPECT_TRUE(ShowsText("ID_RiskExplosion"));
    ASSERT_TRUE(WaitForTryAgain());
    application.RunFor(0.4);
    EXPECT_TRUE(ShowsText("ID_TryAgain"));
    ASSERT_TRUE(WaitForAnswers());
    EXPECT_TRUE(ShowsText("ID_RiskManIdle"));
    EXPECT_FALSE(ShowsText("ID_RiskExplosion"));

    ASSERT_TRUE(application.TapText("ID_RiskRoad03"));
    ASSERT_TRUE(WaitForAnswers());
    ASSERT_TRUE(application.TapText("ID_RiskPickup02"));
    application.RunFor(1.5);
    EXPECT_TRUE(ShowsText("ID_RiskExplosion"));
    ASSERT_TRUE(WaitForTryAgain());
    application.RunFor(0.4);
    EXPECT_TRUE(ShowsText("ID_TryAgain"));
    EXPECT_TRUE(log.Contains("Playing video from game : Videos/RiskBehaviours/PickupWrong.mp4"));
    ASSERT_TRUE(WaitForAnswers());
    // The answers are taken 1 s after they come back; "try again" covers them for 2 s.
    application.RunFor(1.0);
    EXPECT_TRUE(ShowsText("ID_RiskPickupQuestion"));
    TakeTheRightPickupAndExpectTheMenu();
}

TEST_F(RiskBehavioursExam, TheBackKeyWhileAnswersAreTakenLeavesTheExamForItsMenu) {
    ASSERT_TRUE(WaitForAnswers());
    application.PressBack();
    application.RunFor(1.0);
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_EQ(application.ActiveScreen(), "RiskBehaviorsMenu");
    EXPECT_TRUE(ShowsText("ID_Exam"));
    EXPECT_FALSE(ShowsText("ID_RiskRoad01"));
    // A second press leaves the menu as usual.
    application.PressBack();
    EXPECT_TRUE(application.RunUntilScreen("MainMenu"));
}

}  // namespace
