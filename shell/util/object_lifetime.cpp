/*
 * Each component acts from Start; only the timed destruction is deferred, through a handler found
 * by name.
 */
#include "shell/util/object_lifetime.h"

namespace shell {

void ManagedResources::Start() {
    engine::DontDestroyOnLoad(gameObject());
}

void ParentChanger::Start() {
    if (!mainParent)
        return;
    // Read before SetParent, after which parent() gives the new one.
    engine::GameObject* oldParent = gameObject()->parent();
    gameObject()->SetParent(mainParent.get());
    if (oldParent)
        engine::Destroy(oldParent);
}

AutoDestruct::AutoDestruct() {
    RegisterHandler("DestroySelf", [this] { engine::Destroy(gameObject()); });
}

void AutoDestruct::Start() {
    Invoke("DestroySelf", DestructTime);
}

}  // namespace shell
