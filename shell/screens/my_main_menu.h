#pragma once
// The main menu: the hub from which the user opens the five lesson menus, the news, the
// acknowledgements, the intro again or its game alone, the settings, and quits. Reaching
// it marks the intro as done. Its first showing plays a cut-scene that brings its buttons
// in and keeps the screen-opening buttons locked for 7 s. It also reports the host
// plug-in's permission answers and offers the app's settings page after a denial for good.

#include <functional>
#include <vector>

#include "engine/core/per_engine.h"
#include "engine/media/cutscene.h"
#include "engine/ui/tap_gate.h"
#include "server_core/ov_event.h"
#include "server_core/ov_events.h"
#include "shell/screens/menu.h"
#include "shell/widgets/ui_button.h"

namespace shell {

class MyMainMenu : public Menu, public engine::TapGate {
  public:
    static constexpr double kIntroBlockSeconds = 7.0;
    static constexpr double kButtonScaleSeconds = 0.5;
    static constexpr int kQuitCode = 1;
    static constexpr int kSocialLoginCode = 2;
    static constexpr int kAppSettingsCode = 3;

    engine::Ref<engine::CutScene> cutSceneMenu;
    engine::Ref<UI_Button> btnThreats, btnWarningSigns, btnRiskBehaviors, btnImpact, btnReportings,
        btnNews, btnIntroMenu, btnAppreciations, btnIntroGame, btnSettings, btnQuit;
    // The first-showing lock: the screen-opening and settings handlers do nothing.
    bool bShowingIntro = false;
    bool bMessageBoxShowing = false;

    // The screens of the lessons layer, set by the application: the news list is asked
    // to load again before it opens, and the settings box is shown (false when there is
    // none). Without them the news and settings buttons tell the user these are not
    // there yet and the main menu stays.
    static inline engine::PerEngine<std::function<void()>> prepareNewsList;
    static inline engine::PerEngine<std::function<bool()>> showSettingsBox;

    MyMainMenu();

    void Started() override;
    void SetupMenu() override;
    void onBack() override {}
    void OnScriptEnable() override;
    void OnScriptDisable() override;

    void GoToMenu(MenuType type);
    void MakeClickable() { bShowingIntro = false; }
    // The buttons that open a screen or the settings wait out the first-showing lock.
    bool HoldsTaps(const engine::Selectable& control) const override;
    void onThreats() { GoToMenu(MenuType::ThreatsMenu); }
    void onWarningSigns() { GoToMenu(MenuType::WarningSignsMenu); }
    void onRiskBehaviors() { GoToMenu(MenuType::RiskBehaviorsMenu); }
    void onImpact() { GoToMenu(MenuType::ImpactMenu); }
    void onReportings() { GoToMenu(MenuType::ReportingsMenu); }
    void onNews();
    void onIntroMenu() { GoToMenu(MenuType::IntroMenu); }
    void onAppreciations() { GoToMenu(MenuType::AppreciationsMenu); }
    void onIntroGame();
    void onSettings();
    void onQuit();
    void onVideos() { GoToMenu(MenuType::VideosMenu); }
    void onAnalytics() { GoToMenu(MenuType::ThreatsMenu); }
    // Brings one of the six lesson and news buttons in (0 threats ... 5 news); the
    // first-showing cut-scene calls it by name.
    void ShowMenuButton(int index);

    void onMessageBoxOKClicked(int returnedCode);
    void onMessageBoxCancelledClicked(int returnedCode);
    void onUserRegistered(bool) {}
    void onUserAuthorised(bool) {}
    void OnAndroidPermissionCallback(const Orvanta::OV_Events::PermissionResults& results);

  private:
    std::vector<engine::Ref<UI_Button>*> MenuButtons();
    void ScaleIn(UI_Button* button);
    void NotThereYet();
    Orvanta::OV_Event<bool>::Id registeredId_ = 0, authorisedId_ = 0;
    Orvanta::OV_Event<Orvanta::OV_Events::PermissionResults>::Id permissionId_ = 0;
    bool subscribed_ = false;
};

}  // namespace shell
