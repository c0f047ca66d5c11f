/*
 * Builds objects from registered prefab functions and recycles them through named pools. Spawn
 * reuses a free item of the same prefab or asks Prefabs for a new object; Despawn switches it off
 * and moves it under the pool's root. Delayed despawns wait in a list that PoolManager's hook
 * works through at the late stage of each frame. A generation number, raised on each reuse, ties a
 * delayed despawn to the one spawn it was meant for.
 */
#include "engine/scene/object_pool.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/safe_call.h"

namespace engine {

// ---- prefabs ----

Prefabs& Prefabs::current() {
    return Engine::Current().Service<Prefabs>();
}

void Prefabs::Register(const std::string& name, PrefabBuilder builder) {
    current().builders_[name] = std::move(builder);
}

bool Prefabs::Has(const std::string& name) {
    return current().builders_.count(name) > 0;
}

GameObject* Prefabs::Instantiate(const std::string& name, GameObject* parent) {
    auto& builders = current().builders_;
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Error("no prefab named '" + name + "'");
        return nullptr;
    }
    GameObject* made = nullptr;
    // Copied, so a builder that registers the same name again does not replace the function while
    // it runs.
    PrefabBuilder builder = it->second;
    SafeCall("prefab " + name, [&] { made = builder(parent); });
    if (!made) {
        Log::Error("the prefab '" + name + "' made nothing");
        return nullptr;
    }
    // A builder is free to ignore its argument, so the parent is put right here.
    if (made->parent() != parent)
        made->SetParent(parent);
    return made;
}

// ---- pool ----

GameObject* SpawnPool::root() {
    // Made on first use, and again whenever the reference reads empty.
    if (!root_)
        root_ = GameObject::Create(name_);
    return root_.get();
}

SpawnPool::Item* SpawnPool::Find(const GameObject* object) {
    for (auto& item : items_) {
        // The null test keeps a null argument from matching an item whose object is gone.
        if (object && item.object.get() == object)
            return &item;
    }
    return nullptr;
}

const SpawnPool::Item* SpawnPool::Find(const GameObject* object) const {
    return const_cast<SpawnPool*>(this)->Find(object);
}

void SpawnPool::Compact() {
    std::erase_if(items_, [](const Item& item) { return !item.object; });
}

namespace {
// The local position under `parent` that puts an object at a world position.
Vector3 LocalPositionFor(GameObject* parent, Vector3 world) {
    // Undoes the parent's offset and scale: world x 10 under a parent at x 4 with scale 2 gives
    // (10 - 4) / 2 = 3. A scale of 0 leaves the offset undivided.
    if (!parent)
        return world;
    Vector3 origin = parent->WorldPosition();
    Vector3 scale = parent->LossyScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    return {div(world.x - origin.x, scale.x), div(world.y - origin.y, scale.y),
            div(world.z - origin.z, scale.z)};
}
}  // namespace

GameObject* SpawnPool::Spawn(const std::string& prefab, Vector3 position, GameObject* parent) {
    Compact();
    GameObject* under = parent ? parent : root();
    for (auto& item : items_) {
        if (item.spawned || item.prefab != prefab)
            continue;
        GameObject* object = item.object.get();
        item.spawned = true;
        // A delayed despawn noted at generation 1 no longer matches once the copy has been
        // despawned and spawned again as generation 2.
        ++item.generation;
        object->SetParent(under);
        // Set after the parent, as it is relative to it, and before SetActive, so the object is in
        // place when it is switched on.
        object->transform().localPosition = LocalPositionFor(under, position);
        object->SetActive(true);
        return object;
    }
    if (!Prefabs::Has(prefab)) {
        Log::Error("pool " + name_ + ": no prefab named '" + prefab + "'");
        return nullptr;
    }
    GameObject* object = Prefabs::Instantiate(prefab, under);
    if (!object)
        return nullptr;
    object->transform().localPosition = LocalPositionFor(under, position);
    items_.push_back({object, prefab, 1, true});
    return object;
}

void SpawnPool::Despawn(GameObject* object) {
    Item* item = Find(object);
    if (!item || !item->spawned) {
        Log::Warning("pool " + name_ + ": " + (object ? object->name() : std::string("nothing")) +
                     " is not a spawned object of this pool");
        return;
    }
    // Cleared before the object is switched off, so a Despawn of it from a callback stops at the
    // check above.
    item->spawned = false;
    object->SetActive(false);
    object->SetParent(root());
}

void SpawnPool::Despawn(GameObject* object, double delay) {
    if (delay <= 0) {
        Despawn(object);
        return;
    }
    Item* item = Find(object);
    if (!item || !item->spawned) {
        Log::Warning("pool " + name_ + ": " + (object ? object->name() : std::string("nothing")) +
                     " is not a spawned object of this pool");
        return;
    }
    // Records the generation as of now; RunDue compares it with the item's at the due time.
    pending_.push_back({object, item->generation, Time::time() + delay});
}

void SpawnPool::RunDue(double now) {
    std::vector<Pending> due;
    // Due entries are taken out before any despawn runs, since a despawn may add new entries to
    // pending_. Entries whose object is gone are dropped.
    std::erase_if(pending_, [&](const Pending& p) {
        if (!p.object)
            return true;
        if (p.due > now + kTimeEpsilon)
            return false;
        due.push_back(p);
        return true;
    });
    // Earliest first; equal due times keep the order in which they were asked for.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (const auto& p : due) {
        // Looked up afresh each time, because an earlier despawn in this loop may have changed the
        // items.
        Item* item = Find(p.object.get());
        if (item && item->spawned && item->generation == p.generation)
            Despawn(p.object.get());
    }
}

bool SpawnPool::IsSpawned(const GameObject* object) const {
    const Item* item = Find(object);
    return item && item->spawned;
}

void SpawnPool::Preload(const std::string& prefab, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* object = Prefabs::Instantiate(prefab, root());
        if (!object)
            return;
        object->SetActive(false);
        // Generation 0, so the first Spawn raises it to 1, the number a freshly built copy starts
        // with. A failed build ends the preload early, keeping the copies made so far.
        items_.push_back({object, prefab, 0, false});
    }
}

size_t SpawnPool::SpawnedCount(const std::string& prefab) const {
    return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [&](const Item& i) {
        // Items whose object is gone stay listed until the next Spawn compacts them, so they must
        // be left out here.
        return i.object && i.spawned && i.prefab == prefab;
    }));
}

size_t SpawnPool::FreeCount(const std::string& prefab) const {
    return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [&](const Item& i) {
        return i.object && !i.spawned && i.prefab == prefab;
    }));
}

// ---- manager ----

PoolManager::PoolManager(Engine& engine) : engine_(engine) {
    // The hook captures this, which is why the destructor has to remove it.
    hook_ = engine_.AddHook(FrameStage::LateFrame, [this] {
        double now = engine_.clock().time();
        for (auto& [name, pool] : pools_)
            pool->RunDue(now);
    });
}

PoolManager::~PoolManager() {
    engine_.RemoveHook(hook_);
}

SpawnPool& PoolManager::Pool(const std::string& name) {
    return Engine::Current().Service<PoolManager>().Get(name);
}

SpawnPool& PoolManager::Get(const std::string& name) {
    // The lookup adds an empty entry for a new name, filled just below. The pool lives behind a
    // unique_ptr, so returned references stay good as more pools are added.
    auto& pool = pools_[name];
    if (!pool)
        pool = std::make_unique<SpawnPool>(name);
    return *pool;
}

}  // namespace engine
