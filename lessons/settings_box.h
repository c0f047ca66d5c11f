#pragma once
// The settings box over the main menu: the device id, a reset of progress and
// registration after a confirmation, the privacy-policy page, the project's page on the
// social network, and the interface language.

#include <string>

#include "engine/ui/ui_graphic.h"
#include "shell/boxes/hud_box.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/ui_button.h"
#include "shell/widgets/ui_toggle_button.h"

namespace lessons {

class SettingsBox : public shell::HUDBox {
  public:
    static constexpr int kResetCode = 2;
    // The toast that acknowledges a confirmed reset.
    static constexpr const char* kResetDoneText = "ID_ResetDone";

    engine::Ref<shell::UI_Button> btnReset;
    engine::Ref<shell::UI_Button> btnPrivacyPolicy;
    engine::Ref<shell::UI_Button> btnLikeOnFacebook;
    engine::Ref<shell::UI_ToggleButton> btnMyanmar;
    engine::Ref<shell::UI_ToggleButton> btnEnglish;
    engine::Ref<shell::FontSelector> txtDeviceID;
    // Settings: the privacy-policy page and the project's page id on the social network.
    std::string strPrivacyPolicyURL;
    std::string strFacebookPageID;

    SettingsBox();

    static SettingsBox* instance();

    void Started() override;
    using HUDBox::Show;
    // Shows the box with the device id and the language toggles set to the language.
    void Show() override;
    // Hides the box and opens the main menu (which left itself when it opened the box).
    void onBack() override;

    // Asks to confirm the reset (code 2), then closes the box.
    void onReset();
    void onMessageBoxOKClicked(int returnedCode);
    void onPrivacyPolicy();
    void onLikeOnFacebook();
    void onMyanmar();
    void onEnglish();

    // Clears the intro, lesson and registration flags; the registration text and the
    // language stay.
    static void ResetProgress();
};

}  // namespace lessons
