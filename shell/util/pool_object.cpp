#include "shell/util/pool_object.h"

#include "engine/scene/object_pool.h"

namespace shell {

namespace {

engine::Routine DespawnAfter(engine::Ref<PoolObject> item, float delay, uint64_t generation) {
    co_await engine::Wait(delay);
    // Despawned in the meantime (switched off), or despawned and spawned again for
    // another use: this wait no longer speaks for the object.
    if (!item || !item->gameObject()->activeSelf() || item->spawnGeneration() != generation)
        co_return;
    engine::PoolManager::Pool(kObjectPool).Despawn(item->gameObject());
}

}  // namespace

PoolObject::PoolObject() {
    RegisterHandler("OnSpawn", [this] { OnSpawn(); });
}

void PoolObject::DeSpawn() {
    engine::PoolManager::Pool(kObjectPool).Despawn(gameObject());
}

void PoolObject::Spawn() {
    Invoke("OnSpawn", kOnSpawnSeconds);
}

void PoolObject::Spawn(float despawnTime) {
    StartCoroutine(DeSpawn(despawnTime));
}

engine::Routine PoolObject::DeSpawn(float delay) {
    return DespawnAfter(engine::Ref<PoolObject>(this), delay, spawnGeneration_);
}

}  // namespace shell
