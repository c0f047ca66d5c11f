// A registered user opens the threats lesson, starts its exam and sorts every item:
// once all right (one safe object dropped onto its box), once with a wrong box and a
// touched mine on the way; both end on the threats menu with the exam closed.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_canvas.h"
#include "lessons/feedback_boxes.h"
#include "lessons/game003_threats.h"
#include "shell/widgets/ui_button.h"
#include "tests/e2e/lesson_exam.h"

using namespace shell;
using lessons::AnswerBox;
using lessons::Game003_Threats;
using lessons::MineButton_Threat;
using lessons::MineType;

namespace {

struct ThreatsExam : e2e_test::LessonExam {
    Game003_Threats* game = nullptr;

    void SetUp() override {
        OpenLesson("ID_MenuThreats", "ThreatsMenu");
        if (HasFatalFailure())
            return;
        game = application.driver().scene().FindObjectOfType<Game003_Threats>(true);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(application.TapText("ID_Exam"));
    }

    MineButton_Threat* Asked() const {
        for (auto* list : {&game->safeItems, &game->mines})
            for (auto& item : *list)
                if (game->IsAsking(item.get()))
                    return item.get();
        return nullptr;
    }
    // The item asked once its four boxes are out and showing their captions.
    MineButton_Threat* WaitForAsk() {
        bool ready = application.driver().RunUntil(
            [&] {
                if (!Asked())
                    return false;
                for (auto& box : game->answerBoxes)
                    if (!box->IsSelectable())
                        return false;
                return true;
            },
            15);
        application.RunFor(0.5);  // the last box has grown to its size
        return ready ? Asked() : nullptr;
    }
    AnswerBox* BoxFor(MineType type, bool right) const {
        for (auto& box : game->answerBoxes)
            if ((box->mineType == type) == right)
                return box.get();
        return nullptr;
    }
    bool Tap(engine::GameObject* object) { return application.TapPath(object->Path()); }
    engine::Vector2 ScreenCentre(engine::GameObject* object) const {
        engine::Rect r = engine::CanvasRectOf(object);
        return engine::Canvas::CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
    }
    // After the last right answer: victory with its praise, then the exam closes on the
    // threats menu.
    void ExpectVictoryThenTheMenu(const std::string& praise) {
        application.RunFor(2.5);
        EXPECT_TRUE(lessons::Box_Victory::instance()->bActive);
        EXPECT_TRUE(ShowsText(praise));
        EXPECT_FALSE(ShowsText(praise == "ID_Victory" ? "ID_VictoryAllCorrect" : "ID_Victory"));
        application.RunFor(4.5);
        EXPECT_FALSE(game->IsPlaying());
        EXPECT_LT(game->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.01f);
        EXPECT_EQ(application.ActiveScreen(), "ThreatsMenu");
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(ShowsText("ID_Exam"));
        EXPECT_FALSE(ShowsText("ID_Safe"));
    }
};

TEST_F(ThreatsExam, EveryItemSortedRightOneByDragEndsInVictoryOnTheMenu) {
    const int total = game->maxMineIndex;
    ASSERT_EQ(total, 7);
    for (int i = 0; i < total; ++i) {
        MineButton_Threat* item = WaitForAsk();
        ASSERT_NE(item, nullptr) << i;
        EXPECT_TRUE(ShowsText(lessons::CaptionOf(MineType::Safe)));
        EXPECT_EQ(game->txtScoresCorrect->text, std::to_string(i) + "/7");
        AnswerBox* box = BoxFor(item->mineType, true);
        if (i == 0) {
            ASSERT_EQ(item->mineType, MineType::Safe);
            application.driver().Drag(ScreenCentre(item->gameObject()),
                                      ScreenCentre(box->gameObject()), 12);
        } else {
            ASSERT_TRUE(Tap(box->gameObject()));
        }
        if (i + 1 < total)
            application.RunFor(2.2);
    }
    EXPECT_EQ(game->scoresWrong, 0);
    ExpectVictoryThenTheMenu("ID_VictoryAllCorrect");
}

// An answered ask closes the boxes until the next one: they show as waiting, then open.
TEST_F(ThreatsExam, TheBoxesWaitFromAnAnswerToTheNextAsk) {
    const auto waiting = [&] {
        int count = 0;
        for (const app::ViewItem& item : application.View().items)
            if (item.waiting && item.textId.rfind("ID_", 0) == 0)
                ++count;
        return count;
    };
    MineButton_Threat* item = WaitForAsk();
    ASSERT_NE(item, nullptr);
    application.RunFor(shell::UI_Button::kEnableLockSeconds);  // the buttons just shown
    EXPECT_EQ(waiting(), 0);
    AnswerBox* right = BoxFor(item->mineType, true);
    ASSERT_TRUE(Tap(right->gameObject()));
    // Past the click lock every button keeps after a tap: the boxes stay closed.
    application.RunFor(shell::UI_Button::kClickLockSeconds + 0.1);
    ASSERT_FALSE(game->IsAsking(item));
    for (auto& box : game->answerBoxes)
        EXPECT_TRUE(application.View().FindByTextId(lessons::CaptionOf(box->mineType))->waiting)
            << "a box waits for the next ask";
    ASSERT_NE(WaitForAsk(), nullptr);
    application.RunFor(shell::UI_Button::kEnableLockSeconds);
    EXPECT_EQ(waiting(), 0);
}

TEST_F(ThreatsExam, AWrongBoxAndATouchedMineAreAskedAgainBeforeTheVictory) {
    bool wrongDone = false, mineTouched = false;
    for (int answered = 0; answered < 7;) {
        MineButton_Threat* item = WaitForAsk();
        ASSERT_NE(item, nullptr);
        if (!wrongDone) {
            ASSERT_TRUE(Tap(BoxFor(item->mineType, false)->gameObject()));
            application.RunFor(2.2);
            EXPECT_TRUE(ShowsText("ID_TryAgain"));
            EXPECT_EQ(game->txtScoresWrong->text, "1");
            wrongDone = true;
            EXPECT_EQ(WaitForAsk(), item);
            continue;
        }
        if (!mineTouched && item->mineType != MineType::Safe) {
            ASSERT_TRUE(Tap(item->gameObject()));
            application.RunFor(0.2);
            EXPECT_TRUE(game->objParticle->activeSelf());
            EXPECT_TRUE(ShowsText("ID_TryAgain"));
            application.RunFor(1.6);
            EXPECT_TRUE(ShowsText("ID_DontTouchAnyMines"));
            mineTouched = true;
            EXPECT_EQ(WaitForAsk(), item);
            continue;
        }
        ASSERT_TRUE(Tap(BoxFor(item->mineType, true)->gameObject()));
        if (++answered < 7)
            application.RunFor(2.2);
    }
    EXPECT_TRUE(mineTouched);
    EXPECT_EQ(game->txtScoresWrong->text, "1");
    // "Mistakes 1": the praise must not say every answer was right.
    ExpectVictoryThenTheMenu("ID_Victory");
}

}  // namespace
