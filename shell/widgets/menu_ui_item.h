#pragma once
// A pooled item of a list or menu that fades in and out as a group and moves on the
// canvas: it shows under the parent it had at creation, and returns to the pool
// "ObjectPool". The two loading bars of a list (top and bottom) are such items.

#include "engine/core/ease.h"
#include "engine/core/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/util/math.h"
#include "shell/util/pool_object.h"

namespace shell {

class MenuUIItem : public PoolObject {
  public:
    engine::Ref<engine::GameObject> parentTransform;
    engine::Ref<engine::GameObject> origTransform;
    engine::Ref<engine::CanvasGroup> panel;
    bool bShowing = false;
    bool bActive = false;

    // Back under the parent of its creation at local position zero and scale one, taking
    // input, and fading in from 0 to `alpha` over `time` seconds (linear).
    virtual void Show(float time, float alpha);
    // Letting input through and fading out from its current opacity over `time` seconds.
    virtual void Hide(float time);
    // Moves the item's world position to (x, y, 0) over `time` seconds; with
    // `bScreenSpace` x and y are fractions of the 1920 x 1080 canvas.
    virtual void MoveUIObjectTo(engine::Vector3 newPos, engine::Ease ease, float time,
                                bool bScreenSpace);

    void Started() override;
    // The delayed despawn stays the pool object's.
    using PoolObject::DeSpawn;
    void DeSpawn() override;
    void Awake() override;

  protected:
    void SetGroupInput(bool on);
    void FadeTo(float from, float to, float time);
    engine::Tween fade_;
};

// The loading bar above a list (one per scene).
class LoadingBar_Top : public MenuUIItem {
  public:
    // The scene's top loading bar; logs and yields null when there is none.
    static LoadingBar_Top* instance();
};

// The loading bar below a list (one per scene).
class LoadingBar_Bottom : public MenuUIItem {
  public:
    // The scene's bottom loading bar; logs and yields null when there is none.
    static LoadingBar_Bottom* instance();
};

}  // namespace shell
