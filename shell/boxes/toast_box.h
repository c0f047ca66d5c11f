#pragma once
// A short text over the screen for 2 s. It also tells the user, once, that a stored
// file (the preferences, the credentials) was found damaged and set aside, and whether
// the application went back to the settings saved before or starts fresh.

#include <string>

#include "shell/boxes/hud_box.h"
#include "shell/widgets/font_selector.h"

namespace shell {

class ToastBox : public HUDBox {
  public:
    static constexpr double kShowSeconds = 2.0;

    engine::Ref<FontSelector> txtMessage;

    // Shown when a stored file was found damaged and set aside, and nothing saved
    // before could take its place.
    static constexpr const char* kDamagedFileText = "ID_SavedDataDamaged";
    // Shown when every damaged file was replaced by its last good copy.
    static constexpr const char* kRestoredFileText = "ID_SavedDataRestored";

    static ToastBox* instance();

    void Update() override;

    using HUDBox::Show;
    // Renders the text (a text id when `bLocalise`), shows the box, hides it 2 s later.
    void Show(const std::string& strText, bool bLocalise);
};

}  // namespace shell
