// The in-game scene: the earlier threats exam, which starts as the scene opens, with the
// in-game screens over it (the head-up display with its pause button, and the pause
// screen with resume and disconnect), the game-speed clamp at normal speed, the feedback
// and popup boxes and the fader. The screens are built before their manager, so that
// the manager's opening of the head-up display comes after each screen's hide at start.
#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/ui/ui_graphic.h"
#include "lessons/game_speed_controller.h"
#include "lessons/game_threats.h"
#include "lessons/hud_menu.h"
#include "lessons/ingame_menu_manager.h"
#include "lessons/pause_menu.h"
#include "shell/boxes/box_builders.h"
#include "shell/input/input_manager.h"
#include "shell/state/localisation.h"

namespace app {

using namespace shell;

namespace {

// Starts the scene's game once every component of the scene has started.
class GameStarter : public engine::Component {
  public:
    engine::Ref<lessons::Game_Threats> game;
    void Start() override {
        if (game)
            game->StartGame();
    }
};

lessons::HUDMenu* BuildHud(engine::GameObject* parent) {
    auto* hud = Screen<lessons::HUDMenu>("HUDMenu", parent, "ID_ThreatsTitle", false);
    // The display lies over the game: its background draws nothing, so the game shows.
    if (auto* background = hud->gameObject()->FindChild("Background"))
        if (auto* image = background->GetComponent<engine::Image>())
            image->SetEnabled(false);
    hud->btnPause = Button("Pause", hud->gameObject(), {40, 960, 240, 100}, "ID_Pause");
    return hud;
}

lessons::PauseMenu* BuildPause(engine::GameObject* parent) {
    auto* pause = Screen<lessons::PauseMenu>("PauseMenu", parent, "ID_Pause", false);
    pause->btnResume = Button("Resume", pause->gameObject(), {760, 560, 400, 120}, "ID_Resume");
    pause->btnDisconnect =
        Button("Disconnect", pause->gameObject(), {760, 400, 400, 120}, "ID_Disconnect");
    return pause;
}

}  // namespace

void BuildIngameScene(const AppOptions& options, const TextTables& tables) {
    engine::GameObject* canvas = FillParent("Canvas", nullptr);
    BuildLocalisation(canvas, options, tables);
    engine::GameObject::Create("InputManager", canvas)->AddComponent<InputManager>();
    engine::GameObject::Create("GameSpeedController", canvas)
        ->AddComponent<lessons::GameSpeedController>();

    lessons::Game_Threats* game = BuildEarlierThreatsGame(canvas);

    engine::GameObject* screens = FillParent("IngameScreens", canvas);
    lessons::HUDMenu* hud = BuildHud(screens);
    lessons::PauseMenu* pause = BuildPause(screens);
    auto* manager = engine::GameObject::Create("IngameMenuManager", canvas)
                        ->AddComponent<lessons::IngameMenuManager>();
    manager->objHUDMenu = hud;
    manager->objPauseMenu = pause;

    BuildFeedbackBoxes(canvas);
    box_builders::BuildPopupBoxes(canvas);
    box_builders::BuildFadeManager(canvas);
    BuildTalkingBox(canvas);
    engine::GameObject::Create("GameStarter", canvas)->AddComponent<GameStarter>()->game = game;
}

}  // namespace app
