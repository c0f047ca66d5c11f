/*
 * Looks the manager up by type and name on each call.
 */
#include "shell/util/ov_resources_manager.h"

#include "engine/scene/scene_singleton.h"

namespace shell {

OV_ResourcesManager* OV_ResourcesManager::instance() {
    return engine::SceneSingleton<OV_ResourcesManager>::Get("OV_ResourcesManager");
}

}  // namespace shell
