#pragma once
// Physics queries of the engine layer: box colliders in 3D with rays cast through a
// screen point by a camera (with layer masks), 2D box colliders on UI rects whose
// trigger enter and exit are reported by message, and the rules that make pairs of
// layers or of colliders ignore each other. There is no simulation: colliders are
// where their objects are.
//
// 2D triggers: after the frame's tweens, every pair of enabled 2D colliders on active
// objects, at least one of them a trigger and not ignored by the rules, is tested for
// overlap of its rects on the canvas. A pair that starts to overlap sends
// "OnTriggerEnter2D" to each object with the other collider as argument; one that
// stops (or loses a collider to switching off) sends "OnTriggerExit2D" to each object
// still active. Neither needs a receiver.

#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/util/math.h"
#include "engine/util/weak_set.h"

namespace engine {

class Engine;

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class BoxCollider;
class BoxCollider2D;
class PhysicsWorld;

// What the two box colliders share: the physics world holds a collider while it is
// switched on, and forgets the pairs it ignored once it is destroyed.
template <typename Self>
class Collider : public Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    float distance = 0;
    GameObject* gameObject() const;
};

// A box around its object's world position (centre and size scaled with the object).
class BoxCollider : public Collider<BoxCollider> {
  public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    bool isTrigger = false;

    Vector3 WorldMin() const;
    Vector3 WorldMax() const;
};

// A 2D box on the object's UI rect (its size and offset in canvas units; a zero size
// takes the rect's own size).
class BoxCollider2D : public Collider<BoxCollider2D> {
  public:
    Vector2 offset;
    Vector2 size;
    bool isTrigger = false;

    Rect CanvasBounds() const;
};

// Both colliders' callbacks are built once, in physics.cpp.
extern template class Collider<BoxCollider>;
extern template class Collider<BoxCollider2D>;

// A camera looking along its object's forward (+z turned by its rotation) from its
// world position: perspective (vertical field of view in degrees) or orthographic (half
// the view's height).
class Camera : public Component {
  public:
    bool orthographic = false;
    float fieldOfView = 60;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int cullingMask = -1;

    Ray ScreenPointToRay(Vector2 screenPoint) const;
    // The world point at `screenPoint.z` units in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // The camera tagged "MainCamera", else the first camera of the scene.
    static Camera* main();
};

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The nearest collider on the ray within the distance whose layer is in the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = -1);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = -1);

    // Collision rules (used by the 2D triggers): layers by number 0..31, colliders by
    // component.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void IgnoreCollision(const Component* collider1, const Component* collider2,
                                bool ignore = true);
    static bool IsIgnored(const Component* collider1, const Component* collider2);
};

// The colliders and rules of one engine, and the 2D trigger step.
class PhysicsWorld {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(BoxCollider* collider);
    void Remove(BoxCollider* collider);
    void Add(BoxCollider2D* collider);
    void Remove(BoxCollider2D* collider);
    const std::vector<Ref<BoxCollider>>& colliders() const { return colliders_.refs(); }

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    void IgnoreCollision(const Component* a, const Component* b, bool ignore);
    bool IsIgnored(const Component* a, const Component* b) const;
    // Drops the ignored pairs of a collider that is going away, so that a later one at
    // the same address does not inherit them.
    void ForgetPairs(const Component* collider);
    size_t IgnoredPairCount() const { return ignoredPairs_.size(); }

    // Compares the 2D overlaps with the last step's and sends enter and exit.
    void StepTriggers();

  private:
    using Pair = std::pair<const Component*, const Component*>;
    static Pair Ordered(const Component* a, const Component* b) {
        return a < b ? Pair{a, b} : Pair{b, a};
    }
    struct Contact {
        Ref<BoxCollider2D> a, b;
    };

    Engine& engine_;
    uint64_t hook_ = 0;
    WeakSet<BoxCollider> colliders_;
    WeakSet<BoxCollider2D> colliders2D_;
    uint32_t ignoredLayers_[32] = {};
    std::set<Pair> ignoredPairs_;
    std::vector<Contact> contacts_;
};

}  // namespace engine
