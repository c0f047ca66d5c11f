// A new user with the intro and registration behind them walks from the main menu into
// each lesson menu, watches a video to its end (or skips it) and comes back to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_app.h"
#include "engine/media/media_catalogue.h"
#include "lessons/lesson_menu.h"
#include "shell/media/media_player_manager.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/screens/my_main_menu.h"
#include "shell/state/player_profile.h"
#include "tests/support/analytics_log.h"
#include "tests/support/log_capture.h"
#include "tests/support/main_menu_fixture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

// The tests never start the application themselves: `application`, `folder` and `log` come from
// the base fixture, and each test begins on the main menu while its first showing still holds the
// buttons. The helpers keep nothing between calls, so each check sees the scene and the event log
// as they are at that moment.
struct LessonJourney : tavik_test::AtTheMainMenu {
    engine::Scene& scene() { return application.driver().scene(); }
    template <typename T>
    T* Find() {
        return scene().FindObjectOfType<T>(true);
    }
    // Borrowed: the manager keeps ownership, so the pointer is fetched again for each check and
    // not stored.
    engine::VideoPlayer* player() { return Find<MediaPlayerManager>()->mediaPlayer.get(); }
    // The result is taken before the wait, so 0.7 s pass even when nothing showed the text. After
    // a tap that starts a video, the video has therefore had up to 0.7 s to run when this returns.
    bool Tap(const std::string& textId) {
        const bool tapped = application.TapText(textId);
        application.RunFor(0.7);  // the click lock reopens
        return tapped;
    }
    // Reads the whole log from the data folder on each call, so two calls can be compared to find
    // what was logged in between. Entries have the form "ThreatsMenu/count".
    std::vector<std::string> Events() const { return tavik_test::AnalyticsEvents(folder.path()); }
};

TEST_F(LessonJourney, FromTheMainMenuIntoEachLessonWatchingOneVideoAndSkippingAnother) {
    // The first showing brings the buttons in and holds them for 7 s.
    application.RunFor(shell::MyMainMenu::kIntroBlockSeconds + 0.5);
    EXPECT_TRUE(PlayerProfile::IntroMenuDone());
    const struct {
        const char* button;
        const char* screen;
        const char* video;  // caption of the video watched to its end
        const char* skipped;
        const char* event;
    } lessons[] = {
        {"ID_MenuThreats", "ThreatsMenu", "ID_ThreatsIntro", "ID_ThreatsUXO", "ThreatsMenu"},
        {"ID_MenuWarningSigns", "WarningSignsMenu", "ID_WarningSignsIntro", "ID_WarningSignsLocal",
         "WarningSignsMenu"},
        {"ID_MenuRiskBehaviours", "RiskBehaviorsMenu", "ID_RiskIntro", "ID_RiskSafeUXO",
         "RiskBehaviorsMenu"},
        {"ID_MenuImpacts", "ImpactMenu", "ID_ImpactsIntro", "ID_ImpactsEconomic", "ImpactMenu"},
        {"ID_MenuReporting", "ReportingsMenu", "ID_ReportingIntro", "ID_ReportingProtect",
         "ReportingsMenu"},
    };
    std::vector<std::string> expected = {};
    // Each pass must end on the main menu, because the next one starts by tapping a button there.
    for (const auto& lesson : lessons) {
        SCOPED_TRACE(lesson.screen);
        ASSERT_TRUE(Tap(lesson.button)) << application.View().screen;
        ASSERT_TRUE(application.RunUntilScreen(lesson.screen));
        // The lesson's intro cut-scene and its 3 s block, on its first opening.
        application.RunFor(lessons::LessonMenu::kBlockSeconds);

        ASSERT_TRUE(Tap(lesson.video));
        ASSERT_TRUE(player()->IsPlaying());
        // Length() is in milliseconds, so a length of 30000 becomes 30.0 s here.
        const double length = player()->Length() / 1000.0;
        // Guards the wait below: with a length near zero it would last about a second and prove
        // nothing about playing to the end.
        ASSERT_GT(length, 10.0);
        application.RunFor(length + 1.0);
        // AbleToPlay, not IsPlaying, tells a finished video from a paused one: a paused video is
        // not playing either, but can still play.
        EXPECT_FALSE(player()->AbleToPlay());
        EXPECT_EQ(application.ActiveScreen(), lesson.screen);
        application.RunFor(2.0);
        ASSERT_NE(application.View().FindByTextId(lesson.skipped), nullptr);

        ASSERT_TRUE(Tap(lesson.skipped));
        application.RunFor(2.0);
        // Without this, the check after the skip would also pass for a video that never began.
        ASSERT_TRUE(player()->IsPlaying());
        ASSERT_TRUE(Tap("ID_Skip"));
        application.RunFor(2.0);
        EXPECT_FALSE(player()->AbleToPlay());
        // The first video's button showing again is the sign that the lesson menu is back after
        // the skip.
        ASSERT_NE(application.View().FindByTextId(lesson.video), nullptr);

        application.PressBack();
        ASSERT_TRUE(application.RunUntilScreen("MainMenu"));
        application.RunFor(1.0);
        expected.push_back(std::string(lesson.event) + "/count");
    }
    // Read once, after all five lessons. Each expected event is searched for anywhere in the log,
    // so the order and the video events between them do not matter.
    const std::vector<std::string> events = Events();
    for (const auto& event : expected)
        EXPECT_NE(std::find(events.begin(), events.end(), event), events.end()) << event;
    // Covers the whole walk: five lessons with two videos each, ten in all.
    EXPECT_EQ(log.Count("could not be played"), 0u);
}

// Leaving with the back key differs from ID_Skip: the player keeps its video, paused, while the
// view shows none.
TEST_F(LessonJourney, BackDuringAVideoLeavesItPausedOutOfSightOnTheMainMenu) {
    application.RunFor(shell::MyMainMenu::kIntroBlockSeconds + 0.5);
    ASSERT_TRUE(Tap("ID_MenuThreats"));
    application.RunFor(lessons::LessonMenu::kBlockSeconds);
    ASSERT_TRUE(Tap("ID_ThreatsIED"));
    application.RunFor(1.0);
    ASSERT_EQ(application.View().videos.size(), 1u);
    EXPECT_EQ(application.View().videos[0].path, "Videos/Threats/IED.mp4");
    application.PressBack();
    ASSERT_TRUE(application.RunUntilScreen("MainMenu"));
    application.RunFor(1.5);
    // Able to play but not playing means paused. After a skip or a natural end the first of the
    // two would be false.
    EXPECT_TRUE(player()->AbleToPlay());
    EXPECT_FALSE(player()->IsPlaying());
    EXPECT_TRUE(application.View().videos.empty());
    EXPECT_NE(application.View().FindByTextId("ID_MenuThreats"), nullptr);
}

// Every lesson video of the scene plays its catalogued video and logs its own event.
TEST_F(LessonJourney, EachLessonVideoLogsItsEventWithItsId) {
    // Pairs a handler's name with the id its event must carry. The handlers are called by name, so
    // no button has to be found on the screen for them.
    const struct {
        MenuType type;
        std::vector<std::pair<const char*, const char*>> videos;
    } menus[] = {
        {MenuType::ThreatsMenu,
         {{"onIntro", "intro"},
          {"onAntiTank", "anti_tank"},
          {"onAntiPersonal", "anti_personal"},
          {"onUXO", "uxo"},
          {"onIED", "ied"}}},
        {MenuType::WarningSignsMenu,
         {{"onIntro", "intro"},
          {"onGoingThrough", "going_through_signs"},
          {"onInternationalWarningSigns", "international_signs"},
          {"onLocalWarningSigns", "local_signs"},
          {"onWarningClues", "warning_clues"}}},
        {MenuType::RiskBehaviorsMenu,
         {{"onIntro", "intro"},
          {"onSharingKnowledge", "sharing_knowledge"},
          {"onSafeBehaviorsSuspectedItems", "safe_behaviour_suspected_items"},
          {"onSafeBehaviorsUXO", "safe_behaviour_uxo"}}},
        {MenuType::ImpactMenu,
         {{"onIntro", "intro"},
          {"onPhysicalImpact", "physical_impact"},
          {"onPsychologicalImpact", "psychological_impact"},
          {"onSocialAndCulturalImpact", "social_cultural_impact"},
          {"onSocietalImpact", "societal_impact"},
          {"onEconomicImpact", "economic_impact"},
          {"onVictimVideo01", "victim_video_01"},
          {"onVictimVideo02", "victim_video_02"}}},
        {MenuType::ReportingsMenu,
         {{"onIntro", "intro"},
          {"onBehaviorsWhileTravelling", "behaviours_while_travelling"},
          {"onHowToReport", "how_to_report"},
          {"onSafeBehavior", "safe_behaviour"},
          {"onHowToProtectYourself", "how_to_protect_yourself"}}},
    };
    MainMenuManager* manager = Find<MainMenuManager>();
    int lessonVideos = 0;
    for (const auto& menu : menus) {
        // The cast is unchecked, so each type in the table must belong to a LessonMenu. A null
        // result passes through it and is caught by the assertion.
        auto* screen = static_cast<lessons::LessonMenu*>(manager->GetActiveObject(menu.type));
        ASSERT_NE(screen, nullptr);
        for (const auto& [handler, id] : menu.videos) {
            SCOPED_TRACE(handler);
            // Closing and reopening the menu gives each handler a freshly opened one, whatever the
            // video before it left behind.
            manager->DestroyBox();
            manager->CreateBox(menu.type);
            application.RunFor(lessons::LessonMenu::kBlockSeconds + 0.5);
            // Taken after the menu has opened, so that events logged by the opening are not
            // counted as the handler's.
            const std::vector<std::string> before = Events();
            ASSERT_TRUE(screen->CallHandler(handler));
            application.RunFor(0.6);
            const std::vector<std::string> after = Events();
            // Exactly one new event: a handler that logs twice fails here, as does one that logs
            // nothing.
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.back(), ToString(menu.type) + "_Video/" + id);
            // The two victim videos are checked for their event only. They skip the player checks
            // and the count, and the log is searched for the first story at the end.
            if (std::string(id).starts_with("victim"))
                continue;
            ++lessonVideos;
            ASSERT_TRUE(player()->IsPlaying());
            EXPECT_NE(engine::MediaCatalogue::current().FindVideo(player()->Path()), nullptr);
            Find<MediaPlayerManager>()->onSkip();
            application.RunFor(2.5);
            EXPECT_TRUE(screen->bActive);
        }
    }
    // 5 threats, 5 warning signs, 4 risk behaviours, 6 impacts (8 less the 2 victim videos) and 5
    // reporting make 25. A lesson video added to the table changes this number.
    EXPECT_EQ(lessonVideos, 25);
    EXPECT_TRUE(log.Contains("victim-story-1"));
}

}  // namespace
