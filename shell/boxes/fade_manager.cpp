#include "shell/boxes/fade_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"

namespace shell {

FadeManager::FadeManager() {
    RegisterHandler("FadeOut", [this] { FadeOut(); });
    RegisterHandler("FadeIn", [this] { FadeIn(); });
}

FadeManager* FadeManager::instance() {
    return engine::SceneSingleton<FadeManager>::Get("FadeManager");
}

void FadeManager::Started() {
    OnCanvasAlphaUpdate(1.0f);
    Invoke("FadeOut", kClearAfterSeconds);
}

void FadeManager::Show() {
    engine::Log::Info("Showing Fademanager");
    bHiding = false;
    HUDBox::Show();
}

void FadeManager::Show(bool bInstant) {
    bHiding = false;
    HUDBox::Show(bInstant);
}

void FadeManager::Hide() {
    if (bHiding)
        return;
    engine::Log::Info("Hiding Fademanager");
    bHiding = true;
    HUDBox::Hide();
}

void FadeManager::onHided() {
    bHiding = false;
    ReleasePopupFlag(this);
}

}  // namespace shell
