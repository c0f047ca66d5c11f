// The video player on real files, decoded on the fake clock without a sound device:
// its pictures, its length and time from the file, the end, seeking, pausing, looping,
// and damaged files ending as the error event.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/media/media_catalogue.h"
#include "engine/media/media_decoder.h"
#include "engine/media/media_files.h"
#include "engine/media/video_player.h"
#include "tests/support/media_files.h"
#include "tests/support/player_event_log.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 25;  // the test videos' frame time
// Half a picture's time, so the clock cannot jump over a whole picture in one tick.
constexpr double kTick = 1.0 / 50;

using EventLog = tavik_test::PlayerEventLog;
const std::vector<std::string>& kOpening = tavik_test::kOpeningEvents;

// One engine with a player of "Videos/Test.mp4", a file of one second the catalogue
// thinks is nine seconds long.
struct DecodingScene {
    // Members are made in this order, and the constructor's catalogue and object calls need a live
    // engine, so it comes first; it is also the last to be destroyed.
    Engine engine;
    tavik_test::MediaFolder media;
    VideoPlayer* player = nullptr;
    EventLog* log = nullptr;
    // Receives what went wrong while making the video. The tests assert that it is empty before
    // they use the scene, so a failed setup is not mistaken for a player fault.
    std::string made;
    explicit DecodingScene(const tavik_test::TestVideo& video = {}) {
        MediaCatalogue::current().AddVideo({"Videos/Test.mp4", "Test", 9.0});
        media.MakeVideo("Videos/Test.mp4", video, &made);
        player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
        log = GameObject::Create("Screen")->AddComponent<EventLog>();
        // Added before the path is set and before Play, so that the log holds the events from the
        // very first.
        player->AddListener(log);
        player->SetPath("Videos/Test.mp4");
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            engine.Tick(kTick);
    }
    // Frames until the player stops, at most `seconds`; the game time it took.
    double RunUntilIdle(double seconds) {
        const double start = engine.clock().time();
        // The time limit keeps a player that never stops from hanging the test.
        while (player->AbleToPlay() && engine.clock().time() - start < seconds)
            engine.Tick(kTick);
        return engine.clock().time() - start;
    }
};

}  // namespace

TEST(VideoDecoding, PicturesComeInOrderAndTheEndComesAtTheFilesLength) {
    SKIP_WITHOUT_FFMPEG();
    DecodingScene s;
    ASSERT_TRUE(s.made.empty()) << s.made;
    s.player->Play();
    // True when the player reads a real file; the test with the absent file below gets false and
    // runs on the catalogue's length alone.
    EXPECT_TRUE(s.player->Decodes());
    EXPECT_EQ(s.player->Length(), 1000);  // the file's, not the catalogue's
    std::vector<double> times;
    // Zero means no picture seen yet. The same picture is met on several ticks, and only a new
    // serial marks the next one.
    uint64_t lastSerial = 0;
    const double start = s.engine.clock().time();
    double endedAt = -1;
    // Goes on well past the one-second file, so that events raised after the stop would show up in
    // the log too.
    while (s.engine.clock().time() - start < 3) {
        s.engine.Tick(kTick);
        if (const auto& picture = s.player->Picture()) {
            if (picture->serial != lastSerial) {
                EXPECT_GT(picture->serial, lastSerial);
                times.push_back(picture->time);
                lastSerial = picture->serial;
            }
            EXPECT_EQ(picture->width, 160);
            EXPECT_EQ(picture->height, 90);
        }
        // Keeps only the first tick on which the player was found stopped.
        if (endedAt < 0 && !s.player->AbleToPlay())
            endedAt = s.engine.clock().time() - start;
    }
    // One second at 25 pictures a second gives about 25; the lower bound leaves room for a few not
    // being seen.
    ASSERT_GE(times.size(), 20u);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GT(times[i], times[i - 1]);
    EXPECT_NEAR(times.front(), 0, 1e-6);
    // The player stops in the frame its clock passes the last picture's end (the
    // clock starts in the frame after Play()).
    EXPECT_NEAR(endedAt, 1.0 + kTick, kFrame);
    EXPECT_EQ(s.log->events,
              (std::vector<std::string>{"Opening", "Buffering 100", "ImageReady", "Prepared",
                                        "Playing", "EndReached", "Stopped"}));
    s.Ticks(2);
    // The last reported time is the full length, not the start of the last picture, which would be
    // 24 / 25 of a second, or 960.
    EXPECT_EQ(s.log->lastTime, 1000);
}

TEST(VideoDecoding, ASeekLandsWithinOneFrameAndAPauseHoldsThePicture) {
    SKIP_WITHOUT_FFMPEG();
    DecodingScene s;
    ASSERT_TRUE(s.made.empty()) << s.made;
    s.player->Play();
    s.Ticks(5);
    s.player->SetTime(600);
    // The new time can be read at once, in milliseconds, while the picture is checked only after a
    // tick.
    EXPECT_EQ(s.player->Time(), 600);
    s.Ticks(1);
    ASSERT_TRUE(s.player->Picture());
    // The clock has moved one tick since the seek, to 0.62, and the picture on show may differ
    // from that by up to one frame, 0.04.
    EXPECT_NEAR(s.player->Picture()->time, 0.6 + kTick, kFrame);
    // A position is a fraction of the length: 0.2 of 1000 milliseconds is 200.
    s.player->SetPosition(0.2f);
    s.Ticks(1);
    EXPECT_NEAR(s.player->Picture()->time, 0.2 + kTick, kFrame);

    s.player->Pause();
    s.Ticks(1);
    const uint64_t held = s.player->Picture()->serial;
    const int64_t heldTime = s.player->Time();
    // Thirty ticks are 0.6 seconds, time for about 15 pictures if the player were still running.
    s.Ticks(30);
    EXPECT_EQ(s.player->Picture()->serial, held);
    EXPECT_EQ(s.player->Time(), heldTime);
    s.player->Play();
    s.Ticks(5);
    EXPECT_GT(s.player->Picture()->serial, held);
    EXPECT_GT(s.player->Time(), heldTime);
    // Neither seek raised an event, and going on after the pause raises "Playing" alone, without
    // the opening sequence.
    EXPECT_EQ(s.log->events,
              (std::vector<std::string>{"Opening", "Buffering 100", "ImageReady", "Prepared",
                                        "Playing", "Paused", "Playing"}));
}

TEST(VideoDecoding, ALoopingVideoStartsAgainWithoutEnding) {
    SKIP_WITHOUT_FFMPEG();
    DecodingScene s;
    ASSERT_TRUE(s.made.empty()) << s.made;
    s.player->Play();
    s.player->SetLoop(true);
    std::vector<int64_t> times;
    // Two and a half seconds of a one-second file: two full passes and half of a third, hence two
    // restarts.
    while (s.engine.clock().time() < 2.5) {
        s.engine.Tick(kTick);
        times.push_back(s.player->Time());
    }
    EXPECT_TRUE(s.player->IsPlaying());
    // The restarts are silent: no "EndReached" and no second opening.
    EXPECT_EQ(s.log->events, kOpening);
    // The time ran up to the length, started again from the beginning, twice.
    int restarts = 0;
    for (size_t i = 1; i < times.size(); ++i)
        if (times[i] < times[i - 1]) {
            ++restarts;
            // A restart falls between two ticks, so the times on either side are only near 0 and
            // 1000; 60 milliseconds is three ticks.
            EXPECT_LT(times[i], 60);
            EXPECT_GT(times[i - 1], 940);
        }
    EXPECT_EQ(restarts, 2);
    ASSERT_TRUE(s.player->Picture());
    // Unlike Time(), which drops back on each pass, a picture's time keeps growing: about 2.5
    // here, not 0.5.
    EXPECT_NEAR(s.player->Picture()->time, 2.5, 2 * kFrame);  // the clock counts on

    // Turned off, the loop ends at the end of the pass under way.
    s.player->SetLoop(false);
    // About half a pass is left, so the stop comes after some 0.5 seconds; one more full pass
    // would take about 1.5.
    EXPECT_LT(s.RunUntilIdle(3), 0.6);
    s.Ticks(1);
    EXPECT_EQ(s.log->events,
              (std::vector<std::string>{"Opening", "Buffering 100", "ImageReady", "Prepared",
                                        "Playing", "EndReached", "Stopped"}));
}

TEST(VideoDecoding, DamagedFilesEndAsTheErrorEvent) {
    SKIP_WITHOUT_FFMPEG();
    struct Case {
        const char* what;
        // Runs after the scene has made a good file and before Play, so it replaces or cuts the
        // very file the player is about to open.
        std::function<void(tavik_test::MediaFolder&)> damage;
        bool opens;  // the opening sequence comes before the error
    };
    // Where the index sits decides the first two cases. At the end of the file it is lost with the
    // cut, so the video never opens; at the front it survives, and the player opens the file and
    // fails only when the data runs out.
    const std::vector<Case> cases = {
        {"cut in half, its index at the end",
         [](tavik_test::MediaFolder& m) { m.CutShort("Videos/Test.mp4", 0.5); }, false},
        {"cut in half, its index first",
         [](tavik_test::MediaFolder& m) {
             m.MakeVideo("Videos/Test.mp4", {.seconds = 2, .indexFirst = true});
             m.CutShort("Videos/Test.mp4", 0.5);
         },
         true},
        {"not a video", [](tavik_test::MediaFolder& m) { m.Write("Videos/Test.mp4", "Hello\n"); },
         false},
        {"only sound", [](tavik_test::MediaFolder& m) { m.MakeTone("Videos/Test.mp4", 0.5, 440); },
         false},
        {"an empty file", [](tavik_test::MediaFolder& m) { m.Write("Videos/Test.mp4", ""); },
         false},
    };
    // A new scene for each case, so that no events and no damaged file carry over to the next.
    for (const Case& c : cases) {
        DecodingScene s;
        ASSERT_TRUE(s.made.empty()) << s.made;
        c.damage(s.media);
        s.player->Play();
        s.RunUntilIdle(4);
        s.Ticks(2);
        std::vector<std::string> expected = c.opens ? kOpening : std::vector<std::string>{};
        // The error takes the place of the ending: neither "EndReached" nor "Stopped" comes with
        // it.
        expected.push_back("Error");
        EXPECT_EQ(s.log->events, expected) << c.what;
        EXPECT_FALSE(s.player->IsPlaying()) << c.what;
        // A stop after the error takes the ordinary way (a stop of an idle player
        // raises nothing).
        s.player->Stop();
        s.Ticks(1);
        if (c.opens)
            expected.push_back("Stopped");
        EXPECT_EQ(s.log->events, expected) << c.what;
    }
}

TEST(VideoDecoding, WithoutItsFileAVideoPlaysForItsCatalogueLengthAndTheLogSaysSoOnce) {
    Engine engine;
    tavik_test::MediaFolder media;
    // The count at the end covers all that was captured, so messages from before this test must go
    // first.
    Log::ClearCapture();
    MediaCatalogue::current().AddVideo({"Videos/Absent.mp4", "Absent", 0.3});
    auto* player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
    player->SetPath("Videos/Absent.mp4");
    // The same path is played twice, and the second round must add no second message.
    for (int round = 0; round < 2; ++round) {
        player->Play();
        EXPECT_FALSE(player->Decodes());
        // The catalogue's 0.3 seconds, given in milliseconds.
        EXPECT_EQ(player->Length(), 300);
        // Longer than those 0.3 seconds, so the player has to stop by itself, with no file to tell
        // it the end.
        engine.RunFor(0.5, kTick);
        EXPECT_FALSE(player->AbleToPlay());
    }
    EXPECT_EQ(Log::Count("no file for the video Videos/Absent.mp4"), 1u);
}

TEST(MediaDecoder, ProbesALengthAndRefusesWhatIsNoMedia) {
    SKIP_WITHOUT_FFMPEG();
    tavik_test::MediaFolder media(false);
    ASSERT_TRUE(media.MakeVideo("a.mp4", {.seconds = 0.6, .toneHz = 440}));
    ASSERT_TRUE(media.MakeTone("b.wav", 0.25, 440));
    // The name promises a video but the content is one byte repeated, so the probe has to judge by
    // what is inside.
    ASSERT_TRUE(media.Write("c.mp4", std::string(4096, '\x47')));
    MediaDecoder::Info info;
    ASSERT_TRUE(MediaDecoder::Probe(media.path() / "a.mp4", &info, nullptr));
    EXPECT_NEAR(info.length, 0.6, 0.05);
    EXPECT_TRUE(info.hasVideo);
    EXPECT_TRUE(info.hasSound);
    EXPECT_EQ(info.width, 160);
    // The same `info` is used again, so this probe must also clear the hasVideo left true by the
    // first file.
    ASSERT_TRUE(MediaDecoder::Probe(media.path() / "b.wav", &info, nullptr));
    // The length of the sound file is held to a millisecond; the video above is allowed 0.05
    // seconds, a little over one picture.
    EXPECT_NEAR(info.length, 0.25, 1e-3);
    EXPECT_FALSE(info.hasVideo);
    std::string error;
    EXPECT_FALSE(MediaDecoder::Probe(media.path() / "c.mp4", &info, &error));
    // A refusal comes with a reason, not just false.
    EXPECT_FALSE(error.empty());
    // A file that does not exist is refused in the same way, with false and no exception.
    EXPECT_FALSE(MediaDecoder::Probe(media.path() / "missing.mp4", &info, &error));
}
