/*
 * Checks the rules behind registration and the settings reset: drawing an age from a group,
 * mapping an age back to its group's text, turning an age into a birthday, and clearing progress.
 * The age tests replace the random source, so bounds and faulty answers can be forced. The
 * birthday test passes the current time in and does not depend on the clock. The reset test goes
 * through the stored profile, in a temporary data folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "lessons/box_select_age.h"
#include "lessons/login_menu.h"
#include "lessons/settings_box.h"
#include "shell/state/player_profile.h"
#include "tests/support/temp_data_folder.h"

using lessons::Box_SelectAge;
using lessons::LoginMenu;

namespace {

TEST(AgeGroups, ADrawStaysInsideItsGroupWhateverTheSourceAnswers) {
    // Both bounds are inclusive. Some ages between groups, such as 17 and 24, are never drawn
    // although the mapping in the next test accepts them.
    const struct {
        int group;
        int lowest, highest;
    } groups[] = {{0, 13, 16}, {1, 18, 23}, {2, 25, 33}, {3, 35, 43}, {4, 45, 58}, {5, 60, 74}};
    Box_SelectAge box;
    // A fixed seed gives the same sequence of answers on each run with the same library, so a
    // failure can be repeated.
    std::mt19937 seeded(20261227);
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        // The lowest and highest answers of an exact source, and a source out of range.
        box.randomSource = [](int) { return 0; };
        EXPECT_EQ(box.DrawAge(g.group), g.lowest);
        // The source is asked for a number below n, so n - 1 is its highest answer. For group 0 n
        // is 4, and 13 + 3 gives 16.
        box.randomSource = [](int n) { return n - 1; };
        EXPECT_EQ(box.DrawAge(g.group), g.highest);
        // One answer lies below the range and one above it; both fall back to the group's lowest
        // age instead of leaving the group.
        for (int faulty : {-1, 1000}) {
            box.randomSource = [faulty](int) { return faulty; };
            EXPECT_EQ(box.DrawAge(g.group), g.lowest);
        }
        // A seeded source over many draws: every age inside, the bounds reached.
        box.randomSource = [&seeded](int n) {
            // The generator is held by reference, so its state moves on from draw to draw and from
            // group to group.
            return std::uniform_int_distribution<int>(0, n - 1)(seeded);
        };
        // Both start outside the range of the groups, so the first draw replaces them.
        int low = 1000, high = -1;
        // The widest group has 15 ages, so 2000 draws all but surely reach both of its ends.
        for (int i = 0; i < 2000; ++i) {
            const int age = box.DrawAge(g.group);
            low = std::min(low, age);
            high = std::max(high, age);
            EXPECT_EQ(Box_SelectAge::GetAgeGroupFromAge(age),
                      Box_SelectAge::kAgeGroups[g.group].textId);
        }
        EXPECT_EQ(low, g.lowest);
        EXPECT_EQ(high, g.highest);  // group 1 never 17, group 6 never 75
    }
}

// Ages in the gaps belong to the group below them: 17 goes with 13 to 16, and 59 with 45 to 58.
// Ages under 13, zero and negative ones included, share the last group's text with those from 60
// up.
TEST(AgeGroups, AnAgeMapsBackToItsGroupAndEveryOtherAgeToTheLast) {
    const struct {
        int age;
        const char* textId;
    } cases[] = {
        {12, "ID_AgeGroup006"}, {13, "ID_AgeGroup001"}, {17, "ID_AgeGroup001"},
        {18, "ID_AgeGroup002"}, {24, "ID_AgeGroup002"}, {25, "ID_AgeGroup003"},
        {34, "ID_AgeGroup003"}, {35, "ID_AgeGroup004"}, {44, "ID_AgeGroup004"},
        {45, "ID_AgeGroup005"}, {59, "ID_AgeGroup005"}, {60, "ID_AgeGroup006"},
        {75, "ID_AgeGroup006"}, {0, "ID_AgeGroup006"},  {-1, "ID_AgeGroup006"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Box_SelectAge::GetAgeGroupFromAge(c.age), c.textId) << c.age;
}

TEST(Birthday, IsTheTimeNowMinusTheAgeInIsoUtcWithItsZone) {
    using namespace std::chrono;
    auto at = [](int y, unsigned m, unsigned d, int hh, int mm, int ss) {
        return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
    };
    // A 29 February moves to the 28th when the birth year is no leap year (2024 - 1 = 2023) and
    // stays when it is (2024 - 4 = 2020). The 999 ms are dropped, not rounded up to the next
    // second.
    const struct {
        Orvanta::DateTime now;
        int age;
        const char* birthday;
    } cases[] = {
        {at(2026, 12, 27, 10, 30, 5), 20, "2006-12-27T10:30:05Z"},
        {at(2026, 1, 1, 0, 0, 0), 13, "2013-01-01T00:00:00Z"},
        {at(2024, 2, 29, 23, 59, 59), 1, "2023-02-28T23:59:59Z"},
        {at(2024, 2, 29, 12, 0, 0), 4, "2020-02-29T12:00:00Z"},
        {at(2024, 2, 29, 12, 0, 0) + milliseconds(999), 13, "2011-02-28T12:00:00Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoginMenu::BirthdayFor(c.now, c.age), c.birthday) << c.birthday;
}

TEST(SettingsReset, ClearsExactlyTheNineFlagsAndKeepsTheRegistrationAndLanguage) {
    tavik_test::TempDataFolder folder;
    using shell::PlayerProfile;
    // Getter and setter share one name; the pair's function pointer types pick the overload for
    // each place.
    const std::vector<std::pair<bool (*)(), void (*)(bool)>> cleared = {
        {&PlayerProfile::IntroMenuDone, &PlayerProfile::IntroMenuDone},
        {&PlayerProfile::ThreatsMenuDone, &PlayerProfile::ThreatsMenuDone},
        {&PlayerProfile::WarningSignsMenuDone, &PlayerProfile::WarningSignsMenuDone},
        {&PlayerProfile::RiskBehavioursMenuDone, &PlayerProfile::RiskBehavioursMenuDone},
        {&PlayerProfile::ImpactsMenuDone, &PlayerProfile::ImpactsMenuDone},
        {&PlayerProfile::ReportingsMenuDone, &PlayerProfile::ReportingsMenuDone},
        {&PlayerProfile::IntroDone, &PlayerProfile::IntroDone},
        {&PlayerProfile::NeedSync, &PlayerProfile::NeedSync},
        {&PlayerProfile::UserRegistered, &PlayerProfile::UserRegistered},
    };
    // Set first, because a flag that was already false would pass the check below without any
    // reset.
    for (auto& [get, set] : cleared)
        set(true);
    PlayerProfile::MuteMusic(true);
    PlayerProfile::HideAds(true);
    PlayerProfile::RegistrationData(R"({"gender":"male"})");
    PlayerProfile::Language("English");

    lessons::SettingsBox::ResetProgress();
    for (auto& [get, set] : cleared)
        EXPECT_FALSE(get());
    EXPECT_TRUE(PlayerProfile::MuteMusic());
    EXPECT_TRUE(PlayerProfile::HideAds());
    // The registration answers outlive the reset even though UserRegistered is cleared.
    EXPECT_EQ(PlayerProfile::RegistrationData(), R"({"gender":"male"})");
    EXPECT_EQ(PlayerProfile::Language(), "English");
}

}  // namespace
