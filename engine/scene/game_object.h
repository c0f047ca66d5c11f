#pragma once
// A scene object: its name, tag, layer, parent and children, active flags, transforms
// and the components it owns, with the lookups and calls by name on them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

// A scene object: name, tag, layer, parent and children, its own active flag, a
// transform and a rect transform, and the components it owns.
class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // A new object in the current scene, under `parent` when given. It is active.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    RectTransform& rectTransform() { return rect_; }
    // Position in world space (parents' positions, rotations and scales applied).
    Vector3 WorldPosition() const;
    Vector3 LossyScale() const;

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const;
    // Moves this object under another parent (nullptr: a root of its scene).
    void SetParent(GameObject* parent);
    // The object at a '/'-separated path of child names below this one.
    GameObject* FindChild(const std::string& path) const;
    // "Root/Panel/Button".
    std::string Path() const;
    int SiblingIndex() const;
    void SetAsLastSibling();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches this object on or off; raises OnEnable / OnDisable on every component
    // below it whose state changes.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    // Kept across scene loads (DontDestroyOnLoad on it or on its root).
    bool IsKeptAcrossLoads() const { return persistent_; }
    std::weak_ptr<const void> WeakSelf() const { return weak_from_this(); }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsDestroyed())
                continue;
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    // This object first, then its descendants depth first; inactive ones only when
    // asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitComponents(includeInactive, [&](Component* c) {
            if (!found)
                found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitComponents(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c))
                found.push_back(t);
            return true;
        });
        return found;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }

    // Delivers a call by name to every component of this object that has a handler
    // of that name, in component order. With RequireReceiver a call that no component
    // takes is logged. Returns how many handlers ran.
    int SendMessage(const std::string& name, const Value& argument = {},
                    SendMessageOptions options = SendMessageOptions::RequireReceiver);

    Scene* scene() const { return scene_; }

  private:
    friend class Lifecycle;
    GameObject() = default;
    void Attach(std::shared_ptr<Component> component);
    // Calls visit for every live component of this object and its descendants, depth
    // first; visit returns false to stop.
    bool VisitComponents(bool includeInactive, const std::function<bool(Component*)>& visit) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform transform_;
    RectTransform rect_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;  // kept across scene loads
};

template <typename T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object (and its children) when another scene is loaded.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
