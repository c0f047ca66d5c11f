#include "shell/screens/main_menu_manager.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/json_input.h"
#include "engine/scene/scene_singleton.h"
#include "engine/util/ascii.h"
#include "server_core/ov_config.h"
#include "server_core/ov_native_wrapper.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_participant.h"
#include "server_services/ov_user.h"
#include "shell/state/global_variables.h"
#include "shell/state/player_profile.h"

namespace shell {

MainMenuManager::MainMenuManager() {
    RegisterHandler("CreateMenu", [this] { CreateMenu(); });
}

MainMenuManager* MainMenuManager::instance() {
    return engine::SceneSingleton<MainMenuManager>::Get("MenuManager");
}

void MainMenuManager::Awake() {
    const engine::Resolution display = engine::Device::CurrentResolution();
    origScreenWidth = display.width;
    origScreenHeight = display.height;
    if (origScreenWidth < kMaxUnscaledWidth + 1) {
        engine::Device::SetQualityLevel(1, true);
    } else {
        resolutionScale = kScaledResolution;
        engine::Device::SetResolution(static_cast<int>(origScreenWidth * kScaledResolution),
                                      static_cast<int>(origScreenHeight * kScaledResolution), true);
    }
}

void MainMenuManager::Started() {
    engine::Device::SetSleepTimeout(engine::Device::kNeverSleep);
    DeactivateBoxes();
    Initialise();
    Orvanta::OV_NativeWrapper::Initialise(kApplicationId, kApplicationTitle);
    Invoke("CreateMenu", kFirstScreenSeconds);
}

Menu* MainMenuManager::GetActiveObject(MenuType type) {
    switch (type) {
        case MenuType::IntroMenu:
            return objIntroMenu.get();
        case MenuType::MainMenu:
            return objMainMenu.get();
        case MenuType::ThreatsMenu:
            return objThreatsMenu.get();
        case MenuType::WarningSignsMenu:
            return objWarningSignsMenu.get();
        case MenuType::RiskBehaviorsMenu:
            return objRiskBehaviorsMenu.get();
        case MenuType::ImpactMenu:
            return objImpactMenu.get();
        case MenuType::ReportingsMenu:
            return objReportingsMenu.get();
        case MenuType::VideosMenu:
            return objVideoMenu.get();
        case MenuType::AppreciationsMenu:
            return objAppreciationMenu.get();
        case MenuType::AnalyticsMenu:
            return objAnalyticsMenu.get();
        case MenuType::LoginMenu:
            return objLoginMenu.get();
        case MenuType::NewsMenu:
            return objNewsMenu.get();
        case MenuType::NewsDetailsMenu:
            return objNewsDetailsMenu.get();
        default:
            return nullptr;
    }
}

void MainMenuManager::ActivateBox() {
    activeObject = GetActiveObject(curMenuType);
    if (activeObject) {
        activeObject->SetupMenu();
    } else if (!Orvanta::OV_Config::bReleaseVersion) {
        engine::Log::Warning(ToString(curMenuType) + " menu type doesn't exist");
    }
}

namespace {

// A flag as the start-up reads it. One whose stored value cannot be read (a damaged
// value, which reads false) must not hold back a stored registration: only the
// registration screen leads to a stored body, so with one stored the user counts as
// registered; and nothing can tell that a 200 confirmed it, so it counts as not
// confirmed and goes out again (a second copy on the server is better than none). The
// flag is then stored as set, so that every later reader agrees. A readable flag, and an
// absent one, read as they are.
bool ReadForTheRegistration(engine::PreferenceKey<bool> flag, std::string_view takenAs) {
    if (flag.Get())
        return true;
    if (!flag.IsUnreadable() || PlayerProfile::RegistrationData().empty())
        return false;
    engine::Log::Warning("\"" + std::string(flag.name) +
                         "\" is unreadable and a registration is stored: taken as " +
                         std::string(takenAs));
    flag.Set(true);
    return true;
}

bool UserRegistered() {
    return ReadForTheRegistration({PlayerProfile::kUserRegistered}, "registered");
}

bool NeedSync() {
    return ReadForTheRegistration({PlayerProfile::kNeedSync}, "not confirmed");
}

}  // namespace

MenuType MainMenuManager::ChooseFirstScreen() {
    // A registration is never lost: until a 200 confirms it, every start sends it again,
    // whichever screen opens.
    if (UserRegistered() && NeedSync())
        SendRegistrationAgain();
    if (!PlayerProfile::IntroDone())
        return MenuType::IntroMenu;
    if (Orvanta::OV_User::LoggedIn())
        return curMenuType;
    if (!UserRegistered())
        return MenuType::LoginMenu;
    return curMenuType;
}

void MainMenuManager::CreateMenu() {
    const MenuType first = ChooseFirstScreen();
    CreateBox(first);
    GlobalVariables::lastMenu = first;
}

void MainMenuManager::SendRegistrationAgain() {
    const std::string stored = PlayerProfile::RegistrationData();
    const auto data = engine::ParseJson(stored, "the stored registration");
    if (data.is_discarded() || !data.is_object()) {
        engine::Log::Warning("The stored registration is not readable; nothing is sent again");
        return;
    }
    using Orvanta::OV_Utility;
    const std::string gender = OV_Utility::ParseString(data, "gender", false);
    const std::string birthday = OV_Utility::ParseString(data, "birthday", false);
    const int age = OV_Utility::ParseInt(data, "age");
    const std::string language = engine::AsciiLower(PlayerProfile::Language());
    engine::Ref<MainMenuManager> self(this);
    auto callback = [self](const Orvanta::Request& reply) {
        // The first screen may have been left, or the scene unloaded, since.
        if (self) {
            self->callBackRegister(reply);
        } else {
            PlayerProfile::NeedSync(!Orvanta::OV_Participant::Confirms(reply));
        }
    };
    // A failure of the send is ignored like an unreadable stored text: the first screen
    // opens and "NeedSync" stays set for the next start. The task is not awaited; one
    // that ends with an exception leaves "NeedSync" as it is.
    try {
        (void)Orvanta::OV_Participant::Register(gender, birthday, age, language, callback);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("The registration was not sent again: ") + error.what());
    }
}

void MainMenuManager::callBackRegister(const Orvanta::Request& request) {
    const std::string why = Orvanta::OV_Participant::WhyNotConfirmed(request);
    if (why.empty()) {
        PlayerProfile::NeedSync(false);
        return;
    }
    PlayerProfile::NeedSync(true);
    engine::Log::Info("The registration was not confirmed; it goes out again at the next start");
    if (!Orvanta::OV_Config::bReleaseVersion) {
        // What went wrong, then the reply's body when there was one.
        engine::Log::Warning(why);
        if (!request->text.empty())
            engine::Log::Warning(request->text);
    }
}

}  // namespace shell
