#pragma once
// A short text over the screen for 2 s.

#include <string>

#include "shell/font_selector.h"
#include "shell/hud_box.h"

namespace shell {

class ToastBox : public HUDBox {
  public:
    static constexpr double kShowSeconds = 2.0;

    engine::Ref<FontSelector> txtMessage;

    static ToastBox* instance();

    using HUDBox::Show;
    // Renders the text (a text id when `bLocalise`), shows the box, hides it 2 s later.
    void Show(const std::string& strText, bool bLocalise);
};

}  // namespace shell
