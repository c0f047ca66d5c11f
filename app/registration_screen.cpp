// The registration screen: the age group, the gender pair, the agreement with a link to
// the privacy policy, and the register button. The back key does nothing here: the
// registration is the way on.
#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/ui/ui_toggle.h"
#include "lessons/login_menu.h"

namespace app {

using namespace shell;

void BuildRegistrationScreen(engine::GameObject* parent, MainMenuManager& manager,
                             const AppOptions& options) {
    auto* login = Screen<lessons::LoginMenu>("LoginMenu", parent, "ID_RegistrationTitle", false);
    login->bDisableBackButton = true;
    login->strPrivacyPolicyURL = options.privacyPolicyUrl;
    engine::GameObject* panel = login->gameObject();

    Text("AgeLabel", panel, {160, 730, 600, 100}, "ID_YourAge", 44);
    login->btnSelectAge = Button("SelectAgeButton", panel, {780, 730, 700, 100}, "ID_SelectAge");

    Text("GenderLabel", panel, {160, 580, 600, 100}, "ID_YourGender", 44);
    engine::GameObject* genders = Placed("Genders", panel, {780, 580, 980, 100});
    auto* pair = genders->AddComponent<engine::ToggleGroup>();
    login->toggleMale = Toggle("MaleToggle", genders, {0, 0, 460, 100}, "ID_Male", pair);
    login->toggleFemale = Toggle("FemaleToggle", genders, {520, 0, 460, 100}, "ID_Female", pair);

    login->toggleAgreement =
        Toggle("AgreementToggle", panel, {160, 420, 1000, 100}, "ID_AcceptAgreement");
    login->btnReadPrivacyPolicy =
        Button("PrivacyPolicyButton", panel, {1200, 420, 560, 100}, "ID_ReadPrivacyPolicy");

    login->btnRegister = Button("RegisterButton", panel, {660, 200, 600, 130}, "ID_Register");
    manager.objLoginMenu = login;
}

}  // namespace app
