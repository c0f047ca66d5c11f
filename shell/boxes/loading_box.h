#pragma once
// A box shown while a scene loads: a random tip and the load's progress in percent. It
// clears the fader once the load is past 80 %.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "shell/boxes/hud_box.h"
#include "shell/widgets/font_selector.h"

namespace shell {

class LoadingBox : public HUDBox {
  public:
    static constexpr double kStartDelaySeconds = 2.0;
    static constexpr double kHideDelaySeconds = 1.0;
    static constexpr float kFadeOutProgress = 0.8f;

    engine::Ref<FontSelector> txtTip;
    engine::Ref<FontSelector> txtProgress;
    // The scene to load.
    std::string sceneName = "Menu";

    static LoadingBox* instance();

    void StartLoadLevelAsync();
    // The box's children stay as they are after its hide (transparent, taking no
    // input); it lets go of the popup flag, so the boxes after it answer the back key.
    void DeactivatePopupBox() override { ReleasePopupFlag(this); }

    void Started() override;
    void Update() override;

  private:
    engine::Routine LoadLevel();
    std::shared_ptr<engine::AsyncLoad> load_;
    bool bFadedOut_ = false;
};

}  // namespace shell
