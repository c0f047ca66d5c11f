/*
 * Shows or hides an object's canvas group in answer to two named cues, and builds a layer that
 * starts hidden and carries the component. Either cue does nothing on an object without a group.
 */
#include "app/scene_cue.h"

#include "engine/core/tween.h"
#include "shell/boxes/box_builders.h"

namespace app {

SceneCue::SceneCue() {
    RegisterHandler("Reveal", [this] { Reveal(); });
    RegisterHandler("Conceal", [this] { Conceal(); });
}

void SceneCue::Reveal() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::Cancel(gameObject());
        engine::Tweens::Alpha(group, 1, kRevealSeconds);
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

void SceneCue::Conceal() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        // Without this, a fade still running from Reveal would go on raising the alpha after it is
        // set to 0.
        engine::Tweens::Cancel(gameObject());
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

engine::GameObject* CuedLayer(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* layer = shell::box_builders::HiddenFillParent(name, parent);
    layer->AddComponent<SceneCue>();
    return layer;
}

}  // namespace app
