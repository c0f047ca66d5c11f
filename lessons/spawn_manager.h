#pragma once
// The application's spawn manager: takes news rows and audio-clip objects from the
// object pool "ObjectPool" (their templates are set in the scene) and returns objects
// to it.

#include <string>

#include "engine/util/math.h"
#include "shell/util/ov_spawn_manager.h"

namespace lessons {

class NewsItem;

class SpawnManager : public shell::OV_SpawnManager {
  public:
    // The pooled templates (prefab names).
    std::string AudioClipObj;
    std::string NewsItem;

    static SpawnManager* instance();

    // A news row under `parent`, at its origin with scale 1; null when the template is
    // missing.
    lessons::NewsItem* SpawnNewsItem(engine::GameObject* parent);
    engine::GameObject* SpawnAudioClipObj(engine::Vector3 pos);
};

}  // namespace lessons
