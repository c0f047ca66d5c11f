/*
 * Finds the scene's font manager through the engine's scene singleton lookup.
 */
#include "shell/widgets/ui_font_manager.h"

#include "engine/scene/scene_singleton.h"

namespace shell {

UI_FontManager* UI_FontManager::instance() {
    return engine::SceneSingleton<UI_FontManager>::Get("UI_FontManager");
}

}  // namespace shell
