#include "shell/boxes/background_manager.h"

#include "engine/scene/scene_singleton.h"

namespace shell {

BackgroundManager* BackgroundManager::instance() {
    return engine::SceneSingleton<BackgroundManager>::Get("BackgroundManager");
}

}  // namespace shell
