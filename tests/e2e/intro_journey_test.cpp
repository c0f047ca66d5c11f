#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/headless_app.h"
#include "app/scene_drawing.h"
#include "engine/ui/ui_canvas.h"
#include "lessons/game002_intro.h"
#include "lessons/mine_button.h"
#include "shell/state/global_variables.h"
#include "shell/state/player_profile.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

struct FirstJourney : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    app::HeadlessApp application;
    std::string Video() {
        const auto videos = application.driver().Visible().videos;
        return videos.empty() ? ""
                              : videos.front().path + (videos.front().playing ? "" : " (idle)");
    }
    bool Shows(const std::string& textId) {
        return application.View().FindByTextId(textId) != nullptr;
    }
};

TEST_F(FirstJourney, TheIntroVideosTheIntroGameAndTheRegistrationScreen) {
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
    application.RunFor(1.0);
    EXPECT_EQ(Video(), "Videos/Intro01.mp4");

    // The player's Next ends the first video; the second follows.
    ASSERT_TRUE(application.TapText("ID_Next"));
    application.RunFor(1.5);
    EXPECT_EQ(Video(), "Videos/Intro02.mp4");

    // The second plays to its end; the intro's own Next comes.
    application.RunFor(28.0 + 1.5);
    ASSERT_TRUE(Shows("ID_Next")) << application.driver().Visible().Describe();
    ASSERT_TRUE(application.TapText("ID_Next"));
    application.RunFor(1.0);
    EXPECT_EQ(Video(), "Videos/Intro03.mp4");

    // The third plays to its end; the intro game starts.
    application.RunFor(36.0 + 2.0);
    ASSERT_TRUE(Shows("ID_IntroGameTitle")) << application.driver().Visible().Describe();
    EXPECT_EQ(application.ActiveScreen(), "IntroMenu");

    // Find all seven mines, then Done.
    for (int i = 1; i <= 7; ++i) {
        const std::string id = "ID_IntroItem0" + std::to_string(i);
        ASSERT_TRUE(application.TapText(id)) << id;
        application.RunFor(1.1);
    }
    EXPECT_FALSE(Shows("ID_IntroItem01")) << "a found mine is no longer seen";
    ASSERT_TRUE(application.TapText("ID_Done"));
    EXPECT_TRUE(log.Contains("Playing response 01"));
    application.RunFor(1.0);
    EXPECT_TRUE(Shows("ID_IntroAnswerAll"));
    application.RunFor(14.0);
    EXPECT_TRUE(Shows("ID_IntroHiddenMine"));

    // The answer has run: the registration screen, as the player has not registered.
    ASSERT_TRUE(application.RunUntilScreen("LoginMenu", 8.0));
    application.RunFor(1.0);
    EXPECT_TRUE(Shows("ID_RegistrationTitle"));
    EXPECT_FALSE(Shows("ID_IntroGameTitle"));
    EXPECT_FALSE(PlayerProfile::IntroDone());
}

// From the main menu, the intro game alone, twice in one run, each time finding all seven.
TEST_F(FirstJourney, TheIntroGameFromTheMainMenuTwiceInOneRun) {
    PlayerProfile::IntroDone(true);
    PlayerProfile::IntroMenuDone(true);
    PlayerProfile::UserRegistered(true);
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("MainMenu"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        application.RunFor(1.5);
        ASSERT_TRUE(application.TapText("ID_MenuIntroGame"))
            << application.driver().Visible().Describe();
        ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
        application.RunFor(1.0);
        EXPECT_EQ(Video(), "") << "no intro video in the intro-game-only mode";
        ASSERT_TRUE(Shows("ID_IntroGameTitle")) << application.driver().Visible().Describe();
        EXPECT_TRUE(application.View().FindByTextId("ID_IntroItem01"));
        for (int i = 1; i <= 7; ++i) {
            ASSERT_TRUE(application.TapText("ID_IntroItem0" + std::to_string(i)));
            application.RunFor(1.1);
        }
        ASSERT_NE(application.View().FindByTextId("ID_Done"), nullptr);
        ASSERT_TRUE(application.TapText("ID_Done"));
        EXPECT_EQ(log.Count("Playing response 01"), static_cast<size_t>(round + 1));
        ASSERT_TRUE(application.RunUntilScreen("MainMenu", 25.0));
    }
    // The intro button afterwards plays the videos again.
    application.RunFor(1.5);
    ASSERT_TRUE(application.TapText("ID_MenuIntro"));
    ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
    application.RunFor(1.0);
    EXPECT_EQ(Video(), "Videos/Intro01.mp4");
}

// Done after none, some or all of the mines were found: through the whole reveal, the
// items shown (grown and raised as they are revealed) overlap neither each other nor the
// game's texts and Done, an item's label draws over its blinking glow, and a safe item's
// glow never looks like a mine's.
TEST_F(FirstJourney, TheRevealOfEachAnswerKeepsTheItemsApartAndTheirLabelsReadable) {
    PlayerProfile::IntroDone(true);
    PlayerProfile::IntroMenuDone(true);
    PlayerProfile::UserRegistered(true);
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("MainMenu"));
    auto* game = application.driver().scene().FindObjectOfType<lessons::Game002_Intro>(true);
    ASSERT_NE(game, nullptr);
    for (int found : {0, 3, 7}) {
        SCOPED_TRACE(found);
        application.RunFor(1.5);
        ASSERT_TRUE(application.TapText("ID_MenuIntroGame"));
        ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
        application.RunFor(1.0);
        for (int i = 1; i <= found; ++i) {
            ASSERT_TRUE(application.TapText("ID_IntroItem0" + std::to_string(i)));
            application.RunFor(1.1);
        }
        ASSERT_TRUE(application.TapText("ID_Done"));
        std::map<bool, std::set<std::string>> glowsBySafe;
        bool glowed = false;
        for (double t = 0; t < 25 && application.ActiveScreen() == "IntroMenu"; t += 0.1) {
            application.RunFor(0.1);
            const app::ScreenView view = application.View();
            // An item is shown when its label is (on the item or below it).
            auto labelShown = [&](const std::string& itemPath) {
                for (const auto& item : view.items)
                    if (item.path == itemPath || item.path.rfind(itemPath + "/", 0) == 0)
                        return true;
                return false;
            };
            std::vector<lessons::MineButton*> shown;
            for (const auto& mine : game->btnMines)
                if (labelShown(mine->gameObject()->Path()) &&
                    engine::CanvasRectOf(mine->gameObject()).width >= 1)
                    shown.push_back(mine.get());
            // Every other text or button of the game, by its rect.
            std::vector<engine::Rect> others;
            for (const auto& item : view.items) {
                const engine::GameObject* object = application.driver().scene().Find(item.path);
                if (object && item.path.find("/IntroGame/") != std::string::npos &&
                    item.path.find("/Item") == std::string::npos &&
                    engine::CanvasRectOf(object).width >= 1)
                    others.push_back(engine::CanvasRectOf(object));
            }
            const app::Drawing drawing = app::ReadDrawing(application.driver().scene());
            for (size_t a = 0; a < shown.size(); ++a) {
                const engine::Rect rect = engine::CanvasRectOf(shown[a]->gameObject());
                const std::string name = shown[a]->gameObject()->name();
                for (size_t b = a + 1; b < shown.size(); ++b)
                    ASSERT_FALSE(rect.Overlaps(engine::CanvasRectOf(shown[b]->gameObject())))
                        << t << " s: " << name << " and " << shown[b]->gameObject()->name();
                for (const engine::Rect& other : others)
                    ASSERT_FALSE(rect.Overlaps(other)) << t << " s: " << name;
                // The glow is drawn, when it shows, before the label.
                int glowAt = -1, labelAt = -1;
                for (size_t i = 0; i < drawing.size(); ++i) {
                    if (!(drawing[i].rect == rect))
                        continue;
                    if (drawing[i].kind == app::DrawItem::Kind::Box &&
                        drawing[i].sprite.rfind("glow", 0) == 0 && drawing[i].color.a > 0.05f)
                        glowAt = static_cast<int>(i);
                    if (drawing[i].kind == app::DrawItem::Kind::Text)
                        labelAt = static_cast<int>(i);
                }
                if (glowAt >= 0) {
                    glowed = true;
                    glowsBySafe[shown[a]->isSafe].insert(
                        drawing[static_cast<size_t>(glowAt)].sprite);
                    EXPECT_GT(labelAt, glowAt) << t << " s: " << name;
                }
            }
        }
        EXPECT_TRUE(glowed);
        for (const std::string& sprite : glowsBySafe[true])
            EXPECT_EQ(glowsBySafe[false].count(sprite), 0u) << sprite;
        ASSERT_TRUE(application.RunUntilScreen("MainMenu", 5.0));
    }
}

}  // namespace
