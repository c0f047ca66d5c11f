#include <gtest/gtest.h>

#include "shell/media/movie_surface.h"
#include "tests/lessons/lesson_menus_scene.h"

using namespace shell;
using namespace lessons;

namespace {

using namespace lesson_menus_test;

struct VideoRoad : LessonMenusScene {
    void SetUp() override {
        PlayerProfile::ThreatsMenuDone(true);
        Load();
        OpenThreats();
    }
    // Runs to `seconds` after `start` (the time of the tap).
    void At(double start, double seconds) { driver.RunFor(start + seconds - engine::Time::time()); }
    double Now() const { return engine::Time::time(); }
};

TEST_F(VideoRoad, ALessonVideoCoversPlaysUncoversHidesInItsLastSecondAndReturnsToItsMenu) {
    const double tap = Now();
    threats->CallHandler("onIntro");
    EXPECT_EQ(GlobalVariables::lastMenu, MenuType::ThreatsMenu);
    At(tap, 0.3);
    EXPECT_GT(coverAlpha(), 0.9f);
    EXPECT_FALSE(threats->bActive);
    At(tap, 0.45);
    EXPECT_FALSE(player->AbleToPlay());
    At(tap, 0.55);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Path(), kIntroVideo);
    EXPECT_TRUE(controls->btnSkip->gameObject()->activeSelf());
    EXPECT_FALSE(controls->btnNext->gameObject()->activeSelf());
    // The controls' own fade-in at buffering does not dip the surface already shown.
    At(tap, 0.7);
    EXPECT_EQ(surface().alpha, 1.0f);
    EXPECT_GT(coverAlpha(), 0.9f);
    At(tap, 1.2);
    EXPECT_LT(coverAlpha(), 0.1f);
    EXPECT_FALSE(Shown(threats));

    // The video started at 0.5 s: its last second begins at 9.5 s.
    At(tap, 0.5 + kIntroLength - 1.2);
    EXPECT_FALSE(log.Contains("HideMovieTexture"));
    EXPECT_EQ(surface().alpha, 1.0f);
    At(tap, 0.5 + kIntroLength - 0.8);
    EXPECT_TRUE(log.Contains("HideMovieTexture"));
    EXPECT_LT(surface().alpha, 0.9f);
    EXPECT_FALSE(surface().blocksRaycasts);
    EXPECT_EQ(log.Count("Setting up Threats menu!"), 1u);

    // The stop opens the lesson menu again; the hide already running is not doubled.
    At(tap, 0.5 + kIntroLength + 0.2);
    EXPECT_FALSE(player->AbleToPlay());
    EXPECT_EQ(log.Count("Setting up Threats menu!"), 2u);
    EXPECT_EQ(log.Count("HideMovieTexture"), 1u);
    EXPECT_TRUE(Shown(threats));
    At(tap, 0.5 + kIntroLength + 1.5);
    EXPECT_EQ(surface().alpha, 0.0f);
    EXPECT_LT(coverAlpha(), 0.1f);
    EXPECT_TRUE(threats->bActive);
    EXPECT_EQ(Events(), std::vector<std::string>{"ThreatsMenu_Video/intro"});
}

TEST_F(VideoRoad, SkipActsAsTheVideosEnd) {
    threats->CallHandler("onAntiTank");
    driver.RunFor(3.0);
    ASSERT_TRUE(player->IsPlaying());
    controls->onSkip();
    driver.RunFor(0.1);
    EXPECT_TRUE(log.Contains("HideMovieTexture"));
    EXPECT_EQ(log.Count("Setting up Threats menu!"), 2u);
    driver.RunFor(2.0);
    EXPECT_TRUE(threats->bActive);
    EXPECT_EQ(surface().alpha, 0.0f);
}

TEST_F(VideoRoad, BackDuringAVideoOpensTheMainMenuAndASecondVideoStillReturnsToItsMenu) {
    threats->CallHandler("onIntro");
    driver.RunFor(3.0);
    PressBack();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->AbleToPlay());  // paused, as the back action leaves it
    driver.RunFor(2.5);
    EXPECT_TRUE(mainMenu->bActive);
    EXPECT_EQ(surface().alpha, 0.0f);
    EXPECT_TRUE(videoMain->bActive);

    // A back press with no lesson video playing is not the video screen's.
    PressBack();
    EXPECT_TRUE(videoMain->bActive);

    OpenThreats();
    threats->CallHandler("onAntiTank");
    driver.RunFor(0.6);
    EXPECT_EQ(player->Path(), kMinesVideo);
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_TRUE(driver.RunUntil([&] { return !player->AbleToPlay(); }, 25));
    driver.RunFor(0.6);
    EXPECT_TRUE(threats->bActive);
    EXPECT_FALSE(mainMenu->bActive);
}

TEST_F(VideoRoad, AnUnknownOrEmptyVideoPathReturnsToTheMenu) {
    for (const char* path : {"Videos/Test/Missing.mp4", ""}) {
        SCOPED_TRACE(path);
        const size_t setups = log.Count("Setting up Threats menu!");
        threats->pathIntro = path;
        threats->CallHandler("onIntro");
        driver.RunFor(1.0);
        EXPECT_EQ(log.Count("Setting up Threats menu!"), setups + 1);
        EXPECT_TRUE(Shown(threats));
        driver.RunFor(2.0);
        EXPECT_TRUE(threats->bActive);
        EXPECT_EQ(surface().alpha, 0.0f);
        EXPECT_LT(coverAlpha(), 0.1f);
        EXPECT_FALSE(player->AbleToPlay());
    }
    EXPECT_TRUE(log.Contains("could not be played"));
    EXPECT_TRUE(log.Contains("Can't play movie"));
}

TEST_F(VideoRoad, AStopWhileTheVideoScreenIsInAGameOpensNothing) {
    videoMain->bInGame = true;
    threats->CallHandler("onIntro");
    driver.RunFor(3.0);
    controls->onSkip();
    driver.RunFor(1.0);
    EXPECT_EQ(log.Count("Setting up Threats menu!"), 1u);
    EXPECT_FALSE(threats->bActive);
}

TEST_F(VideoRoad, AVideoNotStartedByALessonMenuIsLeftToWhoeverStartedIt) {
    GlobalVariables::lastMenu = MenuType::ThreatsMenu;
    threats->DestroyMenu();
    driver.RunFor(0.5);
    // A game's response video, for instance: its end must not open the lesson menu.
    player->SetPath(kIntroVideo);
    player->Play();
    ASSERT_TRUE(driver.RunUntil([&] { return !player->AbleToPlay(); }, 12));
    driver.RunFor(0.5);
    EXPECT_EQ(log.Count("Setting up Threats menu!"), 1u);
    EXPECT_FALSE(log.Contains("HideMovieTexture"));
    EXPECT_TRUE(videoMain->bActive);
}

TEST_F(VideoRoad, AVideoThatReplacesALessonVideoIsNotTheVideoScreens) {
    threats->CallHandler("onAntiTank");
    driver.RunFor(2.0);
    ASSERT_TRUE(videoMain->PlaysLessonVideo());
    // A game's video opened over it: its end and the back key are not the lesson road's.
    player->SetPath(kIntroVideo);
    player->Play();
    driver.Tick();
    EXPECT_FALSE(videoMain->PlaysLessonVideo());
    ASSERT_TRUE(driver.RunUntil([&] { return !player->AbleToPlay(); }, 12));
    driver.RunFor(1.0);
    EXPECT_EQ(log.Count("Setting up Threats menu!"), 1u);
    EXPECT_FALSE(threats->bActive);
}

TEST_F(VideoRoad, ALoopingVideoIsNotHiddenInItsLastSecondButItsStopStillHidesIt) {
    GlobalVariables::lastMenu = MenuType::MainMenu;
    ASSERT_TRUE(videoMain->PlayVideo(kIntroVideo, true, false, false));
    videoMain->BeginLessonVideo(kIntroVideo);
    videoMain->ShowMovieTexture();
    driver.RunFor(kIntroLength + 1.0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(log.Contains("HideMovieTexture"));
    EXPECT_EQ(surface().alpha, 1.0f);
    controls->onSkip();
    driver.RunFor(1.5);
    EXPECT_TRUE(log.Contains("HideMovieTexture"));
    EXPECT_EQ(surface().alpha, 0.0f);
    // lastMenu is the main menu: nothing is opened.
    EXPECT_FALSE(mainMenu->bActive);
    EXPECT_EQ(log.Count("Setting up Threats menu!"), 1u);
}

TEST_F(VideoRoad, ANewFadeOfTheSurfaceTakesOverFromTheRunningOne) {
    engine::CanvasGroup* group = &surface();
    MovieSurface::Set(group, 1);
    MovieSurface::Fade(group, 1, 0, 1.0);
    driver.RunFor(0.5);
    const float half = group->alpha;
    EXPECT_NEAR(half, 0.5f, 0.05f);
    // A second hide goes on from where the first left the surface: no flash back to 1.
    MovieSurface::Fade(group, 1, 0, 1.0);
    driver.Tick();
    EXPECT_LE(group->alpha, half);
    // A show ends the running fade for good.
    MovieSurface::Set(group, 1);
    driver.RunFor(1.2);
    EXPECT_EQ(group->alpha, 1.0f);
    // A fade-in of a shown surface keeps it shown.
    MovieSurface::Fade(group, 0, 1, 1.0);
    driver.Tick();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(MovieSurface::IsFading(nullptr));
}

}  // namespace
