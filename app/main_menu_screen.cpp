// The main menu: six lesson and news buttons that its first-showing cut-scene brings in,
// and a row below for the intro, the acknowledgements, the intro game, the settings and
// quitting. The back key does nothing on it.
#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/media/cutscene.h"
#include "shell/screens/my_main_menu.h"

namespace app {

using namespace shell;

void BuildMainMenuScreen(engine::GameObject* parent, MainMenuManager& manager) {
    auto* mainMenu = Screen<MyMainMenu>("MainMenu", parent, "ID_MainMenuTitle", false);
    mainMenu->bDisableBackButton = true;
    engine::GameObject* panel = mainMenu->gameObject();

    // The lesson and news buttons start folded away: the cut-scene (first showing) or
    // the opening's scale-in (later showings) brings them in.
    const struct {
        engine::Ref<UI_Button>& button;
        const char* name;
        const char* textId;
        engine::Rect rect;
    } lessons[] = {
        {mainMenu->btnThreats, "ThreatsButton", "ID_MenuThreats", {160, 640, 500, 140}},
        {mainMenu->btnWarningSigns,
         "WarningSignsButton",
         "ID_MenuWarningSigns",
         {710, 640, 500, 140}},
        {mainMenu->btnRiskBehaviors,
         "RiskBehaviorsButton",
         "ID_MenuRiskBehaviours",
         {1260, 640, 500, 140}},
        {mainMenu->btnImpact, "ImpactButton", "ID_MenuImpacts", {160, 440, 500, 140}},
        {mainMenu->btnReportings, "ReportingsButton", "ID_MenuReporting", {710, 440, 500, 140}},
        {mainMenu->btnNews, "NewsButton", "ID_MenuNews", {1260, 440, 500, 140}},
    };
    for (const auto& [button, name, textId, rect] : lessons) {
        button = Button(name, panel, rect, textId);
        button->transform().localScale = {0, 0, 0};
    }
    const struct {
        engine::Ref<UI_Button>& button;
        const char* name;
        const char* textId;
    } others[] = {
        {mainMenu->btnIntroMenu, "IntroButton", "ID_MenuIntro"},
        {mainMenu->btnAppreciations, "AppreciationsButton", "ID_MenuAcknowledgements"},
        {mainMenu->btnIntroGame, "IntroGameButton", "ID_MenuIntroGame"},
        {mainMenu->btnSettings, "SettingsButton", "ID_MenuSettings"},
        {mainMenu->btnQuit, "QuitButton", "ID_MenuQuit"},
    };
    float x = 60;
    for (const auto& [button, name, textId] : others) {
        button = Button(name, panel, {x, 160, 340, 120}, textId);
        x += 365;
    }

    auto* cutscene = panel->AddComponent<engine::CutScene>();
    cutscene->cutsceneName = "MainMenuIntro";
    mainMenu->cutSceneMenu = cutscene;
    manager.objMainMenu = mainMenu;
}

}  // namespace app
