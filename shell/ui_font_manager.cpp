#include "shell/ui_font_manager.h"

#include "shell/scene_singleton.h"

UI_FontManager* UI_FontManager::instance() {
    return SceneSingleton<UI_FontManager>::Get("UI_FontManager");
}
