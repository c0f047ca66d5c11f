#pragma once
// The scene runtime: scene objects in a parent-child hierarchy, the components they
// own, and the lifecycle callbacks that the engine raises on those components. This
// header gives all of it (Ref, Transform, Component, GameObject, Scene); a file that
// needs only a part includes ref.h, transform.h, component.h or game_object.h.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

// The objects of the loaded scene and those kept across loads, and the lookups on them;
// the lifecycle bookkeeping (which components still need Start, what is to be
// destroyed) that engine/scene/lifecycle.h keeps.
class Scene {
  public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* Find(const std::string& path) const;  // "Root/Child/..." or a root name
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> all;
        for (const auto& root : roots_) {
            auto some = root->GetComponentsInChildren<T>(includeInactive);
            all.insert(all.end(), some.begin(), some.end());
        }
        return all;
    }

    // While building, new objects and components wait (Lifecycle::FinishBuilding
    // raises Awake and OnEnable on them in the order they were built).
    bool building() const { return building_; }
    size_t ObjectCount() const;

  private:
    friend class Lifecycle;

    std::string name_;
    int buildIndex_ = -1;
    bool building_ = false;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Component*> updateOrder_;  // every live component, in creation order
    std::vector<Component*> pendingStart_;
    // Held strongly so that nothing asked to be destroyed is freed before its turn.
    std::vector<std::shared_ptr<GameObject>> pendingDestroyObjects_;
    std::vector<std::shared_ptr<Component>> pendingDestroyComponents_;
};

}  // namespace engine
