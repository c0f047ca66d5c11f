#pragma once
// The base of every component: its lifecycle callbacks, calls by name, delayed calls and
// routines. GetComponent's body and the object it belongs to are in game_object.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/value.h"
#include "engine/scene/transform.h"

namespace engine {

class Component;
class GameObject;
class Lifecycle;
class Scene;
class Routine;

void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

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

  protected:
    // Engine callbacks: only the engine raises them (through Lifecycle).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Lifecycle;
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

}  // namespace engine
