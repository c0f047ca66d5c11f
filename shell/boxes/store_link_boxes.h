#pragma once
// The download and video-player prompts: boxes whose enter button opens the
// application's store link.

#include "shell/boxes/hud_box.h"

namespace shell {

class Box_Download : public HUDBox {
  public:
    static Box_Download* instance();
    // Opens the store link (Config_Links::GetStoreLink; an empty link opens nothing).
    void onEnter() override;
};

class Box_VideoPlayer : public HUDBox {
  public:
    static Box_VideoPlayer* instance();
    // Opens the store link (Config_Links::GetStoreLink; an empty link opens nothing).
    void onEnter() override;
};

}  // namespace shell
