/*
 * Runs a screen from setup to hiding and moves between screens. SetupMenu turns the children on,
 * fades the panel in and opens it to input; DestroyMenu closes input, fades out and turns the
 * children off after a delay. These delayed steps are calls by name, which a new setup has to
 * cancel. Navigation goes through the scene's MainMenuManager, with GlobalVariables::lastMenu as
 * the return target.
 */
#include "shell/menu.h"

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "shell/fade_manager.h"
#include "shell/global_variables.h"
#include "shell/hud_box.h"
#include "shell/main_menu_manager.h"

namespace shell {

// Invoke, CancelInvoke and the back button find these handlers by their text, so a renamed one
// must be changed in all those places.
Menu::Menu() {
    RegisterHandler("SetActive", [this] { SetActive(); });
    RegisterHandler("SetUnActive", [this] { SetUnActive(); });
    RegisterHandler("onBack", [this] { onBack(); });
}

void Menu::Awake() {
    Awaked();
    mainTransform = &gameObject()->transform();
    panel = GetComponent<engine::CanvasGroup>();
    rectTransform = &gameObject()->rectTransform();
    // A list that already has entries is kept; the search through the children only fills an empty
    // one.
    if (itemAnimators.empty()) {
        for (ItemAnimator* animator : gameObject()->GetComponentsInChildren<ItemAnimator>(true))
            itemAnimators.emplace_back(animator);
    }
}

void Menu::Start() {
    if (btnBack)
        btnBack->AddEventListener(gameObject(), "onBack", "onSelectionChanged");
    panel = GetComponent<engine::CanvasGroup>();
    Started();
}

void Menu::Started() {
    rectTransform = &gameObject()->rectTransform();
    if (bHideAtStart)
        Invoke("SetUnActive", kHideAtStartSeconds);
}

// Comparing frame numbers stops a second screen, updated later in the same frame, from acting on a
// press already used.
void Menu::Update() {
    if (!bActive || bDisableBackButton || !engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    // One press acts on one thing: a showing box takes it before the screen under it.
    if (HUDBox::AnyBoxAnswersBack() || HUDBox::BackHandledFrame() == engine::Time::frameCount())
        return;
    // A box this back action shows does not take the same press.
    HUDBox::MarkBackHandled();
    onBack();
}

void Menu::SetChildrenActive(bool active) {
    auto children = gameObject()->children();
    for (const auto& child : children)
        child->SetActive(active);
}

void Menu::SetupMenu() {
    // A screen set up again before its hide came (it is its own return target) stays
    // shown: its pending hide and its items' pending hides are dropped.
    CancelInvoke("SetUnActive");
    for (auto& animator : itemAnimators)
        if (animator)
            animator->StopAllCoroutines();
    // The children are turned on before ShowAnimations, so the items are active when their
    // animations start.
    SetChildrenActive(true);
    Show();
    for (auto& animator : itemAnimators)
        if (animator)
            animator->ShowAnimations();
    SetPanelInput(true);
}

void Menu::Show() {
    FadePanel(0.0f, 1.0f);
    SetPanelInput(true);
    Invoke("SetActive", kActivateSeconds);
}

void Menu::DestroyMenu() {
    // A second call stops here, so it neither restarts the fade nor schedules another hide.
    if (!bActive)
        return;
    bActive = false;
    Hide();
    for (auto& animator : itemAnimators)
        if (animator)
            animator->HideAnimations(0);
    // The children stay on meanwhile, leaving the fade and the item animations something to show.
    Invoke("SetUnActive", kChildrenOffSeconds);
}

void Menu::Hide() {
    // Fetched here if still unset, so that input can be switched off and the fade has a panel to
    // write to.
    if (!panel)
        panel = GetComponent<engine::CanvasGroup>();
    SetPanelInput(false);
    bActive = false;
    FadePanel(1.0f, 0.0f);
}

void Menu::FadePanel(float from, float to) {
    // Without this, a show that overtakes a hide would leave two tweens writing the same alpha.
    fade_.Cancel();
    engine::Ref<Menu> self(this);
    fade_ = engine::Tweens::Value(gameObject(), from, to, kFadeSeconds)
                .OnUpdate([self](const float& value) {
                    if (self)
                        self->onAlphaUpdate(value);
                })
                .SetEase(engine::Ease::Linear);
}

void Menu::SetPanelInput(bool on) {
    if (panel) {
        panel->interactable = on;
        panel->blocksRaycasts = on;
    }
}

// Checks once per frame, and finishes without waiting if the data is already there.
engine::Routine Menu::CheckForDataLoaded() {
    while (!bDataLoaded)
        co_await engine::NextFrame();
}

void Menu::onBack() {
    CreateLastMenu();
    Deactivate();
}

// The old box is destroyed before the new one is created; without a manager in the scene nothing
// changes.
void Menu::CreateNextMenu(MenuType type) {
    if (MainMenuManager* manager = MainMenuManager::instance()) {
        manager->DestroyBox();
        manager->CreateBox(type);
    }
}

void Menu::CreatePreviousMenu(MenuType type) {
    CreateNextMenu(type);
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
    // The second gives the fader time to cover the screen, and passes even when there is no fader.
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
    // The index is read after the wait, so the scene reloaded is the one current at that moment.
    engine.LoadScene(engine.scene().buildIndex());
}

void Menu::SetUnActive() {
    SetChildrenActive(false);
    // Leaves the panel transparent even when no fade ran, as with the hide at start.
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

// Sets only device options; the panel and animator lookups of Menu::Awake are not made here.
void SplashMenu::Awake() {
    engine::Device::SetRunInBackground(true);
    engine::Device::SetTargetFrameRate(60);
}

// Loads the menu scene straight away, without the fader and the wait of LoadMenu.
void SplashMenu::Start() {
    engine::Engine::Current().LoadSceneAsync("Menu");
}

}  // namespace shell
