#pragma once
// The full-screen fader: a black cover that fades in before a scene change or a video
// and fades out again. It covers the screen at start and clears 0.3 s later.

#include "shell/boxes/hud_box.h"

namespace shell {

class FadeManager : public HUDBox {
  public:
    static constexpr double kClearAfterSeconds = 0.3;

    bool bHiding = false;

    FadeManager();
    // The scene's fader; logs and yields null when there is none.
    static FadeManager* instance();

    void FadeIn() { Show(); }
    void FadeOut() { Hide(); }

    using HUDBox::Hide;
    // A show cancels a running hide, so the next FadeOut fades again.
    void Show() override;
    void Show(bool bInstant) override;
    // Does nothing while a hide is running.
    void Hide() override;
    void onShowed() override {}
    // The fader stays switched on (transparent, not blocking) after its fade-out; it is
    // no longer showing, so it lets go of the popup flag.
    void onHided() override;
    void Started() override;
};

}  // namespace shell
