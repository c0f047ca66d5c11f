/*
 * Keeps the tree of game objects and runs the life cycle of their components. The scene owns the
 * roots and each object owns its children and components, while the update and start lists hold
 * raw pointers. Between BeginBuilding and FinishBuilding only flags change; afterwards activation
 * raises Awake and OnEnable at once and queues Start, which RunStarts delivers before RunUpdates
 * will call Update. Destroy only marks and queues; FlushDestroyed later raises the closing
 * callbacks, unlinks the objects and clears the raw pointers before memory is released.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/safe_call.h"

namespace engine {

// ---- Component ----

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
RectTransform& Component::rectTransform() const {
    return object_->rectTransform();
}

const std::string& Component::name() const {
    // The result is a reference, so the empty name for an unattached component has to outlive the
    // call.
    static const std::string none;
    return object_ ? object_->name() : none;
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // During a build, or on an object that is not active, only the flag is stored. FinishBuilding
    // or a later RefreshActive reads it and raises the callbacks.
    if (!object_ || !object_->scene_ || object_->scene_->building_ || destroyed_)
        return;
    if (!object_->activeInHierarchy())
        return;
    if (enabled) {
        object_->scene_->Activate(this);
    } else if (callbacksEnabled_) {
        // Cleared before the callback, so that an OnDisable which switches off its own object does
        // not get raised a second time through Deactivate. Coroutines are left running here; they
        // stop when the object is deactivated.
        callbacksEnabled_ = false;
        SafeCall(name() + ".OnDisable", [&] { OnDisable(); });
    }
}

void Component::RegisterHandler(const std::string& name, std::function<void()> handler) {
    RegisterHandler(name, Handler([h = std::move(handler)](const Value&) { h(); }));
}

void Component::RegisterHandler(const std::string& name, Handler handler) {
    // One handler is kept per name: registering a name again replaces the old handler in its
    // place.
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

// The result says whether a handler was found under the name, not how the call went.
bool Component::CallHandler(const std::string& name, const Value& argument) {
    for (auto& [n, h] : handlers_) {
        if (n == name) {
            Handler copy = h;  // the handler may re-register itself
            SafeCall(this->name() + "." + name, [&] { copy(argument); });
            return true;
        }
    }
    return false;
}

void Component::Invoke(const std::string& name, double seconds) {
    Engine& e = Engine::Current();
    // The queue takes an absolute due time. At clock time 12.0 a delay of 1.5 is due at 13.5, and
    // a negative delay counts as zero and is due at 12.0.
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
    // Only the object has to be active: a disabled component may start coroutines. The id 0 tells
    // the caller that nothing was started.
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
    // Teardown also comes through here, and may do so when no engine is current; there is then no
    // scheduler to ask.
    if (Engine::HasCurrent())
        Engine::Current().routines().StopAll(this);
}

// ---- GameObject ----

GameObject::~GameObject() = default;

// The returned pointer does not own the object; the parent's child list or the scene's root list
// does. A child takes over its parent's active and persistent state, so one created under an
// inactive parent starts inactive. Without a parent the object goes to the current engine's scene.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Scene& scene = parent && parent->scene_ ? *parent->scene_ : Engine::Current().scene();
    auto object = std::shared_ptr<GameObject>(new GameObject());
    object->name_ = name;
    object->scene_ = &scene;
    GameObject* raw = object.get();
    if (parent) {
        object->parent_ = parent;
        object->persistent_ = parent->persistent_;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        scene.roots_.push_back(std::move(object));
    }
    return raw;
}

Vector3 GameObject::WorldPosition() const {
    if (!parent_)
        return transform_.localPosition;
    Quaternion rotation;
    // Walking upwards, each ancestor's rotation is multiplied on the left, which gives root * ...
    // * parent. The object's own rotation does not move its origin and is left out.
    for (const GameObject* o = parent_; o; o = o->parent_)
        rotation = o->transform_.localRotation * rotation;
    // The local offset is scaled, then rotated, then added to the parent's position. With an
    // unrotated root at x = 10 with scale 2, a child at local x = 1 ends up at 10 + 1 * 2 = 12.
    return parent_->WorldPosition() +
           rotation * transform_.localPosition.Scaled(parent_->LossyScale());
}

// Scales are multiplied axis by axis up to the root; rotations between the levels are not taken
// into account.
Vector3 GameObject::LossyScale() const {
    if (!parent_)
        return transform_.localScale;
    return transform_.localScale.Scaled(parent_->LossyScale());
}

GameObject* GameObject::Child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || parent == this)
        return;
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this)
            return;  // would make a cycle
    }
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& c) { return c.get() == this; });
    if (it == from.end())
        return;
    // The list entry may be the only owner, so this copy keeps the object alive between the erase
    // and the insertion into the new list.
    std::shared_ptr<GameObject> self = *it;
    from.erase(it);
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
    if (!scene_->building_) {
        // A move can change whether the object is active, so callbacks may run inside this call. A
        // root has no parent to hold it back and passes true.
        RefreshActive(parent ? parent->activeInHierarchy_ : true);
    } else {
        activeInHierarchy_ = activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    }
}

// Each part of the path selects the first living child with that name, inactive ones included, and
// the search does not go back to try a later sibling. With two children "a" of which only the
// second has "b", "a/b" gives null.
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

// Siblings waiting to be destroyed are still in the list and count towards the index until
// FlushDestroyed removes them. The result is -1 when the object is in no list.
int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
    if (it == list.end())
        return;
    // Moves this entry to the end and keeps the order of the others: for B, the list A B C D
    // becomes A C D B.
    std::rotate(it, it + 1, list.end());
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_)
        return;
    activeSelf_ = active;
    if (scene_ && scene_->building_) {
        // Nothing has been raised yet: only the flags change.
        std::function<void(GameObject*, bool)> flags = [&](GameObject* o, bool parentActive) {
            o->activeInHierarchy_ = o->activeSelf_ && parentActive;
            for (auto& c : o->children_)
                flags(c.get(), o->activeInHierarchy_);
        };
        flags(this, parent_ ? parent_->activeInHierarchy_ : true);
        return;
    }
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Applies a change of state to the object, then to its components, then to its children. The flag
// is set before any callback runs, so callbacks already see the new state.
void GameObject::RefreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive && !destroyed_;
    if (now == activeInHierarchy_) {
        // Unchanged here, so unchanged below.
        return;
    }
    activeInHierarchy_ = now;
    // Copies: a callback may add components or children.
    auto components = components_;
    for (auto& c : components) {
        if (c->destroyed_)
            continue;
        if (now) {
            if (c->enabled_)
                scene_->Activate(c.get());
        } else {
            // Disabled components are passed on too, because they may have coroutines to stop.
            scene_->Deactivate(c.get());
        }
    }
    auto children = children_;
    // Reads the member again instead of `now`, since a callback above may have switched this
    // object once more.
    for (auto& child : children)
        child->RefreshActive(activeInHierarchy_);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    if (scene_) {
        // Registration comes before any callback and happens for inactive objects as well, so the
        // order of attachment is the order of updates, whenever a component is switched on.
        scene_->Register(raw);
        if (!scene_->building_ && activeInHierarchy_ && !destroyed_) {
            if (raw->enabled_) {
                scene_->Activate(raw);
            } else if (!raw->awakened_) {
                // A disabled component on an active object gets Awake now, but OnEnable and Start
                // wait until it is enabled. The flag is set first so that enabling it inside Awake
                // does not raise Awake again.
                raw->awakened_ = true;
                SafeCall(name_ + ".Awake", [&] { raw->Awake(); });
            }
        }
    }
}

// Visits an object's own components before its children. False means that `visit` ended the walk,
// and it is passed up through every level; a skipped branch returns true so that its siblings are
// still visited.
bool GameObject::VisitComponents(bool includeInactive,
                                 const std::function<bool(Component*)>& visit) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_))
        return true;
    for (const auto& c : components_) {
        if (!c->destroyed_ && !visit(c.get()))
            return false;
    }
    for (const auto& child : children_) {
        if (!child->VisitComponents(includeInactive, visit))
            return false;
    }
    return true;
}

// Only this object's components are asked, not its children's. The result counts the components
// that had a handler for the name.
int GameObject::SendMessage(const std::string& name, const Value& argument,
                            SendMessageOptions options) {
    int delivered = 0;
    auto components = components_;  // a handler may add or destroy components
    for (auto& c : components) {
        if (c->destroyed_)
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
    if (!object || object->destroyed_ || !object->scene_)
        return;
    // The whole subtree is marked at once, so lookups and updates skip it from now on, while the
    // callbacks and the release wait for FlushDestroyed. The mark also makes a second request for
    // the object or a descendant return early.
    object->scene_->MarkDestroyed(object);
    object->scene_->pendingDestroyObjects_.push_back(object->shared_from_this());
}

void Destroy(Component* component) {
    if (!component || component->destroyed_ || !component->object_)
        return;
    component->destroyed_ = true;
    if (Scene* s = component->object_->scene_)
        s->pendingDestroyComponents_.push_back(component->shared_from_this());
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    while (object->parent_)
        object = object->parent_;  // only whole roots can be kept
    // The whole tree is marked, although UnloadAll looks only at roots; objects created under it
    // later copy the flag from their parent.
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->persistent_ = true;
        for (auto& c : o->children_)
            mark(c.get());
    };
    mark(object);
}

// ---- Scene ----

Scene::~Scene() {
    // The scene is going away, so persistent objects are torn down too and get their closing
    // callbacks.
    UnloadAll(true);
}

GameObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    // "A/B/C" looks for a root A and then asks it for "B/C". Unlike FindChild, this goes on to the
    // next root of the same name when the rest of the path is not found. Inactive objects are
    // found as well.
    for (const auto& root : roots_) {
        if (root->destroyed_ || root->name_ != rootName)
            continue;
        if (slash == std::string::npos)
            return root.get();
        if (GameObject* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        // Nothing below an inactive object can be active in the hierarchy, so the whole branch is
        // skipped.
        if (o->destroyed_ || !o->activeInHierarchy_)
            return;
        if (o->tag_ == tag)
            found.push_back(o);
        for (auto& c : o->children_)
            walk(c.get());
    };
    for (auto& root : roots_)
        walk(root.get());
    return found;
}

void Scene::BeginBuilding(const std::string& name, int buildIndex) {
    name_ = name;
    buildIndex_ = buildIndex;
    building_ = true;
}

void Scene::FinishBuilding() {
    // Cleared before the callbacks, so that objects an Awake creates or switches are activated at
    // once instead of only having their flags changed.
    building_ = false;
    // Awake and OnEnable in build order (depth first), for every active component.
    std::vector<Component*> order;
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
        if (o->destroyed_ || !o->activeInHierarchy_)
            return;
        for (auto& c : o->components_)
            order.push_back(c.get());
        for (auto& child : o->children_)
            collect(child.get());
    };
    auto roots = roots_;
    for (auto& root : roots)
        collect(root.get());
    // The list was collected before any callback ran. Components attached by an Awake are not in
    // it and are activated by Attach itself; one already woken through an earlier callback is
    // passed over.
    for (Component* c : order) {
        // An earlier Awake or OnEnable may have switched this one's object off.
        if (c->destroyed_ || c->awakened_ || !c->object_->activeInHierarchy())
            continue;
        if (c->enabled_) {
            Activate(c);
        } else {
            c->awakened_ = true;
            SafeCall(c->name() + ".Awake", [&] { c->Awake(); });
        }
    }
}

void Scene::Register(Component* component) {
    updateOrder_.push_back(component);
}

void Scene::QueueStart(Component* component) {
    // `started_` keeps Start to one call in the component's life, and `startQueued_` prevents a
    // second entry when it is switched off and on before that call.
    if (component->started_ || component->startQueued_)
        return;
    component->startQueued_ = true;
    pendingStart_.push_back(component);
}

void Scene::Activate(Component* c) {
    if (c->destroyed_ || c->callbacksEnabled_)
        return;
    if (!c->awakened_) {
        c->awakened_ = true;
        SafeCall(c->name() + ".Awake", [&] { c->Awake(); });
        // Awake may have switched the object off or disabled the component.
        if (c->destroyed_ || !c->isActiveAndEnabled())
            return;
    }
    // Set before OnEnable, so that a component which disables itself there still gets its
    // OnDisable. It is queued for Start all the same, and RunStarts holds it back until it is
    // active.
    c->callbacksEnabled_ = true;
    SafeCall(c->name() + ".OnEnable", [&] { c->OnEnable(); });
    QueueStart(c);
}

void Scene::Deactivate(Component* c) {
    // Comes before the test below, because a component that is already disabled can still have
    // coroutines running.
    c->StopAllCoroutines();
    if (!c->callbacksEnabled_)
        return;
    c->callbacksEnabled_ = false;
    SafeCall(c->name() + ".OnDisable", [&] { c->OnDisable(); });
}

void Scene::RunStarts() {
    if (pendingStart_.empty())
        return;
    std::vector<Component*> batch;
    // A Start may activate other components, which then join the emptied member list and wait for
    // the next call; the batch being walked does not change.
    batch.swap(pendingStart_);
    std::vector<Component*> later;
    for (Component* c : batch) {
        if (c->destroyed_)
            continue;
        if (!c->isActiveAndEnabled()) {
            // `startQueued_` stays set while it waits, so switching it on again does not add a
            // second entry.
            later.push_back(c);  // starts when it is next switched on
            continue;
        }
        c->startQueued_ = false;
        c->started_ = true;
        SafeCall(c->name() + ".Start", [&] { c->Start(); });
    }
    for (Component* c : later) {
        // Tested again, because a Start later in the batch may have destroyed it after it was put
        // aside.
        if (!c->destroyed_)
            pendingStart_.push_back(c);
        else
            c->startQueued_ = false;
    }
}

void Scene::RunUpdates() {
    // Components added during this pass wait for the next frame.
    size_t count = updateOrder_.size();
    // Goes by index, because an Update that attaches a component can make the list reallocate.
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateOrder_[i];
        // `started_` keeps Update from running before Start, for instance on a component activated
        // after this frame's RunStarts.
        if (c->destroyed_ || !c->started_ || !c->callbacksEnabled_)
            continue;
        if (!c->isActiveAndEnabled())
            continue;
        SafeCall(c->name() + ".Update", [&] { c->Update(); });
    }
}

void Scene::MarkDestroyed(GameObject* object) {
    object->destroyed_ = true;
    for (auto& c : object->components_)
        c->destroyed_ = true;
    for (auto& child : object->children_)
        MarkDestroyed(child.get());
}

void Scene::DestroyComponentNow(Component* c) {
    // A component asked for on its own and with its object is torn down once.
    if (c->tornDown_)
        return;
    // `destroyed_` is set already when destruction is requested, so it cannot tell whether the
    // callbacks have run; this flag does. It is set before them so that a nested teardown stops
    // above.
    c->tornDown_ = true;
    c->destroyed_ = true;
    c->StopAllCoroutines();
    if (c->callbacksEnabled_) {
        c->callbacksEnabled_ = false;
        SafeCall(c->name() + ".OnDisable", [&] { c->OnDisable(); });
    }
    // A component that never had Awake gets no OnDestroy.
    if (c->awakened_)
        SafeCall(c->name() + ".OnDestroy", [&] { c->OnDestroy(); });
    if (Engine::HasCurrent()) {
        // Comes after the callbacks, so that calls scheduled from OnDisable or OnDestroy are
        // dropped too.
        Engine::Current().invokes().Cancel(c);
    }
}

void Scene::CompactLists() {
    // These lists own nothing, so the entries must go while the components are still allocated:
    // the test reads each one's flag.
    std::erase_if(updateOrder_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
}

void Scene::DestroyNow(GameObject* object) {
    // Children first, then the object's own components.
    auto children = object->children_;
    for (auto& child : children)
        DestroyNow(child.get());
    for (auto& c : object->components_)
        DestroyComponentNow(c.get());
    if (Engine::HasCurrent())
        Engine::Current().tweens().Cancel(object);
}

void Scene::FlushDestroyed() {
    if (pendingDestroyObjects_.empty() && pendingDestroyComponents_.empty())
        return;
    // These hold the last references until the function returns, which is after CompactLists has
    // read the flags. They also keep a parent or owner torn down earlier in the loop alive for the
    // lookups below.
    std::vector<std::shared_ptr<GameObject>> released;
    std::vector<std::shared_ptr<Component>> releasedComponents;
    // OnDestroy may ask for more destruction: loop until nothing is left.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // The request is taken out of the member list first, since callbacks may append to it
        // during the walk; new requests are handled in the next round.
        auto objects = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto& object : objects) {
            DestroyNow(object.get());
            auto& list = object->parent_ ? object->parent_->children_ : roots_;
            auto it =
                std::find_if(list.begin(), list.end(), [&](const auto& c) { return c == object; });
            if (it != list.end())
                list.erase(it);
            released.push_back(std::move(object));
        }
        auto components = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& c : components) {
            GameObject* owner = c->object_;
            DestroyComponentNow(c.get());
            if (owner)
                std::erase_if(owner->components_, [&](const auto& p) { return p == c; });
            releasedComponents.push_back(std::move(c));
        }
    }
    // No list may point at them once they are freed.
    CompactLists();
}

void Scene::UnloadAll(bool includePersistent) {
    std::vector<std::shared_ptr<GameObject>> keep;
    // Holds every root until the function returns, so nothing unloaded here is freed before the
    // lists have been compacted.
    auto roots = roots_;
    for (auto& root : roots) {
        if (root->persistent_ && !includePersistent) {
            keep.push_back(root);
            continue;
        }
        // A root already waiting for destruction is marked but not yet torn down, so DestroyNow
        // runs for it as well; `tornDown_` stops FlushDestroyed from repeating its callbacks.
        if (!root->destroyed_)
            MarkDestroyed(root.get());
        DestroyNow(root.get());
    }
    // What was asked to be destroyed inside the kept objects goes now, as it would
    // have at the frame's end; the rest was torn down above.
    FlushDestroyed();
    // Needed even after the flush, which returns early without compacting when no request is
    // pending.
    CompactLists();
    roots_ = std::move(keep);
}

void Scene::RaiseApplicationQuit() {
    // Walks a copy, because a callback may attach components. Inactive and disabled components are
    // told too, provided they have had Awake.
    std::vector<Component*> all = updateOrder_;
    for (Component* c : all) {
        if (c->destroyed_ || !c->awakened_)
            continue;
        SafeCall(c->name() + ".OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
}

// Counts whole trees, including inactive objects and those marked as destroyed but not yet
// flushed.
size_t Scene::ObjectCount() const {
    size_t n = 0;
    std::function<void(const GameObject*)> count = [&](const GameObject* o) {
        ++n;
        for (auto& c : o->children_)
            count(c.get());
    };
    for (auto& r : roots_)
        count(r.get());
    return n;
}

}  // namespace engine
