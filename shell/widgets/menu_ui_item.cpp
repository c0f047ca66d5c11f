#include "shell/widgets/menu_ui_item.h"

#include "engine/scene/scene_singleton.h"
#include "engine/scene/world_space.h"

namespace shell {

void MenuUIItem::Awake() {
    origTransform = gameObject()->parent();
}

void MenuUIItem::Started() {
    if (!panel)
        panel = GetComponent<engine::CanvasGroup>();
}

void MenuUIItem::SetGroupInput(bool on) {
    if (!panel)
        return;
    panel->interactable = on;
    panel->blocksRaycasts = on;
}

void MenuUIItem::FadeTo(float from, float to, float time) {
    fade_.Cancel();
    if (!panel)
        return;
    panel->alpha = from;
    fade_ = engine::Tweens::Alpha(panel.get(), to, time).SetEase(engine::Ease::Linear);
}

void MenuUIItem::Show(float time, float alpha) {
    engine::GameObject* object = gameObject();
    if (origTransform)
        object->SetParent(origTransform.get());
    object->transform().localPosition = {};
    object->transform().localScale = engine::Vector3::One();
    SetGroupInput(true);
    bShowing = true;
    bActive = true;
    FadeTo(0, alpha, time);
}

void MenuUIItem::Hide(float time) {
    SetGroupInput(false);
    bShowing = false;
    bActive = false;
    FadeTo(panel ? panel->alpha : 0, 0, time);
}

void MenuUIItem::MoveUIObjectTo(engine::Vector3 newPos, engine::Ease ease, float time,
                                bool bScreenSpace) {
    engine::Vector3 target{newPos.x, newPos.y, 0};
    if (bScreenSpace)
        target = {newPos.x * 1920.0f, newPos.y * 1080.0f, 0};
    engine::GameObject* object = gameObject();
    engine::Tweens::Property<engine::Vector3>(
        object, [object] { return object->WorldPosition(); },
        [object](const engine::Vector3& position) { engine::SetWorldPosition(*object, position); },
        target, time)
        .SetEase(ease);
}

void MenuUIItem::DeSpawn() {
    PoolObject::DeSpawn();
}

LoadingBar_Top* LoadingBar_Top::instance() {
    return engine::SceneSingleton<LoadingBar_Top>::Get("LoadingBar_Top");
}

LoadingBar_Bottom* LoadingBar_Bottom::instance() {
    return engine::SceneSingleton<LoadingBar_Bottom>::Get("LoadingBar_Bottom");
}

}  // namespace shell
