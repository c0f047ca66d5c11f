/*
 * Registers the four videos of the risk-behaviours lesson with LessonMenu and starts its exam game
 * over this screen.
 */
#include "lessons/menu_risks_behaviors.h"

#include "lessons/game005_risk_behaviors.h"
#include "shell/state/player_profile.h"

namespace lessons {

using shell::MenuType;
using shell::PlayerProfile;

Menu_RisksBehaviors::Menu_RisksBehaviors()
    : LessonMenu(MenuType::RiskBehaviorsMenu, PlayerProfile::kRiskBehavioursMenuDone,
                 "Setting up Risk Behaviours menu!") {
    AddVideo("onIntro", "intro", btnIntro, pathIntro);
    AddVideo("onSharingKnowledge", "sharing_knowledge", btnSharingKnowledge, pathSharingKnowledge);
    AddVideo("onSafeBehaviorsSuspectedItems", "safe_behaviour_suspected_items",
             btnSafeBehaviorsSuspectedItems, pathSafeBehaviorsSuspectedItems);
    AddVideo("onSafeBehaviorsUXO", "safe_behaviour_uxo", btnSafeBehaviorsUXO, pathSafeBehaviorsUXO);
}

// The order matters: code that runs inside StartGame already finds the screen marked as in game.
// With no game in the scene, only the mark changes.
void Menu_RisksBehaviors::StartExam() {
    bInGame = true;
    if (Game005_RiskBehaviors* game = Game005_RiskBehaviors::instance())
        game->StartGame();
}

}  // namespace lessons
