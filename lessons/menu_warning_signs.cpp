/*
 * Registers the five videos of the warning-signs lesson, starts its exam and clears the in-game
 * marks when the exam ends. The mark is kept both here and on Menu_VideoMain, because each of them
 * has a stop handler that would otherwise open lastMenu during the exam.
 */
#include "lessons/menu_warning_signs.h"

#include "lessons/game004_signs_and_clues.h"
#include "shell/state/player_profile.h"

namespace lessons {

using shell::MenuType;
using shell::PlayerProfile;

Menu_WarningSigns::Menu_WarningSigns()
    : LessonMenu(MenuType::WarningSignsMenu, PlayerProfile::kWarningSignsMenuDone,
                 "Setting up Warning Signs menu!") {
    AddVideo("onIntro", "intro", btnIntro, pathIntro);
    AddVideo("onGoingThrough", "going_through_signs", btnGoingThroughSign, pathGoingThroughSign);
    AddVideo("onInternationalWarningSigns", "international_signs", btnInternationalWarningSigns,
             pathInternationalWarningSigns);
    AddVideo("onLocalWarningSigns", "local_signs", btnLocalWarningSigns, pathLocalWarningSigns);
    AddVideo("onWarningClues", "warning_clues", btnWarningClues, pathWarningClue);
}

void Menu_WarningSigns::SetImageTop(bool on) {
    if (objVideoImageTop)
        objVideoImageTop->SetActive(on);
}

// This opens the remembered menu without starting the hide routine, unlike the base handler.
void Menu_WarningSigns::OnPlayerStopped() {
    if (bActive && !bInGame)
        OpenLastMenu();
}

void Menu_WarningSigns::StartExam() {
    Game004_SignsAndClues* game = Game004_SignsAndClues::instance();
    if (game)
        game->StartGame();
    // Menu_VideoMain tests its own bInGame, not this screen's, so it has to be told separately.
    if (Menu_VideoMain* main = Menu_VideoMain::instance())
        main->bInGame = true;
    // Added at every exam start, as the menu has always done: the end then calls it
    // once per start, and each call leaves both marks clear.
    if (game)
        game->IsGameEnded.AddListener([this](bool val) { OnGameEnded(val); }, this);
    bInGame = true;
}

// Both marks are cleared together; one left set would make that screen go on ignoring stops after
// the exam. The argument is not used, so either value has the same effect.
void Menu_WarningSigns::OnGameEnded(bool) {
    bInGame = false;
    if (Menu_VideoMain* main = Menu_VideoMain::instance())
        main->bInGame = false;
}

}  // namespace lessons
