/*
 * Drives the video controls against a player with two catalogued videos and checks buttons, fades,
 * seeking and the settings of a start. Calls such as PlayVideo and onSkip act on the player, and
 * the movie surface follows on a later frame, so the tests tick between acting and looking at the
 * fade. Fades are sampled after a stretch of simulated time.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/media/media_catalogue.h"
#include "engine/media/video_player.h"
#include "engine/ui/ui_canvas.h"
#include "shell/media/media_player_manager.h"
#include "shell/media/movie_surface.h"
#include "shell/media/video_start.h"
#include "tests/shell/box_scene.h"

using namespace shell;

namespace {

struct VideoControls : box_test::BoxScene {
    MediaPlayerManager* controls = nullptr;
    engine::VideoPlayer* player = nullptr;

    void SetUp() override {
        engine::MediaCatalogue::current().AddVideo({"Videos/Lesson.mp4", "Lesson", 125.0});
        engine::MediaCatalogue::current().AddVideo({"Videos/Short.mp4", "Short", 2.0});
        Load([this] { controls = box_builders::BuildVideoControls(canvas); });
        // The same player that the controls use, so tests can read its state directly; the
        // controls keep their own reference.
        player = controls->mediaPlayer.get();
        driver.RunFor(1.0);
    }
    // Reads the button object's own active flag, whatever its parents are set to.
    bool Shown(const engine::Ref<UI_Button>& button) const {
        return button->gameObject()->activeSelf();
    }
};

TEST_F(VideoControls, BufferingOfA125SecondVideoSetsItsLengthAndFadesTheMovieIn) {
    // The two flags stand for the skip and the next button, in that order.
    ASSERT_TRUE(controls->PlayVideo("Videos/Lesson.mp4", true, false));
    EXPECT_TRUE(Shown(controls->btnSkip));
    EXPECT_FALSE(Shown(controls->btnNext));
    driver.Tick();
    // 125 s is 2 minutes and 5 seconds; the parts are not padded, so it reads "2:5" and not
    // "2:05".
    EXPECT_EQ(controls->videoLength, "2:5");
    EXPECT_TRUE(log.Contains("Showing movie textures"));
    driver.RunFor(0.5);
    // The fade takes one second, so half of it gives an alpha near 0.5. The tolerance allows for
    // the frame on which it began.
    EXPECT_NEAR(controls->rawMovieCanvas->alpha, 0.5f, 0.05f);
    driver.RunFor(0.55);
    EXPECT_NEAR(controls->rawMovieCanvas->alpha, 1.0f, 1e-4);
    EXPECT_TRUE(controls->rawMovieCanvas->blocksRaycasts);
    // The position is in milliseconds: 61500 is 61.5 s, and the half second is dropped to give
    // 1:1.
    EXPECT_EQ(controls->GetFormattedTime(61500), "1:1 / 2:5");
}

TEST_F(VideoControls, PlayPauseShowsThePauseImageAndFadesItOutWhenPlayingOn) {
    controls->PlayVideo("Videos/Lesson.mp4", false, false);
    driver.RunFor(1.0);
    engine::Image& pause = *controls->imgPause;
    EXPECT_EQ(pause.color.a, 0.0f);
    controls->onPlayPause();
    EXPECT_FALSE(player->IsPlaying());
    // The colour's alpha jumps to 1 at once, while the rendered alpha is what fades. That is why
    // the later checks use GetRenderedAlpha after a quarter of a second.
    EXPECT_EQ(pause.color.a, 1.0f);
    driver.RunFor(0.25);
    EXPECT_NEAR(pause.GetRenderedAlpha(), 1.0f, 1e-4);
    controls->onPlayPause();
    EXPECT_TRUE(player->IsPlaying());
    driver.RunFor(0.25);
    EXPECT_NEAR(pause.GetRenderedAlpha(), 0.0f, 1e-4);
    EXPECT_TRUE(log.Contains("OnPlayPause"));
}

TEST_F(VideoControls, AnEmptyPathChangesNothing) {
    // Both flags are true here, so the hidden buttons show that the call turns back before it
    // applies them.
    EXPECT_FALSE(controls->PlayVideo("", true, true));
    EXPECT_FALSE(Shown(controls->btnSkip));
    EXPECT_FALSE(Shown(controls->btnNext));
    EXPECT_FALSE(player->AbleToPlay());
}

TEST_F(VideoControls, SkipStopsThePlayerAndTheStopFadesTheMovieOut) {
    controls->PlayVideo("Videos/Lesson.mp4", true, true);
    driver.RunFor(1.5);
    controls->onSkip();
    EXPECT_FALSE(player->AbleToPlay());
    // The player has stopped already, but the surface starts to hide on the next frame, in answer
    // to the stop. Input is off as soon as the fade begins, not when it ends.
    driver.Tick();
    EXPECT_TRUE(log.Contains("Hiding movie textures"));
    EXPECT_FALSE(controls->rawMovieCanvas->interactable);
    driver.RunFor(1.1);
    EXPECT_NEAR(controls->rawMovieCanvas->alpha, 0.0f, 1e-4);
}

TEST_F(VideoControls, ReleasingTheSeekBarNearTheEndSeeksTo95Percent) {
    controls->PlayVideo("Videos/Lesson.mp4", false, false);
    driver.RunFor(1.5);
    auto* seek = canvas->scene()->FindObjectOfType<UI_VideoPositionSlider>();
    ASSERT_NE(seek, nullptr);
    const engine::Rect bar = engine::ScreenRectOf(seek->gameObject());
    const float y = bar.y + bar.height / 2;
    // Grabs the bar at its middle height and lets go at 97 percent, beyond the furthest point a
    // release seeks to.
    driver.Drag({bar.x + bar.width * 0.5f, y}, {bar.x + bar.width * 0.97f, y});
    driver.Tick();
    EXPECT_FALSE(seek->bDragging);
    // The seek lands at 0.95 * 125 = 118.75 s instead of 121.25 s. The tolerance of 0.01 is 1.25 s
    // of video, which covers what plays during the tick.
    EXPECT_NEAR(player->Position(), 0.95f, 0.01f);
}

TEST_F(VideoControls, APositionReportWhileTheBarIsHeldLeavesTheBar) {
    auto* seek = canvas->scene()->FindObjectOfType<UI_VideoPositionSlider>();
    auto* positions = canvas->scene()->FindObjectOfType<VideoPositionManager>();
    seek->SetValue(0.3f);
    // Set by hand in place of a real drag. The same report of 0.6 is sent again once it is
    // cleared, so only the flag can explain the difference.
    seek->bDragging = true;
    positions->onPlayerPositionChanged(0.6f);
    EXPECT_EQ(seek->value(), 0.3f);
    seek->bDragging = false;
    positions->onPlayerPositionChanged(0.6f);
    EXPECT_EQ(seek->value(), 0.6f);
}

// Every screen and game starts its videos through StartVideo: what a start names is set
// for the new video (the loop flag from its first pass on), and what it leaves unset stays
// as the start before left it.
TEST_F(VideoControls, AVideoStartSetsWhatItNamesAndLeavesTheRest) {
    using SkipAndNext = VideoStart::SkipAndNext;
    // The order of the rows matters, as each builds on the one before. Row two names nothing and
    // keeps loop and skip from row one; row four names no loop, keeps false from row three, and
    // hides both buttons with an empty SkipAndNext.
    const struct {
        std::optional<bool> loop;
        std::optional<SkipAndNext> buttons;
        bool loops, skip, next;
    } starts[] = {
        {true, SkipAndNext{true, false}, true, true, false},
        {std::nullopt, std::nullopt, true, true, false},
        {false, SkipAndNext{false, true}, false, false, true},
        {std::nullopt, SkipAndNext{}, false, false, false},
    };
    engine::CanvasGroup& surface = *controls->rawMovieCanvas;
    for (const auto& start : starts) {
        SCOPED_TRACE(testing::Message() << "loops " << start.loops << ", skip " << start.skip
                                        << ", next " << start.next);
        // The tick lets the surface react to the stop before the new start; a reaction arriving
        // later could undo what StartVideo sets.
        player->Stop();
        driver.Tick();
        // Turned off first, so the check below proves that StartVideo turns input back on.
        MovieSurface::SetInput(&surface, false);
        const uint64_t before = player->PlayId();
        const uint64_t playId = StartVideo(
            "Videos/Short.mp4",
            {.player = player, .surface = &surface, .loop = start.loop, .buttons = start.buttons});
        EXPECT_EQ(playId, player->PlayId());
        EXPECT_GT(playId, before);
        EXPECT_EQ(player->Loop(), start.loops);
        EXPECT_EQ(Shown(controls->btnSkip), start.skip);
        EXPECT_EQ(Shown(controls->btnNext), start.next);
        EXPECT_TRUE(surface.interactable && surface.blocksRaycasts);
        driver.RunFor(2.5);  // past the 2 s video's end
        // After 2.5 s a looping 2 s video is in its second pass, while one without loop has ended
        // and can no longer play.
        EXPECT_EQ(player->AbleToPlay(), start.loops);
    }
}

}  // namespace
