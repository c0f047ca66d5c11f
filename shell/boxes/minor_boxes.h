#pragma once
// The small popup boxes: a status line, the nickname box, the character info, the
// credits, the download and video-player prompts, the password box, the search result
// and the background. Each is a HUDBox with the base behaviour unless noted.

#include <string>

#include "shell/boxes/hud_box.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/ui_toggle_button.h"
#include "shell/widgets/ui_wrappers.h"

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

class Box_Password : public HUDBox {
  public:
    engine::Ref<UI_InputField> inputPassword;
    engine::Ref<UI_Button> btnSubmit;

    Box_Password();
    static Box_Password* instance();
    void onSubmit() {}
    void Started() override;
};

class Box_SearchResult : public HUDBox {
  public:
    static Box_SearchResult* instance();
};

class BackgroundManager : public HUDBox {
  public:
    static BackgroundManager* instance();
    void FadeIn() { Show(); }
    void FadeOut() { Hide(); }
};

}  // namespace shell
