#pragma once
// The builders of the menu scene's screens, one per screen group. Each puts its panels
// under `parent` and fills its fields of the screen manager.

#include "app/application.h"
#include "engine/scene/scene.h"
#include "shell/media/media_player_manager.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/state/localisation.h"

namespace lessons {
class Game003_Threats;
class Game004_SignsAndClues;
class Game007_Reportings;
class Game_Threats;
class Game005_RiskBehaviors;
}  // namespace lessons

namespace app {

void BuildIntroScreens(engine::GameObject* parent, shell::MainMenuManager& manager);
void BuildMainMenuScreen(engine::GameObject* parent, shell::MainMenuManager& manager);
void BuildLessonScreens(engine::GameObject* parent, shell::MainMenuManager& manager);
void BuildRegistrationScreen(engine::GameObject* parent, shell::MainMenuManager& manager,
                             const AppOptions& options);
void BuildNewsScreens(engine::GameObject* parent, shell::MainMenuManager& manager);
// The registration's age box, the settings box, the spawn manager and the news row
// template: put over the screens and under the message, busy and toast boxes.
void BuildLessonBoxes(engine::GameObject* parent, const AppOptions& options);
void BuildOtherScreens(engine::GameObject* parent, shell::MainMenuManager& manager);
// Gives every video screen and exam game the scene's player and movie surface.
void ConnectVideoScreens(engine::GameObject* canvas, shell::MediaPlayerManager& controls);
// The games' feedback boxes (narration, try again, victory, lost).
void BuildFeedbackBoxes(engine::GameObject* parent);
// The talking guide: built after the fader, since it speaks over the black screen of an
// exam's introduction.
void BuildTalkingBox(engine::GameObject* parent);
// The threats exam's panel, inside the threats lesson menu's panel `parent`.
lessons::Game003_Threats* BuildThreatsGame(engine::GameObject* parent);
// The warning-signs and reporting exams' panels, inside their lesson menus' panels.
lessons::Game004_SignsAndClues* BuildSignsGame(engine::GameObject* parent);
lessons::Game007_Reportings* BuildReportingGame(engine::GameObject* parent);

// The earlier threats exam's panel (the mines only, with a health bar).
lessons::Game_Threats* BuildEarlierThreatsGame(engine::GameObject* parent);
// A scene's localisation with the two text tables; build it first, so that every text
// finds its tables when it is created.
shell::Localisation* BuildLocalisation(engine::GameObject* canvas, const AppOptions& options,
                                       const TextTables& tables);
// The in-game scene: its screen manager with the head-up display and the pause screen,
// the earlier threats exam, the speed clamp and the boxes.
void BuildIngameScene(const AppOptions& options, const TextTables& tables);
// The risk-behaviours exam's panel, inside the risk-behaviours lesson menu's panel.
lessons::Game005_RiskBehaviors* BuildRiskBehavioursGame(engine::GameObject* parent);

}  // namespace app
