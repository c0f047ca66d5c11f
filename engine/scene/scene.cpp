/*
 * Implements the scene tree and the entry points components use on it: handlers, timed calls,
 * coroutines, reparenting, activation, messages and lookups. A parent's child list, or the scene's
 * root list, holds its objects by shared pointer, while parents and callers get raw pointers.
 * Changes that raise callbacks or destroy things go through Lifecycle. While the scene is
 * building, enabling and activating change flags alone. Destroyed objects can still sit in the
 * lists, so searches test for them.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/safe_call.h"
#include "engine/scene/lifecycle.h"

namespace engine {

// ---- Component ----

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
RectTransform& Component::rectTransform() const {
    return object_->rectTransform();
}

// Returns a reference, so the fallback for a component without an object has to be a static
// string.
const std::string& Component::name() const {
    static const std::string none;
    return object_ ? object_->name() : none;
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && object_ && object_->activeInHierarchy();
}

// The flag changes in every case, but callbacks follow only on an active object in a scene that
// has finished building.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!object_ || !object_->scene() || object_->scene()->building() || destroyed_)
        return;
    if (!object_->activeInHierarchy())
        return;
    if (enabled) {
        Lifecycle::Activate(*this);
    } else if (callbacksEnabled_) {
        // Cleared before the call, so an OnDisable that toggles the component again does not find
        // the old state and run twice.
        callbacksEnabled_ = false;
        SafeCall(name() + ".OnDisable", [&] { OnDisable(); });
    }
}

void Component::RegisterHandler(const std::string& name, std::function<void()> handler) {
    // Wraps a handler that takes no argument; whatever value the message carries is dropped.
    RegisterHandler(name, Handler([h = std::move(handler)](const Value&) { h(); }));
}

// Keeps one handler per name: registering a name again replaces the earlier handler in its place.
void Component::RegisterHandler(const std::string& name, Handler handler) {
    for (auto& [n, h] : handlers_) {
        if (n == name) {
            h = std::move(handler);
            return;
        }
    }
    handlers_.emplace_back(name, std::move(handler));
}

bool Component::HasHandler(const std::string& name) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const auto& p) { return p.first == name; });
}

bool Component::CallHandler(const std::string& name, const Value& argument) {
    for (auto& [n, h] : handlers_) {
        if (n == name) {
            Handler copy = h;  // the handler may re-register itself
            SafeCall(this->name() + "." + name, [&] { copy(argument); });
            // True means a handler was found, not that it did its work.
            return true;
        }
    }
    return false;
}

void Component::Invoke(const std::string& name, double seconds) {
    Engine& e = Engine::Current();
    // A negative delay counts as zero: at time 10, a delay of 1.5 is due at 11.5 and a delay of -2
    // at 10.
    e.invokes().Schedule(this, name, e.clock().time() + std::max(0.0, seconds));
}

void Component::CancelInvoke(const std::string& name) {
    Engine::Current().invokes().Cancel(this, name);
}
void Component::CancelInvoke() {
    Engine::Current().invokes().Cancel(this);
}
bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current().invokes().IsPending(this, name);
}

uint64_t Component::StartCoroutine(Routine routine) {
    // Activity of the object is what counts here; a disabled component on an active object may
    // still start a coroutine. The id 0 stands for not started.
    if (!object_ || !object_->activeInHierarchy() || destroyed_) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() +
                   "' is inactive!");
        return 0;
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(uint64_t id) {
    Engine::Current().routines().Stop(id);
}
void Component::StopAllCoroutines() {
    // Without a current engine there is nothing to stop, so this may also be called while no
    // engine exists.
    if (Engine::HasCurrent())
        Engine::Current().routines().StopAll(this);
}

// ---- GameObject ----

GameObject::~GameObject() = default;

// A new object joins its parent's scene, or the current engine's scene as a root, and takes over
// the parent's persistence and activity.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Scene& scene = parent && parent->scene_ ? *parent->scene_ : Engine::Current().scene();
    auto object = std::shared_ptr<GameObject>(new GameObject());
    object->name_ = name;
    object->scene_ = &scene;
    // Taken before the move below, which leaves the shared pointer empty.
    GameObject* raw = object.get();
    if (parent) {
        object->parent_ = parent;
        object->persistent_ = parent->persistent_;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        Lifecycle::Roots(scene).push_back(std::move(object));
    }
    return raw;
}

// Scales the local position by the parent's world scale, turns it by all ancestor rotations and
// adds the parent's world position. With an unrotated root at (10, 0, 0) of scale 2, a child at
// (1, 0, 0) lands at (12, 0, 0).
Vector3 GameObject::WorldPosition() const {
    if (!parent_)
        return transform_.localPosition;
    Quaternion rotation;
    // Walks upwards and multiplies on the left, so the root's rotation ends up outermost.
    for (const GameObject* o = parent_; o; o = o->parent_)
        rotation = o->transform_.localRotation * rotation;
    return parent_->WorldPosition() +
           rotation * transform_.localPosition.Scaled(parent_->LossyScale());
}

// Multiplies scales axis by axis up to the root and leaves rotation out: 3 under a parent of 2
// gives 6.
Vector3 GameObject::LossyScale() const {
    if (!parent_)
        return transform_.localScale;
    return transform_.localScale.Scaled(parent_->LossyScale());
}

GameObject* GameObject::Child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// The local transform stays as it is, so the object moves in the world if the new parent is placed
// differently. A null parent makes it a root.
void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || parent == this)
        return;
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this)
            return;  // would make a cycle
    }
    // The sibling list depends on the parent, so the old list must be fetched before parent_
    // changes and the new one after.
    auto& from = Lifecycle::Siblings(*this);
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& c) { return c.get() == this; });
    if (it == from.end())
        return;
    // Holds the object alive between leaving one list and joining the other; erasing the entry
    // could otherwise free it.
    std::shared_ptr<GameObject> self = *it;
    from.erase(it);
    parent_ = parent;
    Lifecycle::Siblings(*this).push_back(std::move(self));
    if (!scene_->building()) {
        Lifecycle::RefreshActive(*this, parent ? parent->activeInHierarchy_ : true);
    } else {
        activeInHierarchy_ = activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    }
}

// Follows the path one name at a time, taking the first child that matches and not going back to
// try a namesake. "Panel/Button" looks for Panel here, then Button inside it. Inactive children
// are found too.
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (!child->destroyed_ && child->name_ == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// Counts every entry in the list, inactive ones included; -1 means the object is not in it.
int GameObject::SiblingIndex() const {
    const auto& list = Lifecycle::Siblings(const_cast<GameObject&>(*this));
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetAsLastSibling() {
    auto& list = Lifecycle::Siblings(*this);
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
    if (it == list.end())
        return;
    // Moves this entry to the end and keeps the order of the rest: B in A, B, C, D gives A, C, D,
    // B.
    std::rotate(it, it + 1, list.end());
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_)
        return;
    activeSelf_ = active;
    if (scene_ && scene_->building()) {
        // Nothing has been raised yet: only the flags change.
        std::function<void(GameObject*, bool)> flags = [&](GameObject* o, bool parentActive) {
            // A child switched off by itself stays inactive when its parent comes on, because both
            // flags must hold.
            o->activeInHierarchy_ = o->activeSelf_ && parentActive;
            for (auto& c : o->children_)
                flags(c.get(), o->activeInHierarchy_);
        };
        flags(this, parent_ ? parent_->activeInHierarchy_ : true);
        return;
    }
    Lifecycle::RefreshActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    Lifecycle::Attach(*this, std::move(component));
}

// Visits an object's own components before its children's. False from the visitor ends the whole
// walk; a skipped subtree returns true so that its siblings are still visited.
bool GameObject::VisitComponents(bool includeInactive,
                                 const std::function<bool(Component*)>& visit) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_))
        return true;
    for (const auto& c : components_) {
        if (!c->IsDestroyed() && !visit(c.get()))
            return false;
    }
    for (const auto& child : children_) {
        if (!child->VisitComponents(includeInactive, visit))
            return false;
    }
    return true;
}

// Reaches this object's components, not its children's, and does not check whether they are
// enabled or active. The result is the number of handlers called.
int GameObject::SendMessage(const std::string& name, const Value& argument,
                            SendMessageOptions options) {
    int delivered = 0;
    auto components = components_;  // a handler may add or destroy components
    for (auto& c : components) {
        // The copy keeps components that an earlier handler destroyed, so they are skipped here.
        if (c->IsDestroyed())
            continue;
        if (c->CallHandler(name, argument))
            ++delivered;
    }
    if (delivered == 0 && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage " + name + " has no receiver!");
    }
    return delivered;
}

// ---- Destroy ----

void Destroy(GameObject* object) {
    if (object)
        Lifecycle::Destroy(*object);
}

void Destroy(Component* component) {
    if (component)
        Lifecycle::Destroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object)
        Lifecycle::KeepAcrossLoads(*object);
}

// ---- Scene ----

Scene::~Scene() {
    // Runs before the members are released, so Lifecycle still finds the lists intact.
    Lifecycle::UnloadAll(*this, true);
}

GameObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->IsDestroyed() || root->name() != rootName)
            continue;
        if (slash == std::string::npos)
            return root.get();
        // Roots may share a name: if the rest of the path fails under one, the next is tried.
        // "Root/A/B" searches each Root for "A/B".
        if (GameObject* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// Collects all matches and takes the first in tree order, so it costs a full walk.
GameObject* Scene::FindWithTag(const std::string& tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        // Returning here leaves out the whole subtree, not just this object.
        if (o->IsDestroyed() || !o->activeInHierarchy())
            return;
        if (o->tag() == tag)
            found.push_back(o);
        for (auto& c : o->children())
            walk(c.get());
    };
    for (auto& root : roots_)
        walk(root.get());
    return found;
}

// Counts inactive objects too, and destroyed ones until they leave the tree.
size_t Scene::ObjectCount() const {
    size_t n = 0;
    std::function<void(const GameObject*)> count = [&](const GameObject* o) {
        ++n;
        for (auto& c : o->children())
            count(c.get());
    };
    for (auto& r : roots_)
        count(r.get());
    return n;
}

}  // namespace engine
