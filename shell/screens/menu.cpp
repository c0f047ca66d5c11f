/*
 * Takes a screen through showing and leaving, and asks the scene's screen managers for the next
 * one. Both directions finish in a delayed call made by name, SetActive or SetUnActive, so the
 * names registered in the constructor must match those given to Invoke. The two share bActive:
 * SetActive turns it true after the fade-in, and DestroyMenu does nothing while it is false.
 */
#include "shell/screens/menu.h"

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "shell/boxes/fade_manager.h"
#include "shell/boxes/hud_box.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/state/global_variables.h"

namespace shell {

Menu::Menu() : FadingPanel(BackKeyRouter::Kind::Screen) {
    RegisterHandler("SetActive", [this] { SetActive(); });
    RegisterHandler("SetUnActive", [this] { SetUnActive(); });
}

void Menu::Awake() {
    Awaked();
    mainTransform = &gameObject()->transform();
    panel = GetComponent<engine::CanvasGroup>();
    rectTransform = &gameObject()->rectTransform();
    // A list filled beforehand is kept; only an empty one is collected from the descendants.
    if (itemAnimators.empty())
        CollectItemAnimators();
}

void Menu::Start() {
    WireButton(btnBack, "onBack");
    panel = GetComponent<engine::CanvasGroup>();
    Started();
}

// An override that does not call this one loses the delayed hide at start.
void Menu::Started() {
    rectTransform = &gameObject()->rectTransform();
    if (bHideAtStart)
        Invoke("SetUnActive", kHideAtStartSeconds);
}

void Menu::SetupMenu() {
    // A screen set up again before its hide came (it is its own return target) stays
    // shown: its pending hide and its items' pending hides are dropped.
    CancelInvoke("SetUnActive");
    StopItemRoutines();
    SetChildrenActive(true);
    Show();
    ShowItems(false);
    SetPanelInput(true);
}

void Menu::Show() {
    FadeOpacity(0.0f, 1.0f, kFadeSeconds, false);
    SetPanelInput(true);
    // The fade ends at 0.25 s and bActive turns true at 0.5 s; a DestroyMenu in between returns
    // without hiding anything.
    Invoke("SetActive", kActivateSeconds);
}

void Menu::DestroyMenu() {
    if (!bActive)
        return;
    bActive = false;
    Hide();
    HideItems(false);
    // The children stay on 0.15 s longer than the 0.25 s fade, so they are switched off only after
    // the opacity has had time to reach 0.
    Invoke("SetUnActive", kChildrenOffSeconds);
}

void Menu::Hide() {
    if (!panel)
        panel = GetComponent<engine::CanvasGroup>();
    // Input goes off before the fade starts, so a screen that is still partly visible takes no
    // more clicks.
    SetPanelInput(false);
    bActive = false;
    FadeOpacity(1.0f, 0.0f, kFadeSeconds, false);
}

engine::Routine Menu::CheckForDataLoaded() {
    while (!bDataLoaded)
        co_await engine::NextFrame();
}

void Menu::onBack() {
    // The order matters: the manager leaves its active screen through DestroyMenu, which needs
    // bActive still true. With Deactivate first, DestroyMenu would return at once and this screen
    // would stay shown.
    CreateLastMenu();
    Deactivate();
}

void Menu::CreateNextMenu(MenuType type) {
    if (MainMenuManager* manager = MainMenuManager::instance()) {
        manager->DestroyBox();
        manager->CreateBox(type);
    }
}

void Menu::CreatePreviousMenu(MenuType type) {
    CreateNextMenu(type);
}

void Menu::CreatePreviousMenu(IngameMenuType type) {
    if (MenuManager* manager = MenuManager::IngameInstance()) {
        manager->DestroyBox();
        manager->CreateBox(type);
    }
}

void Menu::CreateNextMenu(IngameMenuType type) {
    if (MenuManager* manager = MenuManager::IngameInstance())
        manager->CreateBox(type);
}

void Menu::CreateMainMenu() {
    CreateNextMenu(MenuType::MainMenu);
    Deactivate();
}

void Menu::CreateLastMenu() {
    CreateNextMenu(GlobalVariables::lastMenu);
    Deactivate();
}

engine::Routine Menu::LoadMenu() {
    if (FadeManager* fader = FadeManager::instance())
        fader->Show();
    // The wait gives the fader time to cover the screen before the load; it runs even when there
    // is no fader.
    co_await engine::Wait(1.0);
    engine::Engine::Current().LoadSceneAsync("Menu");
}

void Menu::LoadGame(const std::string& levelName) {
    engine::Engine::Current().LoadSceneAsync(levelName);
}

engine::Routine Menu::RestartLevel() {
    if (FadeManager* fader = FadeManager::instance())
        fader->Show();
    co_await engine::Wait(1.0);
    auto& engine = engine::Engine::Current();
    engine.LoadScene(engine.scene().buildIndex());
}

void Menu::SetUnActive() {
    SetChildrenActive(false);
    // The hide at start comes here without a fade, so the opacity has to be set to 0 directly.
    if (panel)
        panel->alpha = 0;
}

void Menu::onAlphaUpdate(float alpha) {
    if (panel)
        panel->alpha = alpha;
}

void Menu::onUIValueUpdate(engine::Vector2 position) {
    if (rectTransform)
        rectTransform->anchoredPosition = position;
}

// A screen holds the popup flag like a box does, so its release never clears the flag
// while a box is still showing.
void Menu::ShowPopupBox() {
    HUDBox::HoldPopupFlag(this);
}

void Menu::HidePopupBox() {
    HUDBox::ReleasePopupFlag(this);
}

void SplashMenu::Awake() {
    engine::Device::SetRunInBackground(true);
    engine::Device::SetTargetFrameRate(engine::Device::kDefaultFrameRate);
}

void SplashMenu::Start() {
    engine::Engine::Current().LoadSceneAsync("Menu");
}

}  // namespace shell
