#pragma once
// A box that shows a literal status line for 2 s and then hides itself.

#include <string>

#include "shell/boxes/hud_box.h"
#include "shell/widgets/font_selector.h"

namespace shell {

// A literal status text for 2 s.
class Box_Status : public HUDBox {
  public:
    static constexpr double kShowSeconds = 2.0;
    engine::Ref<FontSelector> txtStatus;

    static Box_Status* instance();
    using HUDBox::Show;
    void Show(const std::string& strStatus);
    // A literal text would otherwise take the instant show's bool overload.
    void Show(const char* strStatus) { Show(std::string(strStatus)); }
};

}  // namespace shell
