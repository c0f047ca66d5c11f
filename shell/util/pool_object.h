#pragma once
// Base of the scene objects that come from the one object pool "ObjectPool" and return
// to it (list rows, news rows, sound-effect players): start and per-frame hooks, and
// despawning at once or after a delay.

#include <cstdint>

#include "engine/core/routine.h"
#include "engine/scene/game_object.h"
#include "engine/util/math.h"

namespace shell {

inline constexpr const char* kObjectPool = "ObjectPool";

class PoolObject : public engine::Component {
  public:
    static constexpr double kOnSpawnSeconds = 0.05;

    PoolObject();

    virtual void Started() {}
    virtual void Initialise() {}
    virtual void ObjectUpdate() {}
    virtual void OnSpawn() {}
    // Returns the object to "ObjectPool" at once.
    virtual void DeSpawn();
    virtual void DeSpawnWithScale(engine::Vector3, float) {}
    // Calls "OnSpawn" by name 0.05 s later.
    virtual void Spawn();
    // Starts, on this component, the delayed despawn of DeSpawn(despawnTime).
    virtual void Spawn(float despawnTime);
    // A routine that waits `delay` seconds of game time, then returns the object to the
    // pool if it is still active and has not been spawned again meanwhile. Whoever
    // starts it owns it (the sound manager runs those of its effect players).
    virtual engine::Routine DeSpawn(float delay);
    virtual engine::Routine DeSpawnWithDelay(float delay) { return DeSpawn(delay); }

    // Counts the times the object has been switched on: each spawn from the pool is one.
    uint64_t spawnGeneration() const { return spawnGeneration_; }

    void Start() override { Started(); }
    void Update() override { ObjectUpdate(); }
    void OnEnable() override { ++spawnGeneration_; }

  private:
    uint64_t spawnGeneration_ = 0;
};

}  // namespace shell
