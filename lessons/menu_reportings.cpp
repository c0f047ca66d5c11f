/*
 * Registers the five videos of the reporting lesson with LessonMenu and starts the exam game over
 * this screen.
 */
#include "lessons/menu_reportings.h"

#include "lessons/game007_reportings.h"
#include "shell/state/player_profile.h"

namespace lessons {

using shell::MenuType;
using shell::PlayerProfile;

Menu_Reportings::Menu_Reportings()
    : LessonMenu(MenuType::ReportingsMenu, PlayerProfile::kReportingsMenuDone, "") {
    AddVideo("onIntro", "intro", btnIntro, pathIntro);
    AddVideo("onBehaviorsWhileTravelling", "behaviours_while_travelling",
             btnBehaviorsWhileTravelling, pathBehaviorsWhileTravelling);
    AddVideo("onHowToReport", "how_to_report", btnHowToReport, pathHowToReport);
    AddVideo("onSafeBehavior", "safe_behaviour", btnSafeBehavior, pathSafeBehavior);
    AddVideo("onHowToProtectYourself", "how_to_protect_yourself", btnHowToProtectYourself,
             pathHowToProtectYourself);
}

// The mark is set before the game starts, because the stop handler in Menu_Video returns early on
// it: a video that stops during the exam then opens no other screen from there.
void Menu_Reportings::StartExam() {
    bInGame = true;
    if (Game007_Reportings* game = Game007_Reportings::instance())
        game->StartGame();
}

}  // namespace lessons
