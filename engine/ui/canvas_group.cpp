/*
 * Combines nested groups by recursion: a group asks for its parent's value, which finds the
 * nearest enabled group above and asks that one in turn.
 */
#include "engine/ui/canvas_group.h"

namespace engine {

float CanvasGroup::EffectiveAlpha() const {
    if (ignoreParentGroups || !gameObject()->parent())
        return alpha;
    // Starts at the parent, since starting here would find this group again and never end. Alpha
    // 0.5 under a group of 0.4 gives 0.2.
    return alpha * GroupAlphaOf(gameObject()->parent());
}

bool CanvasGroup::EffectiveInteractable() const {
    if (ignoreParentGroups || !gameObject()->parent())
        return interactable;
    return interactable && GroupInteractableOf(gameObject()->parent());
}

bool CanvasGroup::EffectiveBlocksRaycasts() const {
    if (ignoreParentGroups || !gameObject()->parent())
        return blocksRaycasts;
    return blocksRaycasts && GroupBlocksRaycastsOf(gameObject()->parent());
}

namespace {
// The search includes the object itself and passes over disabled groups, which therefore have no
// effect on what lies below.
const CanvasGroup* NearestGroup(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled())
            return g;
    }
    return nullptr;
}
}  // namespace

float GroupAlphaOf(const GameObject* object) {
    const CanvasGroup* g = NearestGroup(object);
    return g ? g->EffectiveAlpha() : 1.0f;
}

bool GroupInteractableOf(const GameObject* object) {
    const CanvasGroup* g = NearestGroup(object);
    return g ? g->EffectiveInteractable() : true;
}

bool GroupBlocksRaycastsOf(const GameObject* object) {
    const CanvasGroup* g = NearestGroup(object);
    return g ? g->EffectiveBlocksRaycasts() : true;
}

}  // namespace engine
