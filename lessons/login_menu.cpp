/*
 * Collects age, gender and agreement, sends the registration and moves on to the main menu without
 * waiting for the server's reply. The age comes back from the age box through a handler, and
 * onRegister checks the input before it changes any stored state. The reply arrives later in a
 * static callback that works only on the stored profile, so it needs no live screen. NeedSync
 * links the two halves: it is raised before sending and lowered on confirmation.
 */
#include "lessons/login_menu.h"

#include <chrono>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "engine/platform/json_input.h"
#include "engine/util/ascii.h"
#include "lessons/box_select_age.h"
#include "server_core/ov_config.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_participant.h"
#include "shell/boxes/toast_box.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/state/player_profile.h"

namespace lessons {

using namespace shell;

namespace {

// With no toast box the message is dropped silently; the caller has refused the input either way.
void Toast(const std::string& textId) {
    if (ToastBox* toast = ToastBox::instance())
        toast->Show(textId, true);
}

}  // namespace

LoginMenu::LoginMenu() {
    RegisterHandler("onRegister", [this] { onRegister(); });
    RegisterHandler("onSelectAge", [this] { onSelectAge(); });
    RegisterHandler("onReadPrivacyPolicy", [this] { onReadPrivacyPolicy(); });
    // A value that is not a number falls back to -1, which is below kMinimumAge, so onRegister
    // still asks for an age.
    RegisterHandler("OnAgeGroupSelected",
                    [this](const engine::Value& value) { OnAgeGroupSelected(value.AsInt(-1)); });
}

void LoginMenu::Started() {
    Menu::Started();
    WireButton(btnRegister, "onRegister");
    WireButton(btnSelectAge, "onSelectAge");
    WireButton(btnReadPrivacyPolicy, "onReadPrivacyPolicy");
}

void LoginMenu::SetupMenu() {
    Menu::SetupMenu();
    engine::Log::Info("Showing login menu!");
}

void LoginMenu::onSelectAge() {
    Box_SelectAge* box = Box_SelectAge::instance();
    if (!box)
        return;
    box->Show();
    // Names this screen's object as the one to receive the choice, which arrives in
    // OnAgeGroupSelected.
    box->listener = gameObject();
}

// Stores any age as given, even one under the minimum; the limit is enforced in onRegister.
void LoginMenu::OnAgeGroupSelected(int newAge) {
    age = newAge;
    if (btnSelectAge)
        btnSelectAge->SetText(Box_SelectAge::GetAgeGroupFromAge(age), true, ELanguage::None, true);
}

void LoginMenu::onReadPrivacyPolicy() {
    engine::Device::OpenURL(strPrivacyPolicyURL);
}

std::string LoginMenu::BirthdayFor(Orvanta::DateTime now, int years) {
    using namespace std::chrono;
    // Cutting to whole days gives midnight UTC, so now minus day is the time of day used further
    // down.
    const auto day = floor<days>(now);
    const year_month_day today{day};
    // Subtracting years changes only the year field and may give a date that does not exist:
    // 2024-02-29 less 13 years is 2011-02-29, which ok() rejects and the next step turns into
    // 2011-02-28. The std::chrono:: prefix is needed because the parameter years hides the type.
    year_month_day born = today - std::chrono::years(years);
    if (!born.ok())  // 29 February in a year without one
        born = born.year() / born.month() / last;
    const auto timeOfDay = hh_mm_ss<seconds>(floor<seconds>(now - day));
    // A four-digit year gives 20 characters and the closing zero, which fits in 32.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(born.year()), static_cast<unsigned>(born.month()),
                  static_cast<unsigned>(born.day()), static_cast<int>(timeOfDay.hours().count()),
                  static_cast<int>(timeOfDay.minutes().count()),
                  static_cast<int>(timeOfDay.seconds().count()));
    return text;
}

void LoginMenu::onRegister() {
    // Also catches the initial -1, when no age has been picked.
    if (age < kMinimumAge) {
        Toast("ID_EnterAge");
        return;
    }
    if (!toggleAgreement || !toggleAgreement->IsOn()) {
        Toast("ID_YouNeedToAcceptAgreement");
        return;
    }
    // Only the female toggle is read; when it is missing or off, "male" is sent.
    const std::string gender = toggleFemale && toggleFemale->IsOn() ? "female" : "male";
    const std::string birthday = BirthdayFor(Orvanta::OV_Utility::Now(), age);
    const std::string language = engine::AsciiLower(PlayerProfile::Language());

    // Set before anything goes out, cleared only by a 200: a failure, a time-out or the
    // application ending before the reply leaves it set for the next start. The body is
    // stored by the registration call as its first step.
    PlayerProfile::NeedSync(true);
    // An exception is only logged and the flow goes on: the user still reaches the main menu, and
    // NeedSync stays set for a later attempt.
    try {
        (void)Orvanta::OV_Participant::Register(gender, birthday, age, language,
                                                &LoginMenu::callBackRegister);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("The registration was not sent: ") + error.what());
    }
    // Set whatever the outcome of the sending, since NeedSync alone records that the server has
    // yet to confirm.
    PlayerProfile::UserRegistered(true);

    if (MainMenuManager* manager = MainMenuManager::instance()) {
        manager->DestroyBox();
        manager->CreateBox(MenuType::MainMenu);
    }

    engine::Analytics::SetUserId(Orvanta::OV_Config::DeviceID());
    engine::Analytics::SetUserProperty("language", language);
    engine::Analytics::SetUserProperty("age", std::to_string(age));
    engine::Analytics::SetUserProperty("age_group", Box_SelectAge::GetAgeGroupFromAge(age));
    engine::Analytics::SetUserProperty("gender", gender);
}

// An empty reason from WhyNotConfirmed means the registration was confirmed; any text counts as
// failure.
void LoginMenu::callBackRegister(const Orvanta::Request& request) {
    const std::string why = Orvanta::OV_Participant::WhyNotConfirmed(request);
    if (!why.empty()) {
        engine::Log::Warning("Error while registering a new participant");
        PlayerProfile::NeedSync(true);
        // The detailed reason reaches the log only in builds not marked as release.
        if (!Orvanta::OV_Config::bReleaseVersion)
            engine::Log::Warning(why);
        return;
    }
    engine::Log::Info("New participant registered");
    PlayerProfile::NeedSync(false);
    // By now the registration counts as synced; an unreadable stored body only suppresses the
    // sign-up event.
    const auto stored =
        engine::ParseJson(PlayerProfile::RegistrationData(), "the stored registration");
    if (stored.is_discarded() || !stored.is_object())
        return;
    engine::Analytics::LogSignUp("anonymous");
}

}  // namespace lessons
