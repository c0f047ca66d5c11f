#pragma once
// The manager of an interactive scene (its background music and whether it takes taps)
// and the manager of its prologue.

#include "engine/media/audio.h"
#include "engine/scene/scene.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

// The manager of an interactive scene: its background music and whether it takes taps.
class Interactive_GameManager : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioBackgroundMusic;
    engine::Ref<shell::UI_Button> btnDone;
    bool bCanInteract = false;

    Interactive_GameManager();

    // Called by a cut-scene action of the scene's sequencer: music on, taps taken.
    virtual void StartGame();
    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    void MakeScreenActive() { bCanInteract = true; }
    void MakeScreenInActive() { bCanInteract = false; }
};

class Prologue_GameManager : public Interactive_GameManager {
  public:
    engine::Ref<engine::AudioSource> audioSource;
    int numFound = 0;
    engine::Ref<shell::UI_Button> btnGoToGame;

    Prologue_GameManager();

    static Prologue_GameManager* instance();

    // The go-to-game button stops taking taps and shrinks away.
    void onGoToGame();
};

}  // namespace lessons
