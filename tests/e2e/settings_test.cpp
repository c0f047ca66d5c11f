// The settings box from the main menu: the device id, the reset after its confirmation,
// the links and the language toggles.
#include <gtest/gtest.h>

#include "lessons/settings_box.h"
#include "server_core/ov_config.h"
#include "tests/e2e/journey_support.h"

namespace {

using journey::Journey;
using namespace shell;

// Opens the settings box over a profile with the lessons done, taps its controls and checks the
// effect in the profile, the view or the log. `SetUp` stores the flags and a registration before
// the start, then opens the box, so each test begins with it showing. `Flags` reads the nine flags
// the reset deals with as one vector, which lets a test compare them all before and after.
struct Settings : Journey {
    void SetUp() override {
        using Set = void (*)(bool);
        // Each name stands for both a getter and a setter; the element type `Set` picks the
        // overload that takes a bool. `NeedSync` is not in the list, so the start has no
        // registration to send again.
        for (Set set : std::initializer_list<Set>{
                 &PlayerProfile::IntroDone, &PlayerProfile::UserRegistered,
                 &PlayerProfile::IntroMenuDone, &PlayerProfile::ThreatsMenuDone,
                 &PlayerProfile::WarningSignsMenuDone, &PlayerProfile::RiskBehavioursMenuDone,
                 &PlayerProfile::ImpactsMenuDone, &PlayerProfile::ReportingsMenuDone})
            set(true);
        PlayerProfile::RegistrationData(
            R"({"gender":"male","birthday":"2000-01-01T00:00:00Z","age":26,"language":"myanmar"})");
        Start("MainMenu");
        Tap("ID_MenuSettings");
    }
    lessons::SettingsBox* Box() { return Find<lessons::SettingsBox>(); }
    // The reset test compares this with a vector of nine false values, so a flag added here
    // changes the count needed there.
    static std::vector<bool> Flags() {
        return {PlayerProfile::IntroMenuDone(),
                PlayerProfile::ThreatsMenuDone(),
                PlayerProfile::WarningSignsMenuDone(),
                PlayerProfile::RiskBehavioursMenuDone(),
                PlayerProfile::ImpactsMenuDone(),
                PlayerProfile::ReportingsMenuDone(),
                PlayerProfile::IntroDone(),
                PlayerProfile::NeedSync(),
                PlayerProfile::UserRegistered()};
    }
};

TEST_F(Settings, TheBoxShowsTheDeviceId) {
    ASSERT_TRUE(Box()->bActive);
    bool shown = false;
    for (const auto& item : application->View().items)
        shown |= item.text == Orvanta::OV_Config::DeviceID();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Orvanta::OV_Config::DeviceID().size(), 32u);
}

TEST_F(Settings, TheDeviceIdKeepsItsCharactersThroughChangesOfLanguage) {
    // A fresh start is in Myanmar; the id is hexadecimal, so its digits are what a
    // localisation would change.
    ASSERT_EQ(PlayerProfile::Language(), "Myanmar");
    const std::string id = Orvanta::OV_Config::DeviceID();
    // An id without digits would pass the checks below even if digits were being localised.
    ASSERT_NE(id.find_first_of("0123456789"), std::string::npos);
    auto shownId = [&] {
        for (const auto& item : application->View().items)
            if (item.text == id)
                return true;
        return false;
    };
    EXPECT_TRUE(shownId());
    Tap("ID_English");
    EXPECT_TRUE(shownId());
    Tap("ID_Myanmar");
    EXPECT_TRUE(shownId());
    // Closing and opening the box again checks the id as it is shown afresh, not only as the
    // toggles leave it.
    Tap("ID_Back");
    Tap("ID_MenuSettings");
    EXPECT_TRUE(shownId());
}

TEST_F(Settings, TheResetClearsItsNineFlagsAfterOkAndNothingAfterCancel) {
    // The one flag of the nine that `SetUp` leaves unset; with it on, the reset has to clear every
    // one.
    PlayerProfile::NeedSync(true);
    const std::vector<bool> before = Flags();
    Tap("ID_Reset");
    // The box has closed and the main menu opened while the confirmation is up.
    EXPECT_FALSE(Box()->bActive);
    EXPECT_EQ(application->ActiveScreen(), "MainMenu");
    ASSERT_TRUE(Shows("ID_ConfirmReset"));
    Tap("ID_Cancel");
    EXPECT_EQ(Flags(), before);
    EXPECT_FALSE(Shows(lessons::SettingsBox::kResetDoneText));

    // The first tap on the reset closed the box even though it was cancelled, so it has to be
    // opened again.
    Tap("ID_MenuSettings");
    Tap("ID_Reset");
    Tap("ID_OK");
    EXPECT_EQ(Flags(), std::vector<bool>(9, false));
    // The reset stops at the flags: the stored registration and the chosen language survive it.
    EXPECT_FALSE(PlayerProfile::RegistrationData().empty());
    EXPECT_EQ(PlayerProfile::Language(), "Myanmar");
    EXPECT_EQ(application->ActiveScreen(), "MainMenu");
    // The user is told what happened and what comes next.
    EXPECT_TRUE(Shows(lessons::SettingsBox::kResetDoneText));
}

TEST_F(Settings, TheLanguageTogglesRenderTheScreensAgain) {
    Tap("ID_English");
    EXPECT_EQ(PlayerProfile::Language(), "English");
    // Fatal, because the next line dereferences the result.
    ASSERT_NE(application->View().FindByTextId("ID_Settings"), nullptr);
    EXPECT_EQ(application->View().FindByTextId("ID_Settings")->text, "Settings");
    Tap("ID_Back");
    ASSERT_EQ(application->ActiveScreen(), "MainMenu");
    // The main menu, not only the box that holds the toggles, has to show the new language.
    EXPECT_EQ(application->View().FindByTextId("ID_MenuNews")->text, "News");
    Tap("ID_MenuSettings");
    Tap("ID_Myanmar");
    EXPECT_EQ(PlayerProfile::Language(), "Myanmar");
    Tap("ID_Back");
    EXPECT_EQ(application->View().FindByTextId("ID_MenuNews")->text, "သတင်းများ");
}

TEST_F(Settings, TheLinksOpenThePrivacyPolicyAndTheSocialPage) {
    Tap("ID_ReadPrivacyPolicy");
    // An opened link is observed through the line it leaves in the log.
    EXPECT_TRUE(log.Contains("Open link: https://tavik-lessons.example/privacy_policy"));
    Tap("ID_LikeOnFacebook");
    EXPECT_TRUE(log.Contains("Open link: fb://page/tavik.lessons"));
}

}  // namespace
