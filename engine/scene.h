#pragma once
// The scene runtime: scene objects in a parent-child hierarchy, the components they
// own, and the lifecycle callbacks that the engine raises on those components.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/math.h"
#include "engine/value.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Routine;

void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

// A weak reference to a scene object or component: reads as null once the target
// has been destroyed (or its destruction has been asked for), never dangles.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            weak_ = target->WeakSelf();
        } else {
            weak_.reset();
        }
    }
    T* get() const {
        if (!ptr_ || weak_.expired() || ptr_->IsDestroyed())
            return nullptr;
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> weak_;
};

// Position, scale and rotation of an object relative to its parent (engine/world_space.h
// turns them into world space: directions, points, looking at a target).
struct Transform {
    Vector3 localPosition;
    Vector3 localScale = Vector3::One();
    Quaternion localRotation;
};

// The UI layout of an object in the reference canvas (1920x1080): anchors in the
// parent rect (0..1), the position of the pivot relative to the anchors, the size.
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};
};

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Base of every component. Subclasses override the callbacks they need; the engine
// calls them in a fixed order: Awake and OnEnable when the component first becomes
// active (in the order the scene was built), Start before its first Update, OnDisable
// when it or its object is switched off, OnDestroy at the end of the frame in which it
// was destroyed, OnApplicationQuit when the application quits.
class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return object_; }
    Transform& transform() const;
    RectTransform& rectTransform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    std::weak_ptr<const void> WeakSelf() const { return weak_from_this(); }

    // Calls by name. A handler takes no argument or one Value.
    using Handler = std::function<void(const Value&)>;
    void RegisterHandler(const std::string& name, std::function<void()> handler);
    void RegisterHandler(const std::string& name, Handler handler);
    bool HasHandler(const std::string& name) const;
    // Calls the handler of this component; false when it has none.
    bool CallHandler(const std::string& name, const Value& argument = {});

    // Delayed call of one of this component's handlers after `seconds` of game time.
    // It fires even when the object has been switched off since; it is dropped only
    // when the component is destroyed.
    void Invoke(const std::string& name, double seconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Routines: run at once up to their first wait, then resumed by the engine; they
    // stop when this component's object is switched off or destroyed. Returns an id
    // (0 when the routine could not be started).
    uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();

    // Lookups on this component's object.
    template <typename T>
    T* GetComponent() const;

    // Engine callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

  private:
    friend class GameObject;
    friend class Scene;
    friend void Destroy(Component*);
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool callbacksEnabled_ = false;  // OnEnable raised and OnDisable not yet
    bool destroyed_ = false;
    bool tornDown_ = false;  // OnDisable / OnDestroy of its destruction have been raised
    std::vector<std::pair<std::string, Handler>> handlers_;
};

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
            if (c->destroyed_)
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
    friend class Scene;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);
    GameObject() = default;
    void Attach(std::shared_ptr<Component> component);
    // Calls visit for every live component of this object and its descendants, depth
    // first; visit returns false to stop.
    bool VisitComponents(bool includeInactive, const std::function<bool(Component*)>& visit) const;
    void RefreshActive(bool parentActive);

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

// The objects of the loaded scene and those kept across loads; the lifecycle
// bookkeeping (which components still need Start, what is to be destroyed).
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

    // While building, new objects and components wait; FinishBuilding raises Awake
    // and OnEnable on them in the order they were built.
    bool building() const { return building_; }

    // Engine internals.
    void BeginBuilding(const std::string& name, int buildIndex);
    void FinishBuilding();
    void RunStarts();
    void RunUpdates();
    void FlushDestroyed();
    // Destroys every object not kept across loads (OnDisable, OnDestroy), now.
    void UnloadAll(bool includePersistent);
    void RaiseApplicationQuit();
    size_t ObjectCount() const;

  private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);

    void Register(Component* component);
    void QueueStart(Component* component);
    void Activate(Component* component);    // Awake if needed, OnEnable, queue Start
    void Deactivate(Component* component);  // OnDisable, stop routines
    void MarkDestroyed(GameObject* object);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);

    std::string name_;
    int buildIndex_ = -1;
    bool building_ = false;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Component*> updateOrder_;  // every live component, in creation order
    std::vector<Component*> pendingStart_;
    // Held strongly so that nothing asked to be destroyed is freed before its turn.
    std::vector<std::shared_ptr<GameObject>> pendingDestroyObjects_;
    std::vector<std::shared_ptr<Component>> pendingDestroyComponents_;
    void CompactLists();
    bool updatesDirty_ = false;
};

}  // namespace engine
