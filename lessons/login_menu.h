#pragma once
// The registration screen: the user picks an age group, a gender and ticks the
// agreement; confirming sends the anonymous registration to the platform server, marks
// the user registered, opens the main menu and sets the analytics user id and
// properties. The registration is never lost: "NeedSync" is set before it goes out and
// only a 200 from the server clears it, so a later start sends it again.

#include <string>

#include "server_core/ov_types.h"
#include "shell/screens/menu.h"
#include "shell/widgets/ui_button.h"
#include "shell/widgets/ui_toggle_button.h"

namespace lessons {

class LoginMenu : public shell::Menu {
  public:
    static constexpr int kMinimumAge = 13;

    engine::Ref<shell::UI_Button> btnRegister;
    engine::Ref<shell::UI_Button> btnSelectAge;
    engine::Ref<shell::UI_Button> btnReadPrivacyPolicy;
    engine::Ref<shell::UI_ToggleButton> toggleMale;
    engine::Ref<shell::UI_ToggleButton> toggleFemale;
    engine::Ref<shell::UI_ToggleButton> toggleAgreement;
    int age = -1;
    // Setting: the project's privacy-policy page.
    std::string strPrivacyPolicyURL;

    LoginMenu();

    void Started() override;
    void SetupMenu() override;

    void onSelectAge();
    void OnAgeGroupSelected(int newAge);
    void onReadPrivacyPolicy();
    void onRegister();
    // The server's answer: a 200 clears "NeedSync" and logs the sign-up event; anything
    // else leaves it set. It runs whether or not the screen is still there.
    static void callBackRegister(const Orvanta::Request& request);

    // The birthday sent for an age: `now` minus `age` whole years, as ISO 8601 UTC with
    // its zone ("2006-12-27T10:30:00Z"); 29 February lands on 28 February in a year
    // without one.
    static std::string BirthdayFor(Orvanta::DateTime now, int age);
};

}  // namespace lessons
