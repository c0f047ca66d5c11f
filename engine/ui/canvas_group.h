#pragma once
// Group opacity of a UI object and everything below it: alpha, whether its controls
// take input (interactable) and whether it catches pointer hits (blocks input).
// Nested groups combine: alpha multiplies, interactable and blocks input need every
// group above to allow them, unless a group ignores its parents.

#include "engine/scene/game_object.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values of this group and the groups above it.
    float EffectiveAlpha() const;
    bool EffectiveInteractable() const;
    bool EffectiveBlocksRaycasts() const;
};

// Combined group values for an object (1 / true when no group is above it).
float GroupAlphaOf(const GameObject* object);
bool GroupInteractableOf(const GameObject* object);
bool GroupBlocksRaycastsOf(const GameObject* object);

}  // namespace engine
