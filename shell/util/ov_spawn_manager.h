#pragma once
// The scene's way to return any object to the object pool "ObjectPool", at once or
// after a delay; the application's spawn manager builds on it.

#include "engine/scene/game_object.h"

namespace shell {

class OV_SpawnManager : public engine::Component {
  public:
    // The scene's spawn manager; logs and yields null when there is none.
    static OV_SpawnManager* instance();

    void DespawnObject(engine::GameObject* object);
    // Hands the despawn to the pool's own delayed despawn.
    void DespawnObject(engine::GameObject* object, float delay);
    void DespawnObject(engine::Component* transformOwner) {
        if (transformOwner)
            DespawnObject(transformOwner->gameObject());
    }
    void DespawnObject(engine::Component* transformOwner, float delay) {
        if (transformOwner)
            DespawnObject(transformOwner->gameObject(), delay);
    }
};

}  // namespace shell
