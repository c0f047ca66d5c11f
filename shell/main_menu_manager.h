#pragma once
// The screen manager of the menu scene: it fits the resolution to the display, keeps the
// screen awake, binds the host plug-in and, 0.5 s after start, opens the first screen:
// the intro until it is done, then the default screen for a signed-in user, else the
// registration until the user has registered, else the default screen after sending a
// failed registration again.

#include <functional>
#include <string>

#include "engine/per_engine.h"

#include "shell/menu_manager.h"

namespace shell {

// What the start-up reads of a finished registration request.
struct RegistrationReply {
    long responseCode = 0;
    std::string error;
    std::string text;
};

class MainMenuManager : public MenuManager {
  public:
    static constexpr int kMaxUnscaledWidth = 1300;
    static constexpr float kScaledResolution = 0.7f;
    static constexpr double kFirstScreenSeconds = 0.5;
    static constexpr const char* kApplicationId = "tavik_lessons";
    static constexpr const char* kApplicationTitle = "Tavik Lessons";

    engine::Ref<Menu> objIntroMenu;
    engine::Ref<Menu> objMainMenu;
    engine::Ref<Menu> objThreatsMenu;
    engine::Ref<Menu> objWarningSignsMenu;
    engine::Ref<Menu> objRiskBehaviorsMenu;
    engine::Ref<Menu> objImpactMenu;
    engine::Ref<Menu> objReportingsMenu;
    engine::Ref<Menu> objVideoMenu;
    engine::Ref<Menu> objAppreciationMenu;
    engine::Ref<Menu> objAnalyticsMenu;
    engine::Ref<Menu> objLoginMenu;
    engine::Ref<Menu> objNewsMenu;
    engine::Ref<Menu> objNewsDetailsMenu;
    float resolutionScale = 1;
    int origScreenWidth = 0;
    int origScreenHeight = 0;

    // The registration service, set by the application: starts a registration request
    // (not awaited) that later calls back once with the finished request; false when
    // no registration service is available. Set while the engine runs; each engine
    // starts without one.
    using RegisterCall = std::function<bool(const std::string& gender, const std::string& birthday,
                                            int age, const std::string& language,
                                            std::function<void(const RegistrationReply&)>)>;
    static inline engine::PerEngine<RegisterCall> registerParticipant;

    MainMenuManager();

    // The scene's manager; the miss text names MenuManager.
    static MainMenuManager* instance();

    Menu* GetActiveObject(MenuType type) override;
    void Started() override;
    void OnScriptEnable() override {}
    void onScriptDisable() override {}
    void ActivateBox() override;

    // The first-screen rule; opens the screen and makes it the return target.
    void CreateMenu();
    MenuType ChooseFirstScreen();
    void callBackRegister(const RegistrationReply& request);

    void Awake() override;

  private:
    void SendRegistrationAgain();
};

}  // namespace shell
