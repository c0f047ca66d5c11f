#pragma once
// The head-up display of a game scene: its pause button and the counters of an earlier
// game template (scores, coins, gems, a multiplier), and the flash that switches its
// mega-mode sky.

#include "engine/ui/ui_graphic.h"
#include "shell/screens/menu.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

class HUDMenu : public shell::Menu {
  public:
    static constexpr double kFlashSeconds = 0.5;

    engine::Ref<shell::UI_Button> btnPause;
    engine::Ref<engine::Image> megamodeSky;
    engine::Ref<engine::GameObject> Quad_Flash;
    bool bShowGameStats = false;
    bool bShowStatus = false;
    engine::Ref<engine::GameObject> megapointBar;
    float megamodePoint = 1500;
    engine::Ref<shell::FontSelector> txtScores;
    engine::Ref<shell::FontSelector> txtCoins;
    engine::Ref<shell::FontSelector> txtGems;
    engine::Ref<shell::FontSelector> txtMultiplier;

    float MegaPoints = 0;
    float TotalDist = 0;
    float CurDist = 0;
    float TotalScores = 0;
    float TotalCoins = 0;
    float TotalAlienKilled = 0;
    float TotalGems = 0;
    bool bShowMenu = false;

    HUDMenu();

    // The scene's head-up display; null without a log line when there is none.
    static HUDMenu* instance();

    void SetupMenu() override { Menu::SetupMenu(); }
    void Started() override;
    void OnScriptEnable() override { Menu::OnScriptEnable(); }
    void OnScriptDisable() override { Menu::OnScriptDisable(); }
    // Leaves the display for the pause screen.
    void onPause() { CreatePreviousMenu(shell::IngameMenuType::PauseMenu); }
    // While the scene's game runs, the back key is the game's.
    bool LeavesBackKeyToGame() const override;
    void ShowMegaModeBackground();
    void HideMegaModeBackground();

  private:
    engine::Routine FlashSky(engine::Color sky);
};

}  // namespace lessons
