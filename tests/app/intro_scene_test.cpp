#include <gtest/gtest.h>

#include "app/headless_app.h"
#include "engine/media/cutscene.h"
#include "lessons/game002_intro.h"
#include "tests/support/temp_data_folder.h"

namespace {

// Each answer of the intro game must run until its reveal has shown the last safe item,
// or the game would leave while the reveal is still under way.
TEST(IntroGameScene, EachAnswerCutSceneOutlastsItsReveal) {
    tavik_test::TempDataFolder folder;
    app::HeadlessApp application;
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
    auto* game = application.driver().scene().FindObjectOfType<lessons::Game002_Intro>(true);
    ASSERT_NE(game, nullptr);
    int safe = 0, tappable = 0;
    for (const auto& mine : game->btnMines) {
        safe += mine->isSafe;
        tappable += mine->isClickable;
    }
    EXPECT_EQ(tappable, lessons::Game002_Intro::kAllMines);
    EXPECT_GE(game->collectedMines.size(), static_cast<size_t>(tappable));
    // When the third phase starts, counted from Done (all found: the clock stands still
    // for the 3.5 s of the first phase).
    const struct {
        engine::CutScene* answer;
        double phase3;
    } answers[] = {{game->cutSceneAnswer01.get(), 14 + 3.5},
                   {game->cutSceneAnswer02.get(), 11},
                   {game->cutSceneAnswer03.get(), 18}};
    for (const auto& a : answers) {
        ASSERT_NE(a.answer, nullptr);
        EXPECT_GE(a.answer->length(), a.phase3 + 0.5 * safe) << a.answer->cutsceneName;
    }
}

}  // namespace
