/*
 * Spawns, despawns and respawns objects through a pool in a running engine. Each test builds a
 * PoolFixture, whose prefab counts how often it has to make a new object, so reuse shows both as
 * the same pointer and as an unchanged count. Delayed despawns depend on engine time, which the
 * tests move on with RunFor in steps of 0.1 s.
 */
#include "engine/scene/object_pool.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {
// The engine is declared first so that it is running before the pool is looked up and the prefab
// registered. The prefab captures this, so the fixture must not be copied or moved, and must
// outlive every spawn.
struct PoolFixture {
    Engine engine;
    int built = 0;
    SpawnPool& pool = PoolManager::Pool("ObjectPool");
    PoolFixture() {
        Prefabs::Register("SoundClip", [this](GameObject* parent) {
            ++built;
            return GameObject::Create("SoundClip", parent);
        });
    }
};
}  // namespace

TEST(ObjectPools, DespawnSwitchesTheObjectOffAndTheNextSpawnReusesIt) {
    PoolFixture f;
    GameObject* a = f.pool.Spawn("SoundClip", {1, 2, 3});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->WorldPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(a->parent()->name(), "ObjectPool");
    f.pool.Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(f.pool.FreeCount("SoundClip"), 1u);
    GameObject* parent = GameObject::Create("List");
    parent->transform().localPosition = {10, 0, 0};
    GameObject* b = f.pool.Spawn("SoundClip", {10, 5, 0}, parent);
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->parent(), parent);
    // The position given to Spawn is a world position: (10, 5, 0) less the parent's (10, 0, 0)
    // leaves (0, 5, 0).
    EXPECT_EQ(b->transform().localPosition, (Vector3{0, 5, 0}));
    EXPECT_EQ(f.built, 1);
}

TEST(ObjectPools, ADelayedDespawnReturnsTheObjectAfterItsDelay) {
    PoolFixture f;
    GameObject* clip = f.pool.Spawn("SoundClip");
    f.pool.Despawn(clip, 1.6);
    f.engine.RunFor(1.5, 0.1);
    EXPECT_TRUE(f.pool.IsSpawned(clip));
    // This brings the time to 1.5 + 0.1 = 1.6 s, the delay asked for.
    f.engine.RunFor(0.1, 0.1);
    EXPECT_FALSE(f.pool.IsSpawned(clip));
    EXPECT_FALSE(clip->activeSelf());
}

TEST(ObjectPools, AStaleDelayedDespawnLeavesAReusedObjectAlone) {
    tavik_test::LogCapture log;
    PoolFixture f;
    GameObject* clip = f.pool.Spawn("SoundClip");
    f.pool.Despawn(clip, 2.0);
    f.engine.RunFor(1.0, 0.1);
    f.pool.Despawn(clip);
    EXPECT_EQ(f.pool.Spawn("SoundClip"), clip);  // spawned again before the 2 s are up
    // The time is now 1.0 + 1.5 = 2.5 s, past the 2.0 s at which the first despawn was due, yet it
    // must not end the second spawn.
    f.engine.RunFor(1.5, 0.1);
    EXPECT_TRUE(f.pool.IsSpawned(clip));

    f.pool.Despawn(clip);
    // The second despawn of the same object is reported in the log.
    f.pool.Despawn(clip);
    EXPECT_TRUE(log.Contains("is not a spawned object of this pool"));
    EXPECT_EQ(f.pool.Spawn("Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("no prefab named 'Nothing'"));
}
