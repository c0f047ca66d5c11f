/*
 * Decides whether a listener's owner is gone, testing the weak handle before it touches the raw
 * owner pointer.
 */
#include "engine/core/signal.h"

#include "engine/scene/scene.h"

namespace engine::signal_detail {

bool OwnerGone(const Component* owner, const std::weak_ptr<const void>& alive) {
    return alive.expired() || owner->IsDestroyed();
}

std::weak_ptr<const void> OwnerAlive(const Component* owner) {
    return owner ? owner->WeakSelf() : std::weak_ptr<const void>();
}

}  // namespace engine::signal_detail
