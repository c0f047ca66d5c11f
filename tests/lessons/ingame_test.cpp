// The in-game scene's screens (head-up display, pause), the speed clamp and the earlier
// threats exam with its health bar.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/event_bus.h"
#include "engine/media/media_catalogue.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "lessons/feedback_boxes.h"
#include "lessons/game_speed_controller.h"
#include "lessons/game_threats.h"
#include "lessons/hud_menu.h"
#include "lessons/ingame_menu_manager.h"
#include "lessons/pause_menu.h"
#include "server_core/ov_config.h"
#include "shell/boxes/box_builders.h"
#include "shell/boxes/fade_manager.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/media/sound_manager.h"
#include "shell/state/global_variables.h"
#include "shell/state/localisation.h"
#include "shell/widgets/ui_wrappers.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using namespace lessons;
using namespace shell;

namespace {

// Carries just the two IDs behind the disconnect prompt; DisconnectAsksWithCode2 compares the
// English column, because Load picks English as the default language.
const char* kTable = R"({"Sheet1":[
  {"ID":"ID_Warning","EN":"Warning","UNICODE":"သတိ"},
  {"ID":"ID_DisconnectConfirm","EN":"Disconnect?","UNICODE":"ဖြတ်မလား"}
]})";

// Content is created before the caller adds any button, so it is child 0 of the panel. ChildrenOn
// reads that child, and a button added ahead of it would be checked in its place.
template <typename MenuT>
MenuT* AddScreen(const char* name, engine::GameObject* parent) {
    engine::GameObject* panel = box_builders::FillParent(name, parent);
    panel->AddComponent<engine::CanvasGroup>();
    box_builders::FillParent("Content", panel);
    return panel->AddComponent<MenuT>();
}

// The in-game scene: the HUD and (unless left out) the pause screen, their manager after
// them, the earlier threats exam with three mines, its lost and victory boxes, the popup
// boxes with the sound manager and the fader.
struct IngameScene : ::testing::Test {
    // Members are destroyed in reverse order, so the folder and the log capture, declared ahead of
    // the driver, still exist while the driver is torn down.
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    IngameMenuManager* manager = nullptr;
    HUDMenu* hud = nullptr;
    PauseMenu* pause = nullptr;
    Game_Threats* game = nullptr;
    engine::Image* healthFill = nullptr;
    // A fixed start for randomSource, so the draws follow the same sequence in each run.
    unsigned seed = 11;

    IngameScene() {
        engine::MediaCatalogue::current().LoadFile(engine::MediaCatalogue::DefaultPath());
    }

    // Registers the builder, loads the scene and runs one second so that the first screen is up.
    // Without withPause the member pause keeps its null, and the manager gets that null as its
    // pause screen. A test may call Load again; the builder then replaces the pointers of the
    // scene before.
    void Load(IngameMenuType first = IngameMenuType::HUDMenu, bool withPause = true) {
        driver.RegisterScene("Ingame", [=, this](engine::Scene&) {
            engine::GameObject* canvas = box_builders::FillParent("Canvas", nullptr);
            auto* localisation =
                engine::GameObject::Create("Localisation", canvas)->AddComponent<Localisation>();
            localisation->LanguageConfig = kTable;
            localisation->defaultLanguage = ELanguage::English;
            BuildGame(canvas);
            engine::GameObject* screens = box_builders::FillParent("Screens", canvas);
            hud = AddScreen<HUDMenu>("HUDMenu", screens);
            hud->btnPause = box_builders::Button("Pause", hud->gameObject(), {0, 0, 100, 50}, "");
            if (withPause) {
                pause = AddScreen<PauseMenu>("PauseMenu", screens);
                pause->btnResume =
                    box_builders::Button("Resume", pause->gameObject(), {0, 0, 100, 50}, "");
            }
            manager = engine::GameObject::Create("IngameMenuManager", canvas)
                          ->AddComponent<IngameMenuManager>();
            manager->curIngameMenuType = first;
            manager->objHUDMenu = hud;
            manager->objPauseMenu = pause;
            for (const char* name : {"Box_Victory", "Box_Lost"}) {
                engine::GameObject* box = box_builders::FillParent(name, canvas);
                box->AddComponent<engine::CanvasGroup>();
                box_builders::FillParent("Panel", box);
                // Child 0 is the Panel made just above. The label starts with ID_Victory, so the
                // first case of the praise test passes only if the game really changes it to
                // ID_VictoryAllCorrect, and the second only if it is changed back.
                if (std::string(name) == "Box_Victory")
                    box->AddComponent<Box_Victory>()->txtStatus = box_builders::Text(
                        "Text", box->Child(0), {0, 0, 100, 50}, "ID_Victory", 20);
                else
                    box->AddComponent<Box_Lost>();
            }
            box_builders::BuildPopupBoxes(canvas);
            box_builders::BuildFadeManager(canvas);
        });
        driver.LoadScene("Ingame");
        driver.RunFor(1.0);
    }

    // Runs inside the scene builder, since it needs the canvas. The panel starts at alpha 0, the
    // value the lost-game test expects to find again after the end.
    void BuildGame(engine::GameObject* canvas) {
        engine::GameObject* panel = box_builders::FillParent("Game", canvas);
        panel->AddComponent<engine::CanvasGroup>()->alpha = 0;
        game = panel->AddComponent<Game_Threats>();
        // One item of each type, so an answer box's type points to one item only.
        for (auto [name, type] :
             {std::pair{"Mine", MineType::Mine}, std::pair{"Shell", MineType::UXO},
              std::pair{"Bomb", MineType::IED}}) {
            UI_Button* button = box_builders::Button(name, panel, {860, 500, 200, 200}, "");
            auto* item = button->gameObject()->AddComponent<MineButton_Threat>();
            item->mineType = type;
            game->mines.push_back(item);
        }
        // The boxes start at x = 100, 550, 1000 and 1450; at 300 wide they leave gaps of 150. Each
        // box gets a position object with the same rectangle, pushed in the same order, so entry i
        // of both lists belongs together.
        for (int i = 0; i < 4; ++i) {
            engine::Rect rect{100.0f + 450.0f * static_cast<float>(i), 60, 300, 200};
            UI_Button* button = box_builders::Button("Box" + std::to_string(i), panel, rect, "");
            auto* box = button->gameObject()->AddComponent<AnswerBox>();
            box->index = i;
            box->txtMineType = button;
            game->answerBoxes.push_back(box);
            game->answerBoxPositions.push_back(
                box_builders::Placed("Position" + std::to_string(i), panel, rect));
        }
        engine::GameObject* bar = box_builders::Placed("Health", panel, {0, 0, 100, 10});
        healthFill = bar->AddComponent<engine::Image>();
        auto* progress = bar->AddComponent<UI_ProgressBar>();
        progress->image = healthFill;
        game->progressBar = progress;
        // Steps the seed with wrapping unsigned arithmetic and takes the high bits modulo n, which
        // gives 0 to n - 1; n must not be 0. From seed 11 the first high part is 54149, so n = 4
        // returns 1. The lambda holds the fixture's pointer and is valid only as long as the
        // fixture.
        game->randomSource = [this](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
        };
    }

    // Visibility is read from the first child's own flag and not from the screen's object, so the
    // screen needs at least one child.
    static bool ChildrenOn(Menu* screen) { return screen->gameObject()->Child(0)->activeSelf(); }

    // Runs until the four boxes of an ask are out; the item asked.
    MineButton_Threat* WaitForAsk() {
        // The ask is ready only when no box is left unselectable; one that is still moving in
        // holds the wait for up to 10 seconds.
        auto allOut = [&] {
            for (auto& box : game->answerBoxes)
                if (!box->IsSelectable())
                    return false;
            return true;
        };
        // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a
        // value. After a timeout the search below still runs and may give null, so callers check
        // the result before using it.
        EXPECT_TRUE(driver.RunUntil(allOut, 10));
        for (auto& mine : game->mines)
            if (mine->bCanClick)
                return mine.get();
        return nullptr;
    }
    // With right set it gives the first box of the item's type, otherwise the first box of another
    // type. For a Mine item and boxes UXO, Mine, IED, Mine, true gives the second box and false
    // the first. Null means no box fits, and callers don't check for it.
    AnswerBox* BoxFor(MineType type, bool right) const {
        for (auto& box : game->answerBoxes)
            if ((box->mineType == type) == right)
                return box.get();
        return nullptr;
    }
    // Plays one ask from the boxes coming out to the scores. The ASSERT leaves only this helper,
    // so the calling test carries on and fails at its own checks.
    void Answer(bool right) {
        MineButton_Threat* item = WaitForAsk();
        ASSERT_TRUE(item);
        BoxFor(item->mineType, right)->onAnswerClicked();
        driver.RunFor(2.1);  // the item lands, then the marks, then the scores shake
    }
};

}  // namespace

TEST_F(IngameScene, TheManagerShowsTheHudAtStart) {
    Load();
    EXPECT_EQ(manager->activeObject.get(), hud);
    EXPECT_TRUE(ChildrenOn(hud));
    EXPECT_TRUE(hud->bActive);
    EXPECT_FALSE(ChildrenOn(pause));
    EXPECT_EQ(IngameMenuManager::instance(), manager);
}

TEST_F(IngameScene, AChosenScreenThatIsMissingIsLoggedAndNothingShows) {
    for (bool release : {false, true}) {
        SCOPED_TRACE(release);
        // The message of the first round would otherwise still be in the capture and fail the
        // release round, which expects none.
        engine::Log::ClearCapture();
        Orvanta::OV_Config::bReleaseVersion = release;
        // The manager is told to start with a screen it was given as null. The HUD must stay
        // hidden too: there is no falling back to another screen.
        Load(IngameMenuType::PauseMenu, false);
        EXPECT_EQ(log.Contains("PauseMenu doesn't exist"), !release);
        EXPECT_EQ(manager->activeObject.get(), nullptr);
        EXPECT_FALSE(ChildrenOn(hud));
    }
}

TEST_F(IngameScene, PausePausesTheMusicAndResumeReturnsToTheHudAtNormalSpeed) {
    Load();
    SoundManager* sound = SoundManager::instance();
    // Stops the test before the music pointer is followed if either object is absent; the playing
    // check then makes sure that the later silence comes from the pause.
    ASSERT_TRUE(sound && sound->curBackgroundMusic);
    ASSERT_TRUE(sound->curBackgroundMusic->isPlaying());

    // This call takes the HUD away when the pause screen comes, unlike CreateNextMenu, which
    // leaves it showing.
    hud->CreatePreviousMenu(IngameMenuType::PauseMenu);
    driver.RunFor(1.0);
    EXPECT_EQ(manager->activeObject.get(), pause);
    EXPECT_TRUE(ChildrenOn(pause));
    EXPECT_FALSE(ChildrenOn(hud));
    EXPECT_FALSE(sound->curBackgroundMusic->isPlaying());

    // Stops time by hand, so the 1.0 expected after the press can only come from resuming and not
    // from a scale that was never changed.
    engine::Time::SetTimeScale(0);
    pause->btnResume->btnMain->Press();
    driver.Tick();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(sound->curBackgroundMusic->isPlaying());
    driver.RunFor(1.0);
    EXPECT_EQ(manager->activeObject.get(), hud);
    EXPECT_TRUE(ChildrenOn(hud));
    EXPECT_TRUE(hud->bActive);
    EXPECT_FALSE(ChildrenOn(pause));
}

// CreateNextMenu stacks the new screen on the current one, so both have their children on
// afterwards.
TEST_F(IngameScene, TheNextInGameScreenOpensOverTheOneShowing) {
    Load();
    hud->CreateNextMenu(IngameMenuType::PauseMenu);
    driver.RunFor(1.0);
    EXPECT_TRUE(ChildrenOn(pause));
    EXPECT_TRUE(ChildrenOn(hud));  // not left
}

TEST_F(IngameScene, ThePauseButtonOpensThePauseScreenAndTheBackKeyResumes) {
    Load();
    // With a game running, two receivers could take the back key: the pause screen and the game
    // beneath it. The test needs both to show which one gets it.
    game->StartGame();
    driver.RunFor(3.0);
    // The second round shows that the HUD's button and the back key still work after a resume.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        hud->btnPause->btnMain->Press();
        driver.RunFor(1.0);
        EXPECT_EQ(manager->activeObject.get(), pause);
        EXPECT_TRUE(ChildrenOn(pause));
        EXPECT_FALSE(ChildrenOn(hud));
        engine::Input::PressBack();
        driver.RunFor(1.0);
        EXPECT_EQ(manager->activeObject.get(), hud);
        EXPECT_TRUE(ChildrenOn(hud));
        EXPECT_FALSE(ChildrenOn(pause));
        EXPECT_TRUE(game->IsPlaying());  // the key was the pause screen's, not the game's
    }
}

TEST_F(IngameScene, DisconnectAsksWithCode2) {
    Load();
    pause->onDisconnect();
    UI_MessageBox* box = UI_MessageBox::instance();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->bActive);
    // The code and the listener decide where the answer goes: OK calls the pause screen with 2,
    // which is how it tells this prompt from others.
    EXPECT_EQ(box->returnedCode, 2);
    EXPECT_EQ(box->listener.get(), pause->gameObject());
    EXPECT_EQ(box->txtTitle->Text(), "Warning");
    EXPECT_EQ(box->txtDescription->Text(), "Disconnect?");
}

TEST_F(IngameScene, OkToTheDisconnectPromptLeavesTheGameForTheMenuScene) {
    bool menuBuilt = false;
    // Registered before Load, so the scene is known by the time the pause screen asks for it. The
    // builder only notes that it ran.
    driver.RegisterScene("Menu", [&](engine::Scene&) { menuBuilt = true; });
    Load();
    game->StartGame();
    pause->onMessageBoxOKClicked(1);  // another prompt's code
    // Two seconds is as long as the real exit gets below (0.5 + 1.5), so a wrongly accepted code
    // would have had time to show.
    driver.RunFor(2.0);
    EXPECT_FALSE(menuBuilt);
    pause->onDisconnect();
    UI_MessageBox::instance()->onEnter();
    driver.RunFor(0.5);
    EXPECT_TRUE(FadeManager::instance()->bActive);  // the black screen covers the way out
    driver.RunFor(1.5);
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(driver.scene().name(), "Menu");
}

// One tick must both correct the field itself and copy it to the time scale: 0.2 is raised to 0.5,
// 12 is lowered to 10 and 3 stays as it is.
TEST(GameSpeed, TheSpeedIsClampedBetweenHalfAndTenAndBecomesTheTimeScale) {
    tavik_test::TempDataFolder folder;
    engine::HeadlessDriver driver;
    GameSpeedController* speed = nullptr;
    driver.RegisterScene("Game", [&](engine::Scene&) {
        speed = engine::GameObject::Create("Speed")->AddComponent<GameSpeedController>();
    });
    driver.LoadScene("Game");
    const struct { float set, expected; } cases[] = {{0.2f, 0.5f}, {12.0f, 10.0f}, {3.0f, 3.0f}};
    for (const auto& c : cases) {
        speed->curSpeed = c.set;
        // Put back to 1 before each tick, a value no case expects, so the scale of the case before
        // can't make this one pass.
        engine::Time::SetTimeScale(1);
        driver.Tick();
        EXPECT_FLOAT_EQ(speed->curSpeed, c.expected) << c.set;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.expected) << c.set;
    }
    // The scale is set through a static call and not on this driver, so it is returned to normal
    // for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(IngameScene, EachWrongAnswerCostsFortyHealthUntilTheGameIsLost) {
    Load();
    game->StartGame();
    // Starting from 100, three steps of 40 give 60, 20 and -20. The health itself goes below zero,
    // while the bar stops at a fill of 0.
    const struct {
        int health;
        float fill;
    } after[] = {{60, 0.6f}, {20, 0.2f}, {-20, 0.0f}};
    for (const auto& expected : after) {
        // Checked before each answer, so the lost box may open only after the third, when the
        // health is no longer above zero.
        ASSERT_FALSE(Box_Lost::instance()->bActive);
        Answer(false);
        EXPECT_EQ(game->health, expected.health);
        driver.RunFor(0.5);  // the bar's tween to the new health
        EXPECT_NEAR(healthFill->fillAmount, expected.fill, 1e-4);
    }
    EXPECT_EQ(game->scoresWrong, 3);
    EXPECT_TRUE(Box_Lost::instance()->bActive);
    EXPECT_FALSE(Box_Victory::instance()->bActive);
    // With the half second above this makes 3.5 seconds after the answer and the game still runs;
    // 0.6 more passes the end. Moving the waits in Answer shifts both checks.
    driver.RunFor(3.0);
    EXPECT_TRUE(game->IsPlaying());
    driver.RunFor(0.6);  // 4 s after the box: the end
    EXPECT_FALSE(game->IsPlaying());
    // The end resets the health and the count, so the next start doesn't begin with -20.
    EXPECT_EQ(game->health, 100);
    EXPECT_EQ(game->scoresWrong, 0);
    EXPECT_FALSE(Box_Lost::instance()->bActive);
    // Leaves time for the panel to fade out; the alpha is not yet checked when the game stops.
    driver.RunFor(1.0);
    EXPECT_FLOAT_EQ(game->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
}

TEST_F(IngameScene, AllRightIsAVictoryThatEndsFourSecondsLater) {
    Load();
    game->StartGame();
    for (int i = 0; i < 3; ++i)
        Answer(true);
    EXPECT_EQ(game->scoresCorrect, 3);
    EXPECT_TRUE(Box_Victory::instance()->bActive);
    EXPECT_EQ(game->health, 100);
    driver.RunFor(4.1);
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_FALSE(Box_Victory::instance()->bActive);
}

TEST_F(IngameScene, TheVictoryPraisesAllCorrectOnlyWithoutAWrongAnswer) {
    Load();
    // Both cases end in a victory. In the second the first answer is wrong, which costs 40 health
    // and leaves 60, and only the praise changes.
    const struct {
        bool firstRight;
        const char* praise;
    } cases[] = {{true, "ID_VictoryAllCorrect"}, {false, "ID_Victory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.praise);
        game->StartGame();
        Answer(c.firstRight);
        Answer(true);
        Answer(true);
        ASSERT_TRUE(Box_Victory::instance()->bActive);
        EXPECT_EQ(Box_Victory::instance()->txtStatus->strID, c.praise);
        // Runs past the end four seconds after the box, so the next case starts from a closed
        // game.
        driver.RunFor(4.5);
    }
}

TEST_F(IngameScene, OneAnswerPerAskAndATouchedMineIsNotJudged) {
    Load();
    game->StartGame();
    MineButton_Threat* item = WaitForAsk();
    ASSERT_TRUE(item);
    engine::EventBus::Broadcast<AnswerBox*>("AnswerSelected", nullptr);  // a touched mine
    // Longer than the 2.1 seconds Answer allows for judging, so a score given for the null box
    // would be visible here.
    driver.RunFor(2.5);
    EXPECT_EQ(game->scoresWrong + game->scoresCorrect, 0);
    EXPECT_EQ(game->health, 100);

    // Both boxes are looked up for the item asked before the click, and the null selection above
    // must have left that ask open for this to work.
    AnswerBox* wrong = BoxFor(item->mineType, false);
    AnswerBox* right = BoxFor(item->mineType, true);
    wrong->onAnswerClicked();
    // A second answer in the same ask, even one that would be right, is not judged.
    engine::EventBus::Broadcast<AnswerBox*>("AnswerSelected", right);
    driver.RunFor(2.5);
    EXPECT_EQ(game->scoresWrong, 1);
    EXPECT_EQ(game->scoresCorrect, 0);
    EXPECT_EQ(game->health, 60);
}

// The HUD is the active screen while the game runs, yet the key must reach the game and leave the
// HUD alone.
TEST_F(IngameScene, TheBackKeyClosesTheRunningGameAndNothingElse) {
    Load();
    game->StartGame();
    ASSERT_TRUE(WaitForAsk());
    engine::Input::PressBack();
    driver.Tick();
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_TRUE(ChildrenOn(hud));  // the display in front stays
    EXPECT_FALSE(log.Contains("Could not locate"));
}

TEST_F(IngameScene, AGameClosedBeforeItsEndIsNotEndedByItLater) {
    Load();
    // Two ways out before the delayed end: the back handler and switching the object off. Each
    // must cancel what is pending.
    for (bool byDisabling : {false, true}) {
        SCOPED_TRACE(byDisabling);
        game->StartGame();
        for (int i = 0; i < 3; ++i)
            Answer(false);
        ASSERT_TRUE(Box_Lost::instance()->bActive);
        if (byDisabling) {
            game->gameObject()->SetActive(false);
            // The object stays off for one whole tick before it comes back, so the frame really
            // passes with the game disabled.
            driver.Tick();
            game->gameObject()->SetActive(true);
        } else {
            game->onBack();
        }
        // Started with no time run in between, so the end scheduled by the closed game would fall
        // inside the new one if it were still alive.
        game->StartGame();
        driver.RunFor(4.5);  // past the closed game's end
        EXPECT_TRUE(game->IsPlaying());
        EXPECT_EQ(game->health, 100);
        // Closes the second game and lets it fade, so the next round starts clean.
        game->EndGame();
        driver.RunFor(1.0);
    }
}
