/*
 * Checks how sound effects and other pooled objects are taken from the object pool and given back,
 * and how the background music follows the player's settings. The Sound tests ask the scene's
 * sound manager to play made-up clips, run the driver's clock past their length and count the
 * objects that are out of the pool. The Pooling tests take one object out and follow it through
 * immediate and delayed returns. Both use the same pool, kObjectPool, and both load the box scene
 * first, since it holds the sound manager they rely on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/event_bus.h"
#include "engine/media/audio.h"
#include "engine/scene/object_pool.h"
#include "engine/ui/ui_selectable.h"
#include "shell/media/sound_loader.h"
#include "shell/media/sound_manager.h"
#include "shell/state/player_profile.h"
#include "shell/util/pool_object.h"
#include "tests/shell/box_scene.h"

using namespace shell;

namespace {

// Makes a clip without any sound file. Its length in seconds decides how long the player stays out
// of the pool.
engine::AudioClipRef Clip(const char* name, float length) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{name, name, length});
}

struct Sound : box_test::BoxScene {
    SoundManager* sound = nullptr;

    void SetUp() override {
        Load();
        sound = SoundManager::instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(sound, nullptr);
    }
    static engine::SpawnPool& Pool() { return engine::PoolManager::Pool(kObjectPool); }
    // Counts the players that are out of the pool, which includes the 0.1 s after a clip has
    // ended.
    static size_t Playing() { return Pool().SpawnedCount(box_builders::kSoundClipPrefab); }
};

TEST_F(Sound, AnEffectsPlayerReturnsToThePool0point1SecondsAfterTheClipEnds) {
    engine::AudioSource* source = sound->PlayAudioClip(Clip("Boom", 1.5f), {}, 1.0f);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip->name, "Boom");
    EXPECT_EQ(Playing(), 1u);
    // The return is due at 1.5 + 0.1 = 1.6 s: at 1.55 s the player is still out, at 1.65 s it is
    // back and free for reuse.
    driver.RunFor(1.55);
    EXPECT_EQ(Playing(), 1u);
    driver.RunFor(0.1);
    EXPECT_EQ(Playing(), 0u);
    EXPECT_EQ(Pool().FreeCount(box_builders::kSoundClipPrefab), 1u);
}

// The first clip lasts 1 s and is still playing, so the second effect needs an object of its own;
// sharing one would cut the first off.
TEST_F(Sound, TwoEffectsStarted0point1SecondsApartPlayOnTwoObjects) {
    engine::AudioSource* first = sound->PlayAudioClip(Clip("A", 1.0f), {}, 1.0f);
    driver.RunFor(0.1);
    engine::AudioSource* second = sound->PlayAudioClip(Clip("B", 1.0f), {}, 0.1f);
    driver.Tick();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(second->volume, 0.1f);
    EXPECT_EQ(Playing(), 2u);
}

TEST_F(Sound, MutedEffectsAndMissingClipsTakeNothingFromThePool) {
    EXPECT_EQ(sound->PlayAudioClip(nullptr, {}, 1.0f), nullptr);
    EXPECT_TRUE(log.Contains("Clip doesn't exist"));
    PlayerProfile::MuteSFX(true);
    EXPECT_EQ(sound->PlayAudioClip(Clip("A", 1.0f), {}, 1.0f), nullptr);
    EXPECT_EQ(sound->PlaySFX(SFXType::Max, {}, 1.0f), nullptr);
    EXPECT_EQ(Playing(), 0u);
    // A count of zero out would also hold if a player had been taken and put back. No free one
    // either shows that none was made.
    EXPECT_EQ(Pool().FreeCount(box_builders::kSoundClipPrefab), 0u);
}

// The stored volume is 0 in a new data folder, so the source runs but is silent without being
// muted.
TEST_F(Sound, OnAFreshInstallationTheMusicPlaysUnmutedAtVolumeZero) {
    engine::AudioSource* music = sound->curBackgroundMusic.get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->mute);
    EXPECT_EQ(music->volume, 0.0f);

    engine::EventBus::Broadcast("OnMusicVolumeChanged", 0.7f);
    EXPECT_EQ(music->volume, 0.7f);
    EXPECT_EQ(PlayerProfile::VolumeMusic(), 0.0f);  // applied, not stored

    PlayerProfile::MuteMusic(true);
    // The change is announced after the setting is stored, and the music is then both muted and
    // stopped.
    engine::EventBus::Broadcast("ChangeMusic", false);
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(Sound, PausedMusicResumesWhereItStopped) {
    engine::AudioSource* music = sound->curBackgroundMusic.get();
    driver.RunFor(2.0);
    sound->PauseMusic();
    driver.RunFor(1.0);
    // Read after the paused second. Music begun again from the start would stand at about 0.5
    // after the next step, not at half a second more than this.
    const float at = music->time();
    sound->ResumeMusic();
    driver.RunFor(0.5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), at + 0.5f, 0.05f);
}

TEST_F(Sound, AButtonPlaysItsClickSoundThroughTheSoundManager) {
    UI_Button* button = box_builders::Button("Play", canvas, {0, 0, 100, 100}, "ID_OK");
    button->audioClicked = Clip("Click", 0.2f);
    // Gets past the lock that holds buttons for a while after they are switched on; a press during
    // it would not count.
    driver.RunFor(1.0);
    button->btnMain->Press();
    driver.Tick();
    EXPECT_EQ(Playing(), 1u);
    // The 0.2 s click and the 0.1 s after it are over by now.
    driver.RunFor(0.4);
    EXPECT_EQ(Playing(), 0u);
}

TEST_F(Sound, TheLoadersReadTheirClipsAndNameTheMissingOnes) {
    // Adding the component is enough to fill the static clips, as no frame runs before they are
    // read.
    engine::GameObject::Create("Loader", canvas)->AddComponent<SoundLoader>();
    ASSERT_NE(SoundLoader::SFX_Success.get(), nullptr);
    EXPECT_EQ(SoundLoader::SFX_Success->length, 1.5f);
    EXPECT_EQ(SoundLoader::ButtonClickSound.get(), nullptr);
    EXPECT_EQ(SoundLoader::LoadAudioClip("MusicAndSFXs/SFXs/", "SFX_Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("SFX_Nothing : Not Loaded"));
}

// A pooled object that counts its OnSpawn calls.
struct Item : PoolObject {
    // Stays at 0 when the pool alone hands the object out; the item's own Spawn leads to the call.
    int spawns = 0;
    void OnSpawn() override { ++spawns; }
};

struct Pooling : box_test::BoxScene {
    engine::GameObject* object = nullptr;
    Item* item = nullptr;

    void SetUp() override {
        Load();
        engine::Prefabs::Register("Item", [](engine::GameObject* under) {
            engine::GameObject* made = engine::GameObject::Create("Item", under);
            made->AddComponent<Item>();
            return made;
        });
        // Taken from the pool directly, so each test starts with an object that is out and has no
        // delayed call waiting.
        object = engine::PoolManager::Pool(kObjectPool).Spawn("Item");
        item = object->GetComponent<Item>();
    }
    static bool Spawned(engine::GameObject* o) {
        return engine::PoolManager::Pool(kObjectPool).IsSpawned(o);
    }
};

TEST_F(Pooling, SpawnCallsOnSpawn0point05SecondsLater) {
    item->Spawn();
    EXPECT_EQ(item->spawns, 0);
    driver.RunFor(0.06);
    EXPECT_EQ(item->spawns, 1);
}

TEST_F(Pooling, ADelayedDespawnSkipsAnObjectDespawnedOrReusedMeanwhile) {
    SoundManager* owner = SoundManager::instance();
    // The delayed form is a coroutine. The sound manager runs it, so the wait goes on after the
    // item itself has been returned.
    owner->StartCoroutine(item->DeSpawn(2.0f));
    driver.RunFor(1.0);
    item->DeSpawn();
    EXPECT_FALSE(Spawned(object));
    driver.RunFor(0.5);
    // Spawned again for another use before the first wait is over.
    ASSERT_EQ(engine::PoolManager::Pool(kObjectPool).Spawn("Item"), object);
    // The old wait ends at 2 s, while the object is out for its second use since 1.5 s. At 2.5 s
    // it must still be out, so the wait has to notice that the object was returned in between and
    // not just look at whether it is out.
    driver.RunFor(1.0);
    EXPECT_TRUE(Spawned(object));
}

TEST_F(Pooling, ADelayedDespawnReturnsTheObjectWhenItIsStillOut) {
    // The argument is the time after which the item returns by itself: still out at 0.9 s, back at
    // 1.1 s.
    item->Spawn(1.0f);
    driver.RunFor(0.9);
    EXPECT_TRUE(Spawned(object));
    driver.RunFor(0.2);
    EXPECT_FALSE(Spawned(object));
}

TEST_F(Pooling, DespawnWithScaleChangesNothing) {
    object->transform().localScale = {2, 2, 2};
    item->DeSpawnWithScale({0, 0, 0}, 0.1f);
    // Well past the 0.1 s asked for, so a late effect would show too.
    driver.RunFor(0.5);
    EXPECT_TRUE(Spawned(object));
    EXPECT_EQ(object->transform().localScale.x, 2.0f);
}

}  // namespace
