/*
 * Builds an intro screen with a playable mine-finding game and gives tests short steps to drive
 * it. Load hands Build to the base scene, which calls it to create the panel, cut-scenes, items,
 * icons and button. Build fills the fixture's pointers as it goes, and Start and Find use them, so
 * neither pointers nor items exist before Load. The screen's class is a template parameter, so the
 * same game can sit in different intro screens.
 */
#pragma once
// The intro game inside an intro screen for the lessons tests: seven mines to find, three
// hidden mines, four safe items, the score icons, the score text and the Done button.

#include <string>
#include <vector>

#include "engine/media/cutscene.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"
#include "lessons/game002_intro.h"
#include "lessons/mine_button.h"
#include "shell/state/player_profile.h"
#include "tests/lessons/stand_in_menu_scene.h"

namespace stand_in_test {

using lessons::Game002_Intro;
using lessons::MineButton;

// ScreenT is the intro screen's class.
template <typename ScreenT>
struct IntroScene : StandInMenuScene {
    // The three lengths differ, so the time a cut-scene takes tells which of the answers is
    // playing.
    static constexpr double kAnswer01 = 20, kAnswer02 = 14, kAnswer03 = 21;
    ScreenT* intro = nullptr;
    lessons::Game002_Intro* game = nullptr;
    std::vector<lessons::MineButton*> mines, hidden, safe;
    // Build reads this once, so a test that wants another number of icons sets it before Load.
    size_t icons = 7;

    static engine::CutScene* AddCutScene(engine::GameObject* parent, const char* name,
                                         double length) {
        auto* cutScene = engine::GameObject::Create(name, parent)->AddComponent<engine::CutScene>();
        cutScene->SetEntry({name, length, {}});
        return cutScene;
    }

    // Needs game to be set, since the item registers itself there at the end. Only the clickable
    // flag separates an ordinary mine from the others at the start; hidden and safe items begin
    // unclickable.
    lessons::MineButton* AddItem(engine::GameObject* field, const std::string& name, bool clickable,
                                 bool isHidden, bool isSafe) {
        engine::GameObject* object = shell::box_builders::Placed(name, field, {100, 100, 80, 80});
        auto* image = object->AddComponent<engine::Image>();
        image->sprite = name;
        object->AddComponent<engine::Button>()->targetGraphic = image;
        object->AddComponent<shell::UI_Button>()->bScaleOnClicked = false;
        auto* glow = shell::box_builders::FillParent("Glow", object)->AddComponent<engine::Image>();
        // Fully transparent, so the glow is there but can't be seen until something raises its
        // alpha.
        glow->color = {1, 1, 1, 0};
        auto* mine = object->AddComponent<lessons::MineButton>();
        mine->imgIcon = image;
        mine->imgGlow = glow;
        mine->isClickable = clickable;
        mine->isHidden = isHidden;
        mine->isSafe = isSafe;
        // Items enter in build order: mines at 0 to 6, hidden ones at 7 to 9, safe ones at 10 to
        // 13.
        game->btnMines.emplace_back(mine);
        return mine;
    }

    void Build() {
        intro =
            shell::screen_builders::ScreenPanel("IntroMenu", screens, "")->AddComponent<ScreenT>();
        manager->objIntroMenu = intro;
        engine::GameObject* panel =
            shell::box_builders::HiddenFillParent("IntroGame", intro->gameObject());
        auto* group = panel->GetComponent<engine::CanvasGroup>();
        game = panel->AddComponent<lessons::Game002_Intro>();
        game->canvasGame = group;
        game->cutSceneIntroGame = AddCutScene(panel, "IntroGame", 2);
        game->cutSceneAnswer01 = AddCutScene(panel, "Answer01", kAnswer01);
        game->cutSceneAnswer02 = AddCutScene(panel, "Answer02", kAnswer02);
        game->cutSceneAnswer03 = AddCutScene(panel, "Answer03", kAnswer03);
        engine::GameObject* field = shell::box_builders::FillParent("Field", panel);
        for (int i = 0; i < 7; ++i)
            mines.push_back(AddItem(field, "Mine" + std::to_string(i), true, false, false));
        for (int i = 0; i < 3; ++i)
            hidden.push_back(AddItem(field, "Hidden" + std::to_string(i), false, true, false));
        for (int i = 0; i < 4; ++i)
            safe.push_back(AddItem(field, "Safe" + std::to_string(i), false, false, true));
        engine::GameObject* scores =
            shell::box_builders::Placed("Scores", panel, {40, 960, 800, 100});
        game->objScores = scores;
        for (size_t i = 0; i < icons; ++i) {
            auto* icon =
                shell::box_builders::Placed("Icon" + std::to_string(i), scores, {0, 0, 80, 80})
                    ->AddComponent<engine::Image>();
            // Icons start at scale zero, so a collected one can be told by its growing.
            icon->transform().localScale = {0, 0, 0};
            game->collectedMines.emplace_back(icon);
        }
        game->txtScores = shell::box_builders::Placed("Count", scores, {700, 0, 100, 100})
                              ->AddComponent<engine::Label>();
        game->btnDone = shell::box_builders::Button("Done", panel, {1500, 40, 320, 120}, "ID_Done");
    }

    // Clears both flags before each test, so the scene opens as for a player who has neither seen
    // the intro nor registered.
    void SetUp() override {
        shell::PlayerProfile::IntroDone(false);
        shell::PlayerProfile::UserRegistered(false);
    }
    // Builds the scene; `extra` sets up the intro screen further once the video player
    // and its controls are there.
    void Load(const std::function<void()>& extra = nullptr) {
        StandInMenuScene::Load([this] { Build(); }, extra, shell::MenuType::IntroMenu);
    }
    // Loads, starts the game and waits 0.6 seconds; the opening cut-scene of 2 seconds is still
    // within its length then.
    void Start() {
        Load();
        game->StartGame();
        driver.RunFor(0.6);
    }
    // Finds the first `count` mines, one after the other, each counted.
    void Find(int count) {
        for (int i = 0; i < count; ++i) {
            mines[static_cast<size_t>(i)]->onMineClicked();
            // Gives each find its own 1.05 seconds before the next click, so Find(7) takes 7.35.
            // Counting starts at the first mine in every call, and a count above 7 would read past
            // the list.
            driver.RunFor(1.05);
        }
    }
    // An item being revealed is known by its click flag being off.
    bool Revealing(const lessons::MineButton* item) const { return !item->bCanClick; }
};

}  // namespace stand_in_test
