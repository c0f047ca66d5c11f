/*
 * Runs the threats exam in a scene built by hand: the game asks one item at a time, four answer
 * boxes come out with shuffled captions, and an answer is judged two seconds later. Most tests
 * repeat one cycle: wait for the ask, answer through a box, a tap or a drag, run 2.1 s so that the
 * judging is over, then check scores and feedback boxes. Captions move between the boxes with each
 * ask, so a box has to be looked up by type after the wait. Shuffles draw from a seeded source,
 * which makes a run repeatable.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/scene/physics.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"
#include "lessons/feedback_boxes.h"
#include "lessons/game003_threats.h"
#include "shell/state/player_profile.h"
#include "tests/lessons/stand_in_menu_scene.h"

using namespace lessons;
using namespace shell;

namespace {

// The threats menu as far as the back key goes: it leaves the key to its running game.
struct ThreatsMenuStub : Menu {
    // Null until the scene has added the game to its panel; until then the back key stays with the
    // menu.
    Game003_Threats* game = nullptr;
    bool LeavesBackKeyToGame() const override { return game && game->IsPlaying(); }
};

// A threats exam with two safe objects and three others, its four boxes and the
// feedback boxes, inside the threats menu; the shuffles take a seeded source.
struct ThreatsScene : stand_in_test::StandInMenuScene {
    Game003_Threats* game = nullptr;
    // Starts inactive, so a test that finds it active knows that a mine went off.
    engine::GameObject* particle = nullptr;
    // State of the number source below. Each test has its own scene and so starts from the same
    // value, which gives the same shuffles on each run.
    unsigned seed = 7;

    // Makes an item that can be both tapped and dragged: the button takes the tap and the collider
    // lets it meet the answer boxes. All items share one place on the panel, because only one is
    // asked at a time.
    MineButton_Threat* AddItem(engine::GameObject* panel, const std::string& name, MineType type) {
        UI_Button* button = box_builders::Button(name, panel, {860, 500, 200, 200}, "");
        button->bScaleOnClicked = false;
        engine::GameObject* object = button->gameObject();
        object->AddComponent<engine::BoxCollider2D>();
        auto* item = object->AddComponent<MineButton_Threat>();
        item->mineType = type;
        item->sfxDontTouch = std::make_shared<engine::AudioClip>(engine::AudioClip{"", "", 2.0f});
        return item;
    }

    // The profile is set before loading, and the scene is then built by two callbacks: one fills
    // the screens with the menu and its game, the other puts the feedback boxes on the canvas.
    void SetUp() override {
        PlayerProfile::IntroDone(true);
        PlayerProfile::UserRegistered(true);
        Load(
            [this] {
                auto* lesson = screen_builders::ScreenPanel("ThreatsMenu", screens, "")
                                   ->AddComponent<ThreatsMenuStub>();
                manager->objThreatsMenu = lesson;
                engine::GameObject* panel =
                    screen_builders::GamePanel("Game", lesson->gameObject());
                game = panel->AddComponent<Game003_Threats>();
                lesson->game = game;
                // The order in this list matters: the safe items are asked as listed, and several
                // tests rely on Ball being first and Bottle second.
                game->safeItems = {AddItem(panel, "Ball", MineType::Safe),
                                   AddItem(panel, "Bottle", MineType::Safe)};
                game->mines = {AddItem(panel, "Mine", MineType::Mine),
                               AddItem(panel, "Shell", MineType::UXO),
                               AddItem(panel, "Bomb", MineType::IED)};
                for (int i = 0; i < 4; ++i) {
                    // Boxes start at x 100, 550, 1000 and 1450; each is 300 wide, which leaves
                    // gaps of 150, so an item 200 wide can touch two boxes at once.
                    engine::Rect rect{100.0f + 450.0f * static_cast<float>(i), 60, 300, 200};
                    UI_Button* button =
                        box_builders::Button("Box" + std::to_string(i), panel, rect, "");
                    button->bScaleOnClicked = false;
                    button->gameObject()->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
                    auto* box = button->gameObject()->AddComponent<AnswerBox>();
                    box->index = i;
                    box->txtMineType = button;
                    game->answerBoxes.push_back(box);
                    // The place marker gets the same rectangle as its box, and both lists are
                    // filled in step so that index i means the same slot in each.
                    game->answerBoxPositions.push_back(
                        box_builders::Placed("Position" + std::to_string(i), panel, rect));
                }
                particle = box_builders::Placed("Explosion", panel, {0, 0, 10, 10});
                particle->SetActive(false);
                game->objParticle = particle;
                game->randomSource = [this](int n) {
                    // A linear congruential step that relies on unsigned wrap-around. The upper
                    // bits are used because the low bits of such a generator repeat quickly. With
                    // 32-bit unsigned, seed 7 becomes 3429651764, shifted down 52332, and for n =
                    // 4 the result is 0. Results lie in 0 to n - 1, and n must be above zero.
                    seed = seed * 1103515245u + 12345u;
                    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
                };
            },
            [this] {
                // The three boxes share one frame of canvas group and inner panel and differ in
                // their component. Only the victory box gets a text, placed in the panel just
                // added as its first child, since a test reads its praise.
                for (const char* name : {"Box_TryAgain", "Box_Victory", "Box_Lost"}) {
                    engine::GameObject* box = box_builders::FillParent(name, canvas);
                    box->AddComponent<engine::CanvasGroup>();
                    box_builders::FillParent("Panel", box);
                    if (std::string(name) == "Box_TryAgain")
                        box->AddComponent<Box_TryAgain>();
                    else if (std::string(name) == "Box_Victory")
                        box->AddComponent<Box_Victory>()->txtStatus = box_builders::Text(
                            "Text", box->Child(0), {0, 0, 100, 50}, "ID_Victory", 20);
                    else
                        box->AddComponent<Box_Lost>();
                }
                engine::GameObject* narration = box_builders::FillParent("Box_Narrative", canvas);
                narration->AddComponent<engine::CanvasGroup>();
                engine::GameObject* content = box_builders::FillParent("Panel", narration);
                auto* narrative = narration->AddComponent<Box_Narrative>();
                narrative->txtStatus = box_builders::Text("Text", content, {0, 0, 100, 50}, "", 20);
            },
            MenuType::ThreatsMenu);
    }

    // Finds the box that carries a type at this moment. The result goes stale with the next
    // shuffle, so call it again for each ask; it is null if no box has the type.
    AnswerBox* BoxOf(MineType type) const {
        for (auto& box : game->answerBoxes)
            if (box->mineType == type)
                return box.get();
        return nullptr;
    }
    // Returns the first box with another type. As the four types differ, this is box 0 unless that
    // one holds the right answer, and then box 1.
    AnswerBox* WrongBoxFor(MineType type) const {
        for (auto& box : game->answerBoxes)
            if (box->mineType != type)
                return box.get();
        return nullptr;
    }
    // Puts the question to the game for each item in both lists and keeps no state of its own.
    // Null means that nothing is being asked, as in the pause between two asks or after the game
    // has closed.
    MineButton_Threat* Asked() const {
        for (auto* list : {&game->safeItems, &game->mines})
            for (auto& item : *list)
                if (game->IsAsking(item.get()))
                    return item.get();
        return nullptr;
    }
    bool AllBoxesOut() const {
        for (auto& box : game->answerBoxes)
            if (!box->IsSelectable())
                return false;
        return true;
    }
    // Runs until an item is asked and its four boxes are out.
    MineButton_Threat* WaitForAsk() {
        // An item is asked about a second before its first box appears, so both conditions are
        // needed before a test may answer. After 10 s the expectation fails and the result may be
        // null.
        EXPECT_TRUE(driver.RunUntil([&] { return Asked() && AllBoxesOut(); }, 10));
        return Asked();
    }
    bool Showing(HUDBox* box) const { return box && box->bActive; }
    // Drags are given in screen points while the layout is in canvas units, so the centre is
    // converted.
    engine::Vector2 ScreenCentre(engine::GameObject* object) const {
        engine::Rect r = engine::CanvasRectOf(object);
        return engine::Canvas::CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
    }
};

TEST_F(ThreatsScene, TheCountersAreWrittenInMyanmarDigitsWhileTheLanguageIsMyanmar) {
    auto* progress =
        engine::GameObject::Create("Progress", game->gameObject())->AddComponent<engine::Label>();
    auto* wrong =
        engine::GameObject::Create("Wrong", game->gameObject())->AddComponent<engine::Label>();
    game->txtScoresCorrect = progress;
    game->txtScoresWrong = wrong;
    // Changed before the start, because the counters are written when the game starts. The
    // expected characters are the Myanmar digits zero and five, for none of five items sorted.
    Localisation::instance()->ChangeLanguage(ELanguage::Myanmar);
    game->StartGame();
    EXPECT_EQ(progress->text, "\u1040/\u1045");
    EXPECT_EQ(wrong->text, "\u1040");
}

TEST_F(ThreatsScene, SafeItemsComeFirstInOrderThenTheOthersAndVictoryEndsTheGame) {
    auto* progress =
        engine::GameObject::Create("Progress", game->gameObject())->AddComponent<engine::Label>();
    game->txtScoresCorrect = progress;
    game->StartGame();
    EXPECT_EQ(progress->text, "0/5");
    std::vector<std::string> asked;
    for (int i = 0; i < 5; ++i) {
        MineButton_Threat* item = WaitForAsk();
        ASSERT_NE(item, nullptr);
        asked.push_back(item->gameObject()->name());
        BoxOf(item->mineType)->onAnswerClicked();
        // Judging takes two seconds; the extra 0.1 s puts the check safely after the score has
        // changed.
        driver.RunFor(2.1);
        EXPECT_EQ(progress->text, std::to_string(i + 1) + "/5");
    }
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0], "Ball");
    EXPECT_EQ(asked[1], "Bottle");
    // The last three are compared as a set because their order comes from the shuffle.
    EXPECT_EQ(std::set<std::string>(asked.begin() + 2, asked.end()),
              (std::set<std::string>{"Mine", "Shell", "Bomb"}));
    EXPECT_TRUE(Showing(Box_Victory::instance()));
    EXPECT_EQ(game->scoresWrong, 0);

    // Taps after victory are not judged; the game closes 4 s after it.
    game->answerBoxes[0]->onAnswerClicked();
    // Victory came about 0.1 s before the previous run ended, so this reaches 3.6 s after it,
    // still open, and the next run reaches 4.8 s, when the panel has faded out.
    driver.RunFor(3.5);
    EXPECT_GT(game->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.9f);
    driver.RunFor(1.2);
    EXPECT_LT(game->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.1f);
    EXPECT_FALSE(game->IsPlaying());
}

TEST_F(ThreatsScene, ThePraiseSaysAllCorrectOnlyAfterAGameWithoutAMistake) {
    enum class Mistake { None, WrongBox, TouchedMine };
    const struct {
        Mistake mistake;
        const char* praise;
    } cases[] = {{Mistake::None, "ID_VictoryAllCorrect"},
                 {Mistake::WrongBox, "ID_Victory"},
                 {Mistake::TouchedMine, "ID_Victory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.praise);
        game->StartGame();
        // A game meant to be flawless counts its mistake as already made, so both mistake branches
        // are skipped and each ask is answered correctly.
        bool mistakeMade = c.mistake == Mistake::None;
        // Advances only on a right answer. A mistake makes the game ask the same item again, so a
        // game with one takes six passes for five items.
        for (int sorted = 0; sorted < 5;) {
            MineButton_Threat* item = WaitForAsk();
            ASSERT_NE(item, nullptr);
            if (!mistakeMade && c.mistake == Mistake::WrongBox) {
                WrongBoxFor(item->mineType)->onAnswerClicked();
                // Set at once, so that the repeated ask is answered correctly and the game has
                // exactly one mistake.
                mistakeMade = true;
            } else if (!mistakeMade && item->mineType != MineType::Safe) {
                // Reached only in the touched-mine case, and only after both safe items are
                // sorted. A touched mine adds nothing to the wrong answers, so the praise cannot
                // depend on that counter alone.
                ASSERT_TRUE(driver.Tap(item->gameObject()->Path()));
                mistakeMade = true;
            } else {
                BoxOf(item->mineType)->onAnswerClicked();
                ++sorted;
            }
            driver.RunFor(2.1);
        }
        ASSERT_TRUE(Showing(Box_Victory::instance()));
        EXPECT_EQ(Box_Victory::instance()->txtStatus->strID, c.praise);
        // Lets the closing that follows four seconds after victory happen before the next case
        // starts a game.
        driver.RunFor(4.5);
    }
}

TEST_F(ThreatsScene, EveryAskShowsTheFourCaptionsOnceInAChangingOrder) {
    game->StartGame();
    std::set<std::vector<int>> orders;
    for (int ask = 0; ask < 6; ++ask) {
        MineButton_Threat* item = WaitForAsk();
        ASSERT_NE(item, nullptr);
        std::vector<int> order;
        std::set<MineType> types;
        for (auto& box : game->answerBoxes) {
            order.push_back(static_cast<int>(box->mineType));
            types.insert(box->mineType);
            // The type and the visible text must move together, or a player would be judged by
            // another caption than the one shown.
            EXPECT_EQ(box->txtMineType->Text(), CaptionOf(box->mineType));
        }
        // Four boxes with four different types: no caption is missing and none appears twice.
        EXPECT_EQ(types.size(), 4u);
        orders.insert(order);
        // Wrong answers ask the same item again: the captions are shuffled anew too.
        WrongBoxFor(item->mineType)->onAnswerClicked();
        driver.RunFor(2.1);
        EXPECT_TRUE(Showing(Box_TryAgain::instance()));
    }
    // One changed order among the six asks is enough; two shuffles may well give the same order.
    EXPECT_GT(orders.size(), 1u);
    EXPECT_EQ(game->scoresWrong, 6);
    // Between two asks nothing is asked, and that is accepted here; if an item is up, it must
    // still be the first one.
    EXPECT_EQ(Asked() ? Asked()->gameObject()->name() : "Ball", "Ball");
}

TEST_F(ThreatsScene, TheBoxesComeOutAtTheirTimesAndJudgingTakesTwoSeconds) {
    game->StartGame();
    // Item at 1 s, boxes at 2.0, 2.3, 2.6 and 2.9 s.
    const double times[] = {2.0, 2.3, 2.6, 2.9};
    double now = 0;
    for (int i = 0; i < 4; ++i) {
        // Moves to 0.05 s before the box is due, counting from where the last step ended: for the
        // second box 2.3 - 0.05 - 2.05 = 0.2 s.
        driver.RunFor(times[i] - 0.05 - now);
        EXPECT_FALSE(game->answerBoxes[i]->IsSelectable()) << i;
        driver.RunFor(0.1);
        EXPECT_TRUE(game->answerBoxes[i]->IsSelectable()) << i;
        now = times[i] + 0.05;
    }
    MineButton_Threat* item = Asked();
    ASSERT_NE(item, nullptr);
    AnswerBox* wrong = WrongBoxFor(item->mineType);
    wrong->onAnswerClicked();
    driver.RunFor(1.9);
    // 1.9 s after the tap the answer is taken but not yet scored; at 2.1 s it is.
    EXPECT_EQ(game->scoresWrong, 0);
    driver.RunFor(0.2);
    EXPECT_EQ(game->scoresWrong, 1);
}

TEST_F(ThreatsScene, ATappedMineExplodesAndIsAskedAgainWithoutAWrongAnswer) {
    game->StartGame();
    WaitForAsk();
    // Both safe items have to be sorted first, since the game asks no mine before them.
    BoxOf(MineType::Safe)->onAnswerClicked();
    driver.RunFor(2.1);
    WaitForAsk();
    BoxOf(MineType::Safe)->onAnswerClicked();
    driver.RunFor(2.1);
    MineButton_Threat* mine = WaitForAsk();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(mine->mineType, MineType::Safe);
    driver.ClearLog();
    ASSERT_TRUE(driver.Tap(mine->gameObject()->Path()));
    // One frame is enough: the explosion, the vibration and the try-again box come at once, while
    // the spoken warning follows within 1.6 s.
    driver.Tick();
    EXPECT_TRUE(particle->activeSelf());
    EXPECT_TRUE(driver.LogContains("Vibrate"));
    EXPECT_TRUE(Showing(Box_TryAgain::instance()));
    EXPECT_FALSE(Showing(Box_Narrative::instance()));
    driver.RunFor(1.6);
    EXPECT_TRUE(Showing(Box_Narrative::instance()));
    EXPECT_EQ(Box_Narrative::instance()->txtStatus->strID, "ID_DontTouchAnyMines");
    // Touching a mine is not a wrong answer, and the same mine is then asked again.
    EXPECT_EQ(game->scoresWrong, 0);
    EXPECT_EQ(WaitForAsk(), mine);
}

TEST_F(ThreatsScene, ADraggedMineAnswersNothingAndADroppedSafeItemAnswersOnce) {
    game->StartGame();
    MineButton_Threat* ball = WaitForAsk();
    ASSERT_EQ(ball->gameObject()->name(), "Ball");
    AnswerBox* safe = BoxOf(MineType::Safe);
    driver.Drag(ScreenCentre(ball->gameObject()), ScreenCentre(safe->gameObject()), 10);
    // The ask ends with the drop itself, before the two seconds of judging, so a second answer
    // finds nothing to answer.
    EXPECT_FALSE(game->IsAsking(ball));
    driver.RunFor(2.1);
    EXPECT_EQ(game->scoresCorrect, 1);
    EXPECT_EQ(game->scoresWrong, 0);

    game->StartGame();  // the mines come after the safe objects: answer those first
    for (int i = 0; i < 2; ++i) {
        MineButton_Threat* item = WaitForAsk();
        BoxOf(item->mineType)->onAnswerClicked();
        driver.RunFor(2.1);
    }
    MineButton_Threat* mine = WaitForAsk();
    ASSERT_NE(mine->mineType, MineType::Safe);
    int rightBefore = game->scoresCorrect;
    // Kept from before the first drag, because a mine that is let go has to return exactly here.
    engine::Vector2 home = mine->gameObject()->rectTransform().anchoredPosition;
    AnswerBox* target = BoxOf(mine->mineType);
    // Released onto its own box, and released beside where it was (over itself, where
    // the release would also be a tap of it): neither answers nor sets it off.
    driver.Drag(ScreenCentre(mine->gameObject()), ScreenCentre(target->gameObject()), 10);
    // Gives the mine time to go back before its centre is measured for the second drag.
    driver.RunFor(0.6);
    engine::Vector2 from = ScreenCentre(mine->gameObject());
    driver.Drag(from, {from.x + 150, from.y}, 10);
    driver.RunFor(0.6);
    EXPECT_FALSE(particle->activeSelf());
    EXPECT_TRUE(game->IsAsking(mine));
    EXPECT_EQ(game->scoresCorrect, rightBefore);
    EXPECT_NEAR(mine->gameObject()->rectTransform().anchoredPosition.x, home.x, 0.5f);
    EXPECT_NEAR(mine->gameObject()->rectTransform().anchoredPosition.y, home.y, 0.5f);
}

TEST_F(ThreatsScene, ASafeItemDraggedAcrossABoxIsDroppedOnTheBoxBeneathIt) {
    game->StartGame();
    MineButton_Threat* ball = WaitForAsk();
    AnswerBox* safe = BoxOf(MineType::Safe);
    AnswerBox* other = WrongBoxFor(MineType::Safe);
    // Over two boxes at once, then off the other one: still over the safe box.
    ball->AnswerBoxEnter(safe);
    ball->AnswerBoxEnter(other);
    ball->AnswerBoxExit(other);
    EXPECT_EQ(ball->curAnswerBox.get(), safe);
    ball->AnswerBoxExit(safe);
    EXPECT_EQ(ball->curAnswerBox.get(), nullptr);
}

TEST_F(ThreatsScene, OneAnswerPerAskWhateverIsTappedWhileTheBoxesHide) {
    game->StartGame();
    MineButton_Threat* ball = WaitForAsk();
    // Takes the only answer of this ask. The loop then taps all four boxes, wrong ones included,
    // and the item itself, and none of that may change the score.
    BoxOf(ball->mineType)->onAnswerClicked();
    for (auto& box : game->answerBoxes)
        box->onAnswerClicked();
    ball->onMineClicked();
    driver.RunFor(2.1);
    EXPECT_EQ(game->scoresCorrect, 1);
    EXPECT_EQ(game->scoresWrong, 0);
    // While the boxes hide before the next ask nothing is taken either.
    driver.RunFor(0.5);
    for (auto& box : game->answerBoxes)
        box->onAnswerClicked();
    // Long enough for a judgement, so a tap that was wrongly accepted would have changed a score
    // by now.
    driver.RunFor(2.1);
    EXPECT_EQ(game->scoresCorrect, 1);
    EXPECT_EQ(game->scoresWrong, 0);
}

TEST_F(ThreatsScene, AMineTappedBeforeItsBoxesAreOutLeadsToOneAsk) {
    game->StartGame();
    for (int i = 0; i < 2; ++i) {
        MineButton_Threat* item = WaitForAsk();
        BoxOf(item->mineType)->onAnswerClicked();
        driver.RunFor(2.1);
    }
    // Waits for the item alone and not for its boxes, as the tap has to fall while they are still
    // coming out.
    ASSERT_TRUE(driver.RunUntil([&] { return Asked() != nullptr; }, 5));
    MineButton_Threat* mine = Asked();
    driver.RunFor(1.1);  // the first box is out, the others are not
    mine->onMineClicked();
    // The repeat hides the boxes and asks again: four boxes come out once each, 0.3 s
    // apart, and no second ask shows them again afterwards.
    ASSERT_TRUE(driver.RunUntil([&] { return AllBoxesOut(); }, 10));
    int shownAgain = 0;
    // Watches frame by frame, because a second ask would hide the boxes only for a while and a
    // single check at the end could miss it.
    for (int frame = 0; frame < 300; ++frame) {
        driver.Tick();
        for (auto& box : game->answerBoxes)
            if (!box->IsSelectable())
                ++shownAgain;
    }
    EXPECT_EQ(shownAgain, 0);
    EXPECT_EQ(Asked(), mine);
}

TEST_F(ThreatsScene, BackBeforeTheStartClearsTheCoverTheExamButtonBroughtIn) {
    // Has to come before the start, so that the game begins under the cover and back is pressed
    // before it has been cleared.
    fader->FadeIn();  // as the exam button does
    game->StartGame();
    driver.RunFor(0.5);
    ASSERT_TRUE(CoverUp());
    PressBack();
    driver.RunFor(1.5);
    EXPECT_FALSE(CoverUp());
    EXPECT_FALSE(game->IsPlaying());
}

TEST_F(ThreatsScene, BackClosesTheGameAndARestartBeginsAtTheFirstItem) {
    auto* progress =
        engine::GameObject::Create("Progress", game->gameObject())->AddComponent<engine::Label>();
    game->txtScoresCorrect = progress;
    game->StartGame();
    MineButton_Threat* ball = WaitForAsk();
    BoxOf(ball->mineType)->onAnswerClicked();
    driver.RunFor(2.1);
    EXPECT_EQ(progress->text, "1/5");
    PressBack();
    EXPECT_FALSE(game->IsPlaying());
    driver.RunFor(0.6);
    EXPECT_LT(game->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.1f);
    // Nothing of the closed game runs on: no ask appears.
    driver.RunFor(5);
    EXPECT_EQ(Asked(), nullptr);

    game->StartGame();
    // The earlier right answer is forgotten: the counter and the order of items both begin again.
    EXPECT_EQ(progress->text, "0/5");
    EXPECT_EQ(WaitForAsk()->gameObject()->name(), "Ball");
}

TEST_F(ThreatsScene, AVictorysPendingEndDoesNotCloseAGameRestartedWithinFourSeconds) {
    game->StartGame();
    for (int i = 0; i < 5; ++i) {
        MineButton_Threat* item = WaitForAsk();
        BoxOf(item->mineType)->onAnswerClicked();
        driver.RunFor(2.1);
    }
    ASSERT_TRUE(Showing(Box_Victory::instance()));
    // The restart falls about 1.1 s after victory, with the old closing still due. The four
    // seconds after it reach 5.1 s, past that moment, so a closing left pending would have ended
    // the new game.
    driver.RunFor(1);
    game->StartGame();
    driver.RunFor(4);
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_NE(WaitForAsk(), nullptr);
}

}  // namespace
