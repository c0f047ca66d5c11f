#pragma once
// The busy indicator: a box with a spinning sprite animation, a title and a status
// text. It closes itself 5 s after it was shown, whatever happens meanwhile.

#include <string>

#include "shell/boxes/hud_box.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/sprite_animator.h"

namespace shell {

// A box with a spinner (the frames of `frames` on `imageIcon`, on real time unless
// `ignoreTimeScale` is cleared) and a title.
class UI_BusyIndicator : public HUDBox, public FlipBook {
  public:
    engine::Ref<FontSelector> txtTitle;
    float elapsedTime = 0;

    static int RepeatIndex(int val, int max) { return shell::RepeatIndex(val, max); }

    // Renders a literal title.
    void Initialise(const std::string& strTitle);
    using HUDBox::Show;
    void Show() override;
    void Update() override;
};

class BusyIndicatorBox : public UI_BusyIndicator {
  public:
    static constexpr double kSelfHideSeconds = 5.0;

    engine::Ref<FontSelector> txtStatus;

    static BusyIndicatorBox* instance();

    using UI_BusyIndicator::Hide;
    using UI_BusyIndicator::Show;
    void Show() override;
    // Shows the box with a status text (a text id when `bLocalise`).
    void Show(const std::string& idStatus, bool bLocalise);
    // Hides the box after `delay` seconds of game time.
    void Hide(float delay);
    // Hides the box and raises "BusyindicatorHide" with true.
    void onBack() override;

  private:
    engine::Routine HideAfter(float delay);
};

}  // namespace shell
