#pragma once
// Boxes that only show what the scene put in them: the character info, the credits and
// the search result, each with the base box behaviour.

#include "shell/boxes/hud_box.h"
#include "shell/widgets/font_selector.h"

namespace shell {

class CharacterInfoBox : public HUDBox {
  public:
    engine::Ref<FontSelector> txtInfo;
    bool bInviting = false;
    static CharacterInfoBox* instance();
};

class CreditsBox : public HUDBox {
  public:
    static CreditsBox* instance();
};

class Box_SearchResult : public HUDBox {
  public:
    static Box_SearchResult* instance();
};

}  // namespace shell
