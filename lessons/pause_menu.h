#pragma once
// The pause screen of a game scene: it pauses the music while it shows; resume (or the
// back key) starts the music and the game clock again and returns to the head-up
// display. It also holds the music slider, the language choices, the disconnect prompt,
// whose OK leaves the game for the lessons' menu scene, and a restart.

#include "shell/screens/menu.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

class PauseMenu : public shell::Menu {
  public:
    static constexpr double kPauseGameSeconds = 0.5;
    static constexpr double kRestartSeconds = 0.3;
    static constexpr int kDisconnectCode = 2;

    engine::Ref<shell::UI_Button> btnResume;
    engine::Ref<shell::UI_Button> btnDisconnect;

    PauseMenu();

    void Started() override;
    void SetupMenu() override;
    void onResume();
    void onSliderMusic(float val);
    void onSliderSFX(float) {}
    void onMyanmar();
    void onEnglish();
    // Asks whether to disconnect (code 2).
    void onDisconnect();
    // OK to the disconnect prompt: the game is left behind the black screen for the
    // menu scene.
    void onMessageBoxOKClicked(int returnedCode);
    void onRestart();
    // Loads the current scene again, which starts the game afresh.
    void RestartMenu();
    // The back key resumes: the display comes back, the player is never left without a
    // screen.
    void onBack() override { onResume(); }
    void PauseGame() {}
};

}  // namespace lessons
