/*
 * Checks audio playback without listening to it: the tests advance the engine's clock and ask the
 * source what would be heard. A shared scene registers one clip of 1.5 s and attaches it to a
 * source, and the play log of the audio system records what was started.
 */
#include "engine/media/audio.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/media/media_catalogue.h"

using namespace engine;

namespace {
struct AudioScene {
    // Declared first, so the engine exists before the constructor body uses the catalogue and
    // creates objects.
    Engine engine;
    AudioSource* source;
    AudioScene() {
        MediaCatalogue::current().AddClip({"SoundEffects/Click", "", 1.5});
        source = GameObject::Create("Sound")->AddComponent<AudioSource>();
        source->clip = Resources::LoadAudioClip("SoundEffects/Click");
    }
};
}  // namespace

TEST(Audio, ClipsComeFromTheCatalogueByResourcePath) {
    AudioScene s;
    ASSERT_TRUE(s.source->clip);
    EXPECT_EQ(s.source->clip->name, "Click");
    EXPECT_FLOAT_EQ(s.source->clip->length, 1.5f);
    EXPECT_EQ(Resources::LoadAudioClip("SoundEffects/Missing"), nullptr);
}

TEST(Audio, AClipEndsAfterItsLengthOnTheGameClock) {
    AudioScene s;
    s.engine.Tick(0.1);
    s.source->Play();
    EXPECT_EQ(s.source->Audible(), "Click");
    // This stops 0.1 s short of the clip's 1.5 s; the single tick after the standstill completes
    // it.
    s.engine.RunFor(1.4, 0.1);
    EXPECT_TRUE(s.source->isPlaying());
    Time::SetTimeScale(0);
    s.engine.RunFor(5, 0.1);  // the game clock stands still, and so does the clip
    EXPECT_TRUE(s.source->isPlaying());
    Time::SetTimeScale(1);
    s.engine.Tick(0.1);
    EXPECT_FALSE(s.source->isPlaying());
    EXPECT_EQ(s.source->Audible(), "");
}

TEST(Audio, PitchLoopMuteAndPauseChangeWhatIsHeard) {
    AudioScene s;
    s.source->pitch = 2;
    s.source->Play();
    s.engine.RunFor(0.8, 0.1);
    EXPECT_FALSE(s.source->isPlaying());  // twice as fast: 0.75 s

    s.source->pitch = 1;
    s.source->loop = true;
    s.source->Play();
    s.engine.RunFor(2.0, 0.1);
    EXPECT_TRUE(s.source->isPlaying());
    // After 2.0 s a looping clip of 1.5 s is 0.5 s into its second pass.
    EXPECT_NEAR(s.source->time(), 0.5f, 1e-3);

    s.source->mute = true;
    EXPECT_EQ(s.source->Audible(), "");
    s.source->mute = false;
    s.source->Pause();
    s.engine.RunFor(1.0, 0.1);
    EXPECT_NEAR(s.source->time(), 0.5f, 1e-3);
    s.source->UnPause();
    EXPECT_EQ(s.source->Audible(), "Click");

    s.source->gameObject()->SetActive(false);  // switching off stops it
    EXPECT_FALSE(s.source->isPlaying());
    // Only the two Play calls count: neither the loop's second pass nor UnPause adds an entry.
    ASSERT_EQ(AudioSystem::current().plays().size(), 2u);
    EXPECT_EQ(AudioSystem::current().plays()[0].source, "Sound");
    EXPECT_FLOAT_EQ(AudioSystem::current().plays()[0].pitch, 2);
}
