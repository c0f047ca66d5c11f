#pragma once
// The password box: a password field and a submit button.

#include "shell/boxes/hud_box.h"
#include "shell/widgets/ui_button.h"
#include "shell/widgets/ui_wrappers.h"

namespace shell {

class Box_Password : public HUDBox {
  public:
    engine::Ref<UI_InputField> inputPassword;
    engine::Ref<UI_Button> btnSubmit;

    Box_Password();
    static Box_Password* instance();
    void onSubmit() {}
    void Started() override;
    // The password box does not listen to 3D touches.
    void OnScriptEnable() override {}
    void OnScriptDisable() override {}
};

}  // namespace shell
