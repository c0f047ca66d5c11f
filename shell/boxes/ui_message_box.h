#pragma once
// The message box: a title, a text and up to two buttons over the current screen. Its
// answer goes by handler name ("onMessageBoxOKClicked", "onMessageBoxCancelledClicked")
// with the caller's code to every component of the listener's object.

#include <string>

#include "engine/scene/game_object.h"
#include "shell/boxes/hud_box.h"
#include "shell/widgets/font_selector.h"

namespace shell {

enum class MessageBoxType { OK = 0, ACCEPT = 1, OK_CANCEL = 2, ACCEPT_CANCEL = 3, NO_BUTTONS = 4 };

class UI_MessageBox : public HUDBox {
  public:
    engine::Ref<FontSelector> txtTitle;
    engine::Ref<FontSelector> txtDescription;
    engine::Ref<engine::GameObject> listener;
    int returnedCode = 0;

    // The scene's message box; logs and yields null when there is none.
    static UI_MessageBox* instance();

    // Shows the box; the title and the text are text ids when `bLocalise`, literal
    // texts otherwise. The cancel (back) button shows for every type but OK.
    UI_MessageBox* Show(engine::GameObject* newListener, const std::string& strTitle,
                        const std::string& strDescription, MessageBoxType type, int code,
                        bool bLocalise);
    using HUDBox::Show;

    // OK / accept: hides the box and answers "onMessageBoxOKClicked".
    void onEnter() override;
    // Cancel or the back key: hides the box and answers "onMessageBoxCancelledClicked".
    void onBack() override;
    // The button titles are set on the buttons in the scene.
    void SetButtonTitles(const std::string&, const std::string&) {}

  private:
    void Answer(const std::string& handler);
};

}  // namespace shell
