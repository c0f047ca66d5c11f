#pragma once
// Object pools by name. A prefab is a builder function registered by name that makes
// an object under a parent; a pool spawns copies of prefabs at a position, taking a
// switched-off copy it keeps when there is one, and despawns them at once or after a
// delay of game time: a despawned copy is switched off, put back under the pool's own
// object and kept for the next spawn of the same prefab. A delayed despawn does
// nothing if the copy was despawned in the meantime (also when it was spawned again
// since).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/util/math.h"

namespace engine {

class Engine;

using PrefabBuilder = std::function<GameObject*(GameObject* parent)>;

// The prefabs of one engine.
class Prefabs {
  public:
    explicit Prefabs(Engine&) {}
    static Prefabs& current();
    static void Register(const std::string& name, PrefabBuilder builder);
    static bool Has(const std::string& name);
    // A new object of the prefab under `parent`; null (logged) for an unknown prefab.
    static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);

  private:
    std::map<std::string, PrefabBuilder> builders_;
};

class SpawnPool {
  public:
    explicit SpawnPool(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // A copy of the prefab at a world position, under `parent` (else the pool's
    // object); null (logged) for an unknown prefab.
    GameObject* Spawn(const std::string& prefab, Vector3 position = {},
                      GameObject* parent = nullptr);
    void Despawn(GameObject* object);
    void Despawn(GameObject* object, double delay);
    bool IsSpawned(const GameObject* object) const;
    // Makes switched-off copies ahead of the first spawns.
    void Preload(const std::string& prefab, int count);
    size_t SpawnedCount(const std::string& prefab) const;
    size_t FreeCount(const std::string& prefab) const;
    GameObject* root();

    // Runs the delayed despawns that are due.
    void RunDue(double now);

  private:
    struct Item {
        Ref<GameObject> object;
        std::string prefab;
        uint64_t generation = 0;
        bool spawned = false;
    };
    struct Pending {
        Ref<GameObject> object;
        uint64_t generation;
        double due;
    };
    Item* Find(const GameObject* object);
    const Item* Find(const GameObject* object) const;
    void Compact();

    std::string name_;
    Ref<GameObject> root_;
    std::vector<Item> items_;
    std::vector<Pending> pending_;
};

// The pools of one engine by name; this application uses the one named "ObjectPool".
class PoolManager {
  public:
    explicit PoolManager(Engine& engine);
    ~PoolManager();
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    static SpawnPool& Pool(const std::string& name);
    SpawnPool& Get(const std::string& name);

  private:
    Engine& engine_;
    uint64_t hook_ = 0;
    std::map<std::string, std::unique_ptr<SpawnPool>> pools_;
};

}  // namespace engine
