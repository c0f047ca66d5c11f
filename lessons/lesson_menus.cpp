/*
 * Declares which videos, exam and extra buttons belong to each lesson menu, while LessonMenu does
 * the playing, blocking and logging. Constructors register every video under a handler name, and
 * WireButtons later ties the buttons to those names, so the strings must match exactly. StartExam
 * looks up the menu's game at the moment of the start and does nothing with it when there is no
 * instance. The menus differ mainly in how they know a game is running: the threats menu asks the
 * game itself, while warning signs, risk behaviours and reporting set bInGame.
 */
#include "lessons/lesson_menus.h"

#include "engine/platform/device.h"
#include "lessons/game003_threats.h"
#include "lessons/game004_signs_and_clues.h"
#include "lessons/game005_risk_behaviors.h"
#include "lessons/game007_reportings.h"
#include "lessons/other_lesson_screens.h"
#include "shell/platform/firebase_manager.h"
#include "shell/state/player_profile.h"

namespace lessons {

using shell::MenuType;
using shell::PlayerProfile;

// AddVideo takes the button and path members by reference and LessonVideo holds pointers to them,
// so the menu must outlive its list. For example, btnAntiTank leads through "onAntiTank" to
// pathAntiTank and is logged with the id "anti_tank".
Menu_Threats::Menu_Threats()
    : LessonMenu(MenuType::ThreatsMenu, PlayerProfile::kThreatsMenuDone,
                 "Setting up Threats menu!") {
    AddVideo("onIntro", "intro", btnIntro, pathIntro);
    AddVideo("onAntiTank", "anti_tank", btnAntiTank, pathAntiTank);
    AddVideo("onAntiPersonal", "anti_personal", btnAntiPersonal01, pathAntiPersonal);
    AddVideo("onUXO", "uxo", btnUXO, pathUXO);
    AddVideo("onIED", "ied", btnIED, pathIED);
    // The mines button plays no video, so its handler is registered by hand and WireButtons has to
    // wire it separately.
    RegisterHandler("onMines", [this] { onMines(); });
}

// Reached through OnOpening at each opening, because this menu's Started goes straight to
// Menu_Video::Started.
void Menu_Threats::WireButtons() {
    LessonMenu::WireButtons();
    if (btnMines)
        btnMines->AddEventListener(gameObject(), "onMines", "onSelectionChanged");
}

// Sets no in-game mark: IsGameRunning reads the state from the game.
void Menu_Threats::StartExam() {
    if (Game003_Threats* game = Game003_Threats::instance())
        game->StartGame();
}

// Without a game instance the answer is false, and the menu keeps the back key.
bool Menu_Threats::IsGameRunning() const {
    Game003_Threats* game = Game003_Threats::instance();
    return game && game->IsPlaying();
}

// Opens or closes the list of further mine types, but not during the opening block.
void Menu_Threats::onMines() {
    if (bShowingIntro)
        return;
    // The list gets the new state before the flag flips: from closed (false) it is toggled to
    // true, then bMineClicked becomes true.
    ToggleMineList(moreMines.get(), !bMineClicked);
    bMineClicked = !bMineClicked;
    // Logged on closing as well as on opening, so two taps give two events.
    if (shell::FirebaseManager* analytics = shell::FirebaseManager::instance())
        analytics->LogScreenEvent(MenuType::ThreatsMenu, "mines");
}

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

// The image is optional in the scene. It goes off at opening and on before a video or the back
// action.
void Menu_WarningSigns::SetImageTop(bool on) {
    if (objVideoImageTop)
        objVideoImageTop->SetActive(on);
}

// During the exam a stop must not reopen the last menu over the game, hence the bInGame test.
void Menu_WarningSigns::OnPlayerStopped() {
    if (bActive && !bInGame)
        OpenLastMenu();
}

// Marks both this menu and the main video screen as in game; OnGameEnded clears the two together.
void Menu_WarningSigns::StartExam() {
    Game004_SignsAndClues* game = Game004_SignsAndClues::instance();
    if (game)
        game->StartGame();
    if (Menu_VideoMain* main = Menu_VideoMain::instance())
        main->bInGame = true;
    // Added at every exam start, as the menu has always done: the end then calls it
    // once per start, and each call leaves both marks clear.
    if (game)
        game->IsGameEnded.AddListener([this](bool val) { OnGameEnded(val); }, this);
    bInGame = true;
}

// The value passed is ignored, so every outcome clears the marks alike. From then on a stop of the
// player opens the last menu again.
void Menu_WarningSigns::OnGameEnded(bool) {
    bInGame = false;
    if (Menu_VideoMain* main = Menu_VideoMain::instance())
        main->bInGame = false;
}

Menu_RisksBehaviors::Menu_RisksBehaviors()
    : LessonMenu(MenuType::RiskBehaviorsMenu, PlayerProfile::kRiskBehavioursMenuDone,
                 "Setting up Risk Behaviours menu!") {
    AddVideo("onIntro", "intro", btnIntro, pathIntro);
    AddVideo("onSharingKnowledge", "sharing_knowledge", btnSharingKnowledge, pathSharingKnowledge);
    AddVideo("onSafeBehaviorsSuspectedItems", "safe_behaviour_suspected_items",
             btnSafeBehaviorsSuspectedItems, pathSafeBehaviorsSuspectedItems);
    AddVideo("onSafeBehaviorsUXO", "safe_behaviour_uxo", btnSafeBehaviorsUXO, pathSafeBehaviorsUXO);
}

// The mark is set before StartGame, so anything the game does while starting already finds this
// menu in game.
void Menu_RisksBehaviors::StartExam() {
    bInGame = true;
    if (Game005_RiskBehaviors* game = Game005_RiskBehaviors::instance())
        game->StartGame();
}

Menu_Impacts::Menu_Impacts()
    : LessonMenu(MenuType::ImpactMenu, PlayerProfile::kImpactsMenuDone, "Setting up Impact menu!") {
    AddVideo("onIntro", "intro", btnIntro, pathIntro);
    AddVideo("onPhysicalImpact", "physical_impact", btnPhysicalImpact, pathPhysicalImpact);
    AddVideo("onPsychologicalImpact", "psychological_impact", btnPsychologicalImpact,
             pathPsychologicalImpact);
    AddVideo("onSocialAndCulturalImpact", "social_cultural_impact", btnSocialAndCulturalImpact,
             pathSocialAndCulturalImpact);
    AddVideo("onSocietalImpact", "societal_impact", btnSocietalImpact, pathSocietalImpact);
    AddVideo("onEconomicImpact", "economic_impact", btnEconomicImpact, pathEconomicImpact);
    // The victim videos are web pages without a player path, so they stay out of the video list
    // and need their own handlers.
    RegisterHandler("onVictimVideo01", [this] { onVictimVideo01(); });
    RegisterHandler("onVictimVideo02", [this] { onVictimVideo02(); });
}

// The base wires only the listed videos and the exam button; the two victim buttons are added here
// when present.
void Menu_Impacts::WireButtons() {
    LessonMenu::WireButtons();
    if (btnVictimVideo01)
        btnVictimVideo01->AddEventListener(gameObject(), "onVictimVideo01", "onSelectionChanged");
    if (btnVictimVideo02)
        btnVictimVideo02->AddEventListener(gameObject(), "onVictimVideo02", "onSelectionChanged");
}

// An external page, not a lesson video: it opens also while the block holds.
void Menu_Impacts::OpenVictimVideo(const std::string& url, const std::string& id) {
    // An empty address opens nothing, but the tap is still logged below.
    if (!url.empty())
        engine::Device::OpenURL(url);
    if (shell::FirebaseManager* analytics = shell::FirebaseManager::instance())
        analytics->LogScreenEvent(VideoEvent(), id);
}

// The empty setup text means nothing is logged when this menu opens.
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

// As in the risk-behaviours menu, bInGame is set first and does not depend on a game instance
// being found.
void Menu_Reportings::StartExam() {
    bInGame = true;
    if (Game007_Reportings* game = Game007_Reportings::instance())
        game->StartGame();
}

}  // namespace lessons
