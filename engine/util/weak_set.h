#pragma once
// A set of weak references to scene objects or components (the audio sources, the
// colliders, the raycast graphics, a toggle group's toggles): each target at most once,
// in the order added, and a target that is destroyed drops out.

#include <algorithm>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

template <typename T>
class WeakSet {
  public:
    using const_iterator = typename std::vector<Ref<T>>::const_iterator;

    // Adds the target unless it is in already (nothing for null).
    void Add(T* target) {
        if (!target || Contains(target))
            return;
        refs_.emplace_back(target);
    }
    // Takes the target out, and with it every reference whose target is gone.
    void Remove(const T* target) {
        std::erase_if(refs_, [&](const Ref<T>& r) { return !r || r.get() == target; });
    }
    // Drops the references whose target is gone.
    void Prune() {
        std::erase_if(refs_, [](const Ref<T>& r) { return !r; });
    }
    bool Contains(const T* target) const {
        return std::any_of(refs_.begin(), refs_.end(),
                           [&](const Ref<T>& r) { return r.get() == target; });
    }

    // The references, a dead one among them until the next Prune or Remove: check each.
    // Copy them before calling out, when a call may change the set.
    const std::vector<Ref<T>>& refs() const { return refs_; }
    const_iterator begin() const { return refs_.begin(); }
    const_iterator end() const { return refs_.end(); }
    size_t size() const { return refs_.size(); }

  private:
    std::vector<Ref<T>> refs_;
};

}  // namespace engine
