/*
 * Zeroes counters and wires the pause button when the display starts, leaves the back key to a
 * Game_Threats that is playing, and switches the mega-mode sky behind a flash.
 */
#include "lessons/hud_menu.h"

#include "engine/scene/scene_singleton.h"
#include "lessons/game_threats.h"
#include "shell/widgets/tween_utility.h"

namespace lessons {

HUDMenu::HUDMenu() {
    RegisterHandler("onPause", [this] { onPause(); });
}

HUDMenu* HUDMenu::instance() {
    return engine::SceneSingleton<HUDMenu>::Get("");
}

void HUDMenu::Started() {
    Menu::Started();
    TotalGems = 0;
    TotalCoins = 0;
    MegaPoints = 0;
    TotalDist = 0;
    CurDist = 0;
    TotalScores = 0;
    if (btnPause)
        btnPause->AddEventListener(gameObject(), "onPause", "onSelectionChanged");
}

bool HUDMenu::LeavesBackKeyToGame() const {
    // Quiet: a scene may hold a display without a game.
    Game_Threats* game = engine::SceneSingleton<Game_Threats>::Get("");
    return game && game->IsPlaying();
}

void HUDMenu::ShowMegaModeBackground() {
    StartCoroutine(FlashSky(engine::Color{1, 0, 0, 1}));
}

void HUDMenu::HideMegaModeBackground() {
    StartCoroutine(FlashSky(engine::Color{1, 0, 0, 0}));
}

// The sky changes only after the 0.5 s given to the flash. Showing and hiding pass the same red
// and differ in alpha, 1 against 0, so hiding leaves the image in place but transparent.
engine::Routine HUDMenu::FlashSky(engine::Color sky) {
    if (Quad_Flash)
        shell::TweenUtility::FadeObjectTo(Quad_Flash.get(), 1, engine::Ease::OutQuart,
                                          static_cast<float>(kFlashSeconds), 0);
    co_await engine::Wait(kFlashSeconds);
    if (megamodeSky)
        megamodeSky->color = sky;
}

}  // namespace lessons
