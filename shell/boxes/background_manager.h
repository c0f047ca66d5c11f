#pragma once
// The background behind the boxes: a box whose fades are the background's fade in and out.

#include "shell/boxes/hud_box.h"

namespace shell {

class BackgroundManager : public HUDBox {
  public:
    static BackgroundManager* instance();
    void FadeIn() { Show(); }
    void FadeOut() { Hide(); }
};

}  // namespace shell
