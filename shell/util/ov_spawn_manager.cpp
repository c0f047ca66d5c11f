/*
 * Forwards despawn requests to the pool named by kObjectPool, dropping null objects before the
 * pool is asked for.
 */
#include "shell/util/ov_spawn_manager.h"

#include "engine/scene/object_pool.h"
#include "engine/scene/scene_singleton.h"
#include "shell/util/pool_object.h"

namespace shell {

OV_SpawnManager* OV_SpawnManager::instance() {
    return engine::SceneSingleton<OV_SpawnManager>::Get("OV_SpawnManager");
}

void OV_SpawnManager::DespawnObject(engine::GameObject* object) {
    if (object)
        engine::PoolManager::Pool(kObjectPool).Despawn(object);
}

// Calls the pool directly, not PoolObject::DeSpawn(delay) with its spawn generation check.
void OV_SpawnManager::DespawnObject(engine::GameObject* object, float delay) {
    if (object)
        engine::PoolManager::Pool(kObjectPool).Despawn(object, delay);
}

}  // namespace shell
