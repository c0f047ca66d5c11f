/*
 * Plays a short clip frame by frame and compares the events a listener records, and the player's
 * clock, with the expected ones. A scene holds an engine, a player and a log that listens to it; a
 * test calls the player, then ticks the engine in steps of 0.1 s. Calls change the player at once,
 * but their events wait for a later tick, so a frame has to run before the log shows them.
 */
#include "engine/media/video_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/media/media_catalogue.h"
#include "engine/ui/ui_graphic.h"
#include "tests/support/player_event_log.h"

using namespace engine;

namespace {

using EventLog = tavik_test::PlayerEventLog;
const std::vector<std::string>& kOpening = tavik_test::kOpeningEvents;

// Puts the lists end to end and keeps repeats, so kOpening may appear twice in one expectation.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The engine is a member, so it exists before the constructor's body creates any object and lasts
// as long as the scene. The two pointers are borrowed; the scene does not delete them.
struct PlayerScene {
    Engine engine;
    VideoPlayer* player;
    EventLog* log;
    PlayerScene() {
        MediaCatalogue::current().AddVideo({"Videos/Lesson.mp4", "Lesson", 0.5});
        GameObject* o = GameObject::Create("Player");
        player = o->AddComponent<VideoPlayer>();
        log = GameObject::Create("Screen")->AddComponent<EventLog>();
        player->AddListener(log);
        player->SetPath("Videos/Lesson.mp4");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Tick(0.1);
    }
};

}  // namespace

TEST(VideoPlayerEvents, FollowTheDocumentedSequence) {
    struct Case {
        const char* what;
        std::function<void(PlayerScene&)> run;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"natural end",
         [](PlayerScene& s) {
             s.player->Play();
             // Ten ticks are 1 s against a clip of 0.5 s, which leaves frames over for the end
             // events to be delivered.
             s.Frames(10);
         },
         Join({kOpening, {"EndReached", "Stopped"}})},
        {"stop while playing",
         [](PlayerScene& s) {
             s.player->Play();
             s.Frames(2);
             s.player->Stop();
             // The second stop must add nothing: one Stopped is expected, and no EndReached though
             // the frames that follow outlast the clip.
             s.player->Stop();
             s.Frames(10);
         },
         Join({kOpening, {"Stopped"}})},
        {"stop while paused",
         [](PlayerScene& s) {
             s.player->Play();
             s.Frames(1);
             s.player->Pause();
             s.Frames(1);
             s.player->Stop();
             s.Frames(2);
         },
         Join({kOpening, {"Paused", "Stopped"}})},
        {"stop then play in the same frame",
         [](PlayerScene& s) {
             s.player->Play();
             s.Frames(2);
             s.player->Stop();
             // Both calls fall between two ticks, so a single frame has to deliver the stop and
             // the whole second opening, in that order.
             s.player->Play();
             s.Frames(1);
         },
         Join({kOpening, {"Stopped"}, kOpening})},
        {"stop of an idle player",
         [](PlayerScene& s) {
             s.player->Stop();
             s.Frames(3);
         },
         {}},
        {"unknown path",
         [](PlayerScene& s) {
             s.player->SetPath("Videos/Missing.mp4");
             // The catalogue has no such path, so the log gets Error alone, without the opening
             // events.
             s.player->Play();
             s.Frames(3);
         },
         {"Error"}},
        {"pause and play on",
         [](PlayerScene& s) {
             s.player->Play();
             s.Frames(1);
             s.player->Pause();
             s.Frames(1);
             s.player->Play();
             s.Frames(1);
         },
         Join({kOpening, {"Paused", "Playing"}})},
    };
    for (const auto& c : cases) {
        PlayerScene scene;
        c.run(scene);
        EXPECT_EQ(scene.log->events, c.expected) << c.what;
    }
}

TEST(VideoPlayerEvents, AreDeliveredInTheNextFrameAndTimeRunsOnTheGameClock) {
    PlayerScene s;
    auto* surface = GameObject::Create("Movie")->AddComponent<RawImage>();
    s.player->renderTarget = surface;
    s.player->Play();
    EXPECT_TRUE(s.player->IsPlaying());
    EXPECT_TRUE(s.log->events.empty());
    EXPECT_EQ(s.player->Length(), 500);
    s.Frames(1);
    EXPECT_EQ(s.log->events, kOpening);
    EXPECT_EQ(surface->texture, "Videos/Lesson.mp4");
    EXPECT_EQ(s.player->Time(), 100);
    EXPECT_EQ(s.log->lastTime, -1);  // reported in the frame after
    s.Frames(1);
    EXPECT_EQ(s.log->lastTime, 100);
    EXPECT_FLOAT_EQ(s.log->lastPosition, 0.2f);

    // Ticks still run at scale 0 but add no playing time, so the clock stays at 200 ms.
    Time::SetTimeScale(0);
    s.Frames(5);
    EXPECT_EQ(s.player->Time(), 200);
    // The scale is static, not part of the scene, and the frames below need it back at 1.
    Time::SetTimeScale(1);

    s.player->SetPosition(0.5f);
    EXPECT_EQ(s.player->Time(), 250);
    s.Frames(4);  // 350, 450, the end; its events come in the frame after
    EXPECT_EQ(s.player->Time(), 0);
    EXPECT_FALSE(s.player->IsPlaying());
    EXPECT_EQ(s.log->lastTime, 500);
    EXPECT_FLOAT_EQ(s.log->lastPosition, 1);
}

TEST(VideoPlayerEvents, ReachEveryListenerInTheOrderTheyJoinedUntilItIsDestroyed) {
    PlayerScene s;
    std::vector<std::string> order;
    auto* other = GameObject::Create("Game")->AddComponent<EventLog>();
    // `other` is passed as the callback's owner; the last check relies on the callback going away
    // with it.
    s.player->AddStoppedEvent([&] { order.push_back("callback"); }, other);
    s.player->AddListener(other);
    s.log->events.clear();
    s.player->Play();
    s.Frames(1);
    s.player->Stop();
    s.Frames(1);
    EXPECT_EQ(order, std::vector<std::string>{"callback"});
    EXPECT_EQ(other->events.back(), "Stopped");
    EXPECT_EQ(s.log->events.back(), "Stopped");

    Destroy(other->gameObject());
    s.Frames(1);
    s.player->Play();
    s.player->Stop();
    s.Frames(1);
    EXPECT_EQ(order.size(), 1u);
}

TEST(VideoPlayerEvents, ALoopingVideoStartsAgainWithoutEnding) {
    PlayerScene s;
    s.player->SetLoop(true);
    s.player->Play();
    s.Frames(7);
    EXPECT_TRUE(s.player->IsPlaying());
    // Seven frames are 700 ms; the clip wraps at 500 and stands at 200.
    EXPECT_EQ(s.player->Time(), 200);
    EXPECT_EQ(s.log->events, kOpening);
}

TEST(VideoPlayer, EveryEventCarriesThePlayIdOfTheOpeningThatRaisedIt) {
    PlayerScene s;
    MediaCatalogue::current().AddVideo({"Videos/Other.mp4", "Other", 0.5});
    std::vector<std::pair<std::string, uint64_t>> seen;
    // The id is read inside the callbacks because it is set during delivery; after the frames it
    // is 0 again.
    s.player->AddStoppedEvent([&] { seen.emplace_back("Stopped", s.player->DeliveringPlayId()); });
    s.player->AddOpeningEvent([&] { seen.emplace_back("Opening", s.player->DeliveringPlayId()); });
    EXPECT_EQ(s.player->PlayId(), 0u);
    s.player->Play();
    const uint64_t first = s.player->PlayId();
    s.Frames(2);
    s.player->Pause();
    s.player->Play();  // resuming keeps the id
    EXPECT_EQ(s.player->PlayId(), first);
    // A stop and another opening in one frame: the stop is still the first video's.
    s.player->Stop();
    s.player->SetPath("Videos/Other.mp4");
    s.player->Play();
    // PlayId() already names the second video while the first one's stop is still waiting, so an
    // event has to carry the id it was raised with.
    const uint64_t second = s.player->PlayId();
    EXPECT_NE(second, first);
    s.Frames(2);
    const std::vector<std::pair<std::string, uint64_t>> expected = {
        {"Opening", first}, {"Stopped", first}, {"Opening", second}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(s.player->DeliveringPlayId(), 0u);
    EXPECT_TRUE(s.player->IsFromPlay(second));
    EXPECT_FALSE(s.player->IsFromPlay(first));
    // 0 stands for no play, as before the first Play, and matches nothing.
    EXPECT_FALSE(s.player->IsFromPlay(0));
}
