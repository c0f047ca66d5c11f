#pragma once
// The nickname box: a nickname field and the two interface languages; its enter button
// logs the entered nickname and hides it.

#include "shell/boxes/hud_box.h"
#include "shell/widgets/ui_toggle_button.h"
#include "shell/widgets/ui_wrappers.h"

namespace shell {

// A nickname field and the two interface languages.
class Box_Nickname : public HUDBox {
  public:
    engine::Ref<UI_InputField> inputFieldNickname;
    engine::Ref<UI_ToggleButton> btnMyanmar;
    engine::Ref<UI_ToggleButton> btnEnglish;

    Box_Nickname();
    static Box_Nickname* instance();

    using HUDBox::Show;
    // Shows the box with the stored language's toggle on.
    void Show() override;
    void onMyanmar();
    void onEnglish();
    // Logs the entered nickname in the text of "ID_Nickname_Entered" and hides.
    void onEnter() override;
    void Started() override;
};

}  // namespace shell
