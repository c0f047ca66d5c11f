/*
 * Looks up the scene's font manager under its own name.
 */
#include "shell/ui_font_manager.h"

#include "engine/scene_singleton.h"

UI_FontManager* UI_FontManager::instance() {
    return engine::SceneSingleton<UI_FontManager>::Get("UI_FontManager");
}
