/*
 * Hands out pooled objects by template name; both spawn methods draw on the one pool named by
 * shell::kObjectPool.
 */
#include "lessons/spawn_manager.h"

#include "engine/scene/object_pool.h"
#include "engine/scene/scene_singleton.h"
#include "lessons/news_item.h"
#include "shell/util/pool_object.h"

namespace lessons {

SpawnManager* SpawnManager::instance() {
    return engine::SceneSingleton<SpawnManager>::Get("SpawnManager");
}

// Inside the class the string member NewsItem hides the class of that name, hence the lessons:: in
// front of the type.
lessons::NewsItem* SpawnManager::SpawnNewsItem(engine::GameObject* parent) {
    engine::GameObject* row =
        engine::PoolManager::Pool(shell::kObjectPool).Spawn(NewsItem, {}, parent);
    if (!row)
        return nullptr;
    // A pooled row may have been used before, so its place and scale are set afresh under the
    // parent.
    row->transform().localPosition = {};
    row->transform().localScale = engine::Vector3::One();
    return row->GetComponent<lessons::NewsItem>();
}

engine::GameObject* SpawnManager::SpawnAudioClipObj(engine::Vector3 pos) {
    return engine::PoolManager::Pool(shell::kObjectPool).Spawn(AudioClipObj, pos);
}

}  // namespace lessons
