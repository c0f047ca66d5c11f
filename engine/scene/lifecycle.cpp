/*
 * Moves components through their callbacks by flipping state flags and raising each callback
 * through SafeCall. Attach, RefreshActive and FinishBuilding lead to Activate, which queues a
 * component for RunStarts; RunUpdates then reaches it through the scene's update order. Destroy
 * only marks and queues, and FlushDestroyed or UnloadAll later raise the last callbacks and let go
 * of the memory. The update order and the start queue hold raw pointers, so both must be compacted
 * before the owning pointers are released.
 */
#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/safe_call.h"
#include "engine/scene/scene.h"

namespace engine {

// ---- The objects' and components' side ----

std::vector<std::shared_ptr<GameObject>>& Lifecycle::Siblings(GameObject& object) {
    return object.parent_ ? object.parent_->children_ : object.scene_->roots_;
}

std::vector<std::shared_ptr<GameObject>>& Lifecycle::Roots(Scene& scene) {
    return scene.roots_;
}

void Lifecycle::Attach(GameObject& object, std::shared_ptr<Component> component) {
    Component& c = *component;
    c.object_ = &object;
    object.components_.push_back(std::move(component));
    Scene* scene = object.scene_;
    if (!scene)
        return;
    // Listed even during a build or on an inactive object; RunUpdates skips it until it has
    // started and its callbacks are on.
    scene->updateOrder_.push_back(&c);
    // During a build FinishBuilding does the rest; on an inactive object it waits for
    // RefreshActive.
    if (scene->building_ || !object.activeInHierarchy_ || object.destroyed_)
        return;
    // A disabled component on an active object still gets its Awake, but OnEnable and Start wait
    // until it is enabled.
    if (c.enabled_)
        Activate(c);
    else
        Awaken(c);
}

void Lifecycle::Awaken(Component& c) {
    if (c.awakened_)
        return;
    // Set before the call, so an Awake that leads back here does not run a second time.
    c.awakened_ = true;
    SafeCall(c.name() + ".Awake", [&] { c.Awake(); });
}

void Lifecycle::QueueStart(Component& c) {
    // startQueued_ keeps a component from standing in the queue twice when it is switched off and
    // on before its first Start.
    if (c.started_ || c.startQueued_ || !c.object_ || !c.object_->scene_)
        return;
    c.startQueued_ = true;
    c.object_->scene_->pendingStart_.push_back(&c);
}

void Lifecycle::Activate(Component& c) {
    if (c.destroyed_ || c.callbacksEnabled_)
        return;
    if (!c.awakened_) {
        Awaken(c);
        // Awake may have switched the object off or disabled the component.
        if (c.destroyed_ || !c.isActiveAndEnabled())
            return;
    }
    // Set before OnEnable runs: a nested Activate returns at once, and a Deactivate from inside
    // the callback finds the flag and raises the matching OnDisable.
    c.callbacksEnabled_ = true;
    SafeCall(c.name() + ".OnEnable", [&] { c.OnEnable(); });
    QueueStart(c);
}

void Lifecycle::Deactivate(Component& c) {
    // Ahead of the check below, so coroutines stop even on a component whose OnEnable was never
    // raised.
    c.StopAllCoroutines();
    if (!c.callbacksEnabled_)
        return;
    c.callbacksEnabled_ = false;
    SafeCall(c.name() + ".OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::RefreshActive(GameObject& object, bool parentActive) {
    bool now = object.activeSelf_ && parentActive && !object.destroyed_;
    if (now == object.activeInHierarchy_) {
        // Unchanged here, so unchanged below.
        return;
    }
    // Stored before the callbacks, so they see the new state and a nested call compares against
    // it.
    object.activeInHierarchy_ = now;
    // Copies: a callback may add components or children.
    auto components = object.components_;
    for (auto& c : components) {
        if (c->destroyed_)
            continue;
        if (now) {
            if (c->enabled_)
                Activate(*c);
        } else {
            Deactivate(*c);
        }
    }
    auto children = object.children_;
    // Passes the flag as it stands now instead of `now`, since a callback above may have switched
    // the object again.
    for (auto& child : children)
        RefreshActive(*child, object.activeInHierarchy_);
}

// Marks the whole subtree and queues only its top, so a later Destroy on a child returns early.
// The shared pointer in the queue keeps the object alive until the flush.
void Lifecycle::Destroy(GameObject& object) {
    if (object.destroyed_ || !object.scene_)
        return;
    MarkDestroyed(object);
    object.scene_->pendingDestroyObjects_.push_back(object.shared_from_this());
}

void Lifecycle::Destroy(Component& component) {
    if (component.destroyed_ || !component.object_)
        return;
    component.destroyed_ = true;
    if (Scene* s = component.object_->scene_)
        s->pendingDestroyComponents_.push_back(component.shared_from_this());
}

void Lifecycle::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_)
        root = root->parent_;  // only whole roots can be kept
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->persistent_ = true;
        for (auto& c : o->children_)
            mark(c.get());
    };
    mark(root);
}

void Lifecycle::MarkDestroyed(GameObject& object) {
    object.destroyed_ = true;
    for (auto& c : object.components_)
        c->destroyed_ = true;
    for (auto& child : object.children_)
        MarkDestroyed(*child);
}

void Lifecycle::DestroyComponentNow(Component& c) {
    // A component asked for on its own and with its object is torn down once.
    if (c.tornDown_)
        return;
    // Set before any callback, so a nested request cannot tear the component down again. OnDisable
    // comes before OnDestroy, and a component that never had Awake gets no OnDestroy.
    c.tornDown_ = true;
    c.destroyed_ = true;
    c.StopAllCoroutines();
    if (c.callbacksEnabled_) {
        c.callbacksEnabled_ = false;
        SafeCall(c.name() + ".OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awakened_)
        SafeCall(c.name() + ".OnDestroy", [&] { c.OnDestroy(); });
    if (Engine::HasCurrent())
        Engine::Current().invokes().Cancel(&c);
}

void Lifecycle::DestroyNow(Scene& scene, GameObject& object) {
    // Children first, then the object's own components.
    auto children = object.children_;
    for (auto& child : children)
        DestroyNow(scene, *child);
    for (auto& c : object.components_)
        DestroyComponentNow(*c);
    if (Engine::HasCurrent())
        Engine::Current().tweens().Cancel(&object);
}

void Lifecycle::CompactLists(Scene& scene) {
    // Works by the destroyed_ flag, so that flag has to be set before this runs. Removal keeps the
    // order of the others.
    std::erase_if(scene.updateOrder_, [](Component* c) { return c->destroyed_; });
    std::erase_if(scene.pendingStart_, [](Component* c) { return c->destroyed_; });
}

// ---- The engine's frame and scene loads ----

void Lifecycle::BeginBuilding(Scene& scene, const std::string& name, int buildIndex) {
    scene.name_ = name;
    scene.buildIndex_ = buildIndex;
    scene.building_ = true;
}

void Lifecycle::FinishBuilding(Scene& scene) {
    // Cleared before the callbacks, so a component added from inside an Awake is raised directly
    // by Attach instead of waiting for a build that has ended.
    scene.building_ = false;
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
    auto roots = scene.roots_;
    for (auto& root : roots)
        collect(root.get());
    for (Component* c : order) {
        // An earlier Awake or OnEnable may have switched this one's object off.
        if (c->destroyed_ || c->awakened_ || !c->object_->activeInHierarchy())
            continue;
        if (c->enabled_)
            Activate(*c);
        else
            Awaken(*c);
    }
}

void Lifecycle::RunStarts(Scene& scene) {
    if (scene.pendingStart_.empty())
        return;
    std::vector<Component*> batch;
    // Emptying the queue first means that a component queued by one of these Starts waits for the
    // next call and cannot disturb the loop.
    batch.swap(scene.pendingStart_);
    std::vector<Component*> later;
    for (Component* c : batch) {
        if (c->destroyed_)
            continue;
        if (!c->isActiveAndEnabled()) {
            // It keeps startQueued_ set and goes back into the queue below, so QueueStart does not
            // add a second entry when it is switched on.
            later.push_back(c);  // starts when it is next switched on
            continue;
        }
        c->startQueued_ = false;
        c->started_ = true;
        SafeCall(c->name() + ".Start", [&] { c->Start(); });
    }
    for (Component* c : later) {
        // Checked again, because a Start in this batch may have destroyed a component already set
        // aside.
        if (!c->destroyed_)
            scene.pendingStart_.push_back(c);
        else
            c->startQueued_ = false;
    }
}

void Lifecycle::RunUpdates(Scene& scene) {
    // Components added during this pass wait for the next frame.
    size_t count = scene.updateOrder_.size();
    // Goes by index because an Update that adds a component can reallocate the list, which would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        Component* c = scene.updateOrder_[i];
        if (c->destroyed_ || !c->started_ || !c->callbacksEnabled_)
            continue;
        if (!c->isActiveAndEnabled())
            continue;
        SafeCall(c->name() + ".Update", [&] { c->Update(); });
    }
}

void Lifecycle::FlushDestroyed(Scene& scene) {
    if (scene.pendingDestroyObjects_.empty() && scene.pendingDestroyComponents_.empty())
        return;
    // These two lists hold the last references until the function returns, which is after
    // CompactLists has dropped the raw pointers.
    std::vector<std::shared_ptr<GameObject>> released;
    std::vector<std::shared_ptr<Component>> releasedComponents;
    // OnDestroy may ask for more destruction: loop until nothing is left.
    while (!scene.pendingDestroyObjects_.empty() || !scene.pendingDestroyComponents_.empty()) {
        // Takes the current requests out, so those made by the callbacks land in an empty list and
        // are handled in the next round.
        auto objects = std::move(scene.pendingDestroyObjects_);
        scene.pendingDestroyObjects_.clear();
        for (auto& object : objects) {
            DestroyNow(scene, *object);
            auto& list = Siblings(*object);
            auto it =
                std::find_if(list.begin(), list.end(), [&](const auto& c) { return c == object; });
            if (it != list.end())
                list.erase(it);
            released.push_back(std::move(object));
        }
        auto components = std::move(scene.pendingDestroyComponents_);
        scene.pendingDestroyComponents_.clear();
        for (auto& c : components) {
            // The component leaves its owner's list only after its callbacks, so OnDestroy can
            // still reach the object.
            GameObject* owner = c->object_;
            DestroyComponentNow(*c);
            if (owner)
                std::erase_if(owner->components_, [&](const auto& p) { return p == c; });
            releasedComponents.push_back(std::move(c));
        }
    }
    // No list may point at them once they are freed.
    CompactLists(scene);
}

void Lifecycle::UnloadAll(Scene& scene, bool includePersistent) {
    std::vector<std::shared_ptr<GameObject>> keep;
    auto roots = scene.roots_;
    for (auto& root : roots) {
        if (root->persistent_ && !includePersistent) {
            keep.push_back(root);
            continue;
        }
        // An object already marked was queued by Destroy. It is torn down here all the same, and
        // tornDown_ keeps the flush below from raising its callbacks again.
        if (!root->destroyed_)
            MarkDestroyed(*root);
        DestroyNow(scene, *root);
    }
    // What was asked to be destroyed inside the kept objects goes now, as it would
    // have at the frame's end; the rest was torn down above.
    FlushDestroyed(scene);
    CompactLists(scene);
    scene.roots_ = std::move(keep);
}

void Lifecycle::RaiseApplicationQuit(Scene& scene) {
    // A copy, as a callback may add components and change the scene's own list.
    std::vector<Component*> all = scene.updateOrder_;
    for (Component* c : all) {
        if (c->destroyed_ || !c->awakened_)
            continue;
        SafeCall(c->name() + ".OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
}

}  // namespace engine
