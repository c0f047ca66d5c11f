#pragma once
// The engine's side of the scene runtime: it raises the components' lifecycle callbacks
// (Awake, OnEnable, Start, Update, OnDisable, OnDestroy, OnApplicationQuit) and keeps
// the objects' and scene's bookkeeping (what waits for Start, what is to be destroyed).
// Only the engine and the scene runtime call it; it is the one class that reaches the
// private lifecycle state of Component, GameObject and Scene.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

class Lifecycle {
  public:
    Lifecycle() = delete;

    // ---- The engine's frame and scene loads ----
    // While building, new objects and components wait; FinishBuilding raises Awake and
    // OnEnable on them in the order they were built.
    static void BeginBuilding(Scene& scene, const std::string& name, int buildIndex);
    static void FinishBuilding(Scene& scene);
    static void RunStarts(Scene& scene);
    static void RunUpdates(Scene& scene);
    // The end of the frame: what was asked to be destroyed goes (OnDisable, OnDestroy).
    static void FlushDestroyed(Scene& scene);
    // Destroys every object not kept across loads (all of them with includePersistent),
    // now.
    static void UnloadAll(Scene& scene, bool includePersistent);
    static void RaiseApplicationQuit(Scene& scene);

    // ---- The objects' and components' side ----
    // The list an object stands in: its parent's children, or its scene's roots.
    static std::vector<std::shared_ptr<GameObject>>& Siblings(GameObject& object);
    static std::vector<std::shared_ptr<GameObject>>& Roots(Scene& scene);
    // Gives a new component to its object and, outside a build, raises what its
    // object's state asks for.
    static void Attach(GameObject& object, std::shared_ptr<Component> component);
    // A component that is switched on: Awake if it has not had it, OnEnable, Start
    // queued. Switched off: its routines stop, OnDisable.
    static void Activate(Component& component);
    static void Deactivate(Component& component);
    // An object whose own flag or whose parent's state changed: OnEnable / OnDisable on
    // every component below it whose state changes.
    static void RefreshActive(GameObject& object, bool parentActive);
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    static void KeepAcrossLoads(GameObject& root);

  private:
    static void Awaken(Component& component);
    static void QueueStart(Component& component);
    static void MarkDestroyed(GameObject& object);
    static void DestroyNow(Scene& scene, GameObject& object);
    static void DestroyComponentNow(Component& component);
    static void CompactLists(Scene& scene);
};

}  // namespace engine
