/*
 * Registers the five threat videos, starts the sorting exam, and opens or closes the list of
 * further mine types. The videos go through AddVideo, while the mines button has a handler of its
 * own, registered in the constructor and tied to the button in WireButtons.
 */
#include "lessons/menu_threats.h"

#include "lessons/game003_threats.h"
#include "lessons/other_lesson_screens.h"
#include "shell/platform/firebase_manager.h"
#include "shell/state/player_profile.h"

namespace lessons {

using shell::MenuType;
using shell::PlayerProfile;

Menu_Threats::Menu_Threats()
    : LessonMenu(MenuType::ThreatsMenu, PlayerProfile::kThreatsMenuDone,
                 "Setting up Threats menu!") {
    AddVideo("onIntro", "intro", btnIntro, pathIntro);
    AddVideo("onAntiTank", "anti_tank", btnAntiTank, pathAntiTank);
    AddVideo("onAntiPersonal", "anti_personal", btnAntiPersonal01, pathAntiPersonal);
    AddVideo("onUXO", "uxo", btnUXO, pathUXO);
    AddVideo("onIED", "ied", btnIED, pathIED);
    // The name must match the one WireButtons passes to AddEventListener, or the button would not
    // find this handler.
    RegisterHandler("onMines", [this] { onMines(); });
}

void Menu_Threats::WireButtons() {
    LessonMenu::WireButtons();
    if (btnMines)
        btnMines->AddEventListener(gameObject(), "onMines", "onSelectionChanged");
}

void Menu_Threats::StartExam() {
    if (Game003_Threats* game = Game003_Threats::instance())
        game->StartGame();
}

// The game itself is asked on each call, so no mark has to be kept in step here; no game counts as
// not running.
bool Menu_Threats::IsGameRunning() const {
    Game003_Threats* game = Game003_Threats::instance();
    return game && game->IsPlaying();
}

void Menu_Threats::onMines() {
    if (bShowingIntro)
        return;
    // The list gets the new state, so this call comes before the flip. On the first press
    // bMineClicked is false, the list is passed true and the mark becomes true; the second press
    // passes false.
    ToggleMineList(moreMines.get(), !bMineClicked);
    bMineClicked = !bMineClicked;
    if (shell::FirebaseManager* analytics = shell::FirebaseManager::instance())
        analytics->LogScreenEvent(MenuType::ThreatsMenu, "mines");
}

}  // namespace lessons
