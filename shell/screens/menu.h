#pragma once
// Base of every screen: a panel placed in the scene in advance and hidden at start.
// Setting it up switches its children on and fades it in; 0.5 s later it accepts the
// back key and being left. Leaving fades it out and switches its children off 0.4 s
// later.

#include <string>

#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "shell/screens/fading_panel.h"
#include "shell/screens/menu_type.h"

namespace shell {

class Menu : public FadingPanel {
  public:
    static constexpr double kHideAtStartSeconds = 0.2;
    static constexpr double kFadeSeconds = 0.25;
    static constexpr double kActivateSeconds = 0.5;
    static constexpr double kChildrenOffSeconds = 0.4;

    bool bHideAtStart = true;
    engine::Transform* mainTransform = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::Ref<engine::CanvasGroup> panel;
    bool bDataLoaded = false;

    Menu();

    virtual void Awaked() {}
    virtual void Activate() {}
    virtual void Deactivate() { bActive = false; }
    virtual void SetupMenu();
    virtual void DestroyMenu();
    virtual void Started();
    virtual void OnScriptEnable() {}
    virtual void OnScriptDisable() {}
    virtual void Show();
    virtual void Hide();
    virtual engine::Routine CheckForDataLoaded();
    void onBack() override;
    virtual void CreateNextMenu(MenuType type);
    virtual void CreatePreviousMenu(MenuType type);
    // The in-game screens, through the scene's in-game screen manager: the previous one
    // leaves the active in-game screen first, the next one does not.
    virtual void CreatePreviousMenu(IngameMenuType type);
    virtual void CreateNextMenu(IngameMenuType type);
    virtual void CreateMainMenu();
    virtual void CreateLastMenu();
    virtual engine::Routine LoadMenu();
    virtual void LoadGame(const std::string& levelName);

    void SetActive() { bActive = true; }
    void SetUnActive();
    void onAlphaUpdate(float alpha);
    void onUIValueUpdate(engine::Vector2 position);
    void ShowPopupBox();
    void HidePopupBox();
    engine::Routine RestartLevel();

    void Awake() override;
    void Start() override;
    void OnEnable() override { OnScriptEnable(); }
    void OnDisable() override { OnScriptDisable(); }
    void OnDestroy() override { HidePopupBox(); }

  protected:
    engine::CanvasGroup* PanelGroup() const override { return panel.get(); }
    void ApplyFadeStep(float alpha) override { onAlphaUpdate(alpha); }
};

// The screen of the first scene: keeps the application running in the background at
// 60 frames a second and loads the scene "Menu". Nothing else of a screen runs for it.
class SplashMenu : public Menu {
  public:
    void Awake() override;
    void Start() override;
    void Update() override {}
};

// Screens with the base behaviour only.
class RoomsMenu : public Menu {};
class CreditsMenu : public Menu {
  public:
    void Test() {}
};

}  // namespace shell
