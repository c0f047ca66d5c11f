/*
 * Answers ray queries against 3D boxes, turns screen points into world points and rays for
 * cameras, and reports overlaps of 2D trigger boxes. Colliders enter the engine's PhysicsWorld in
 * OnEnable and leave it in OnDisable, so queries and trigger steps work on the enabled ones.
 * Raycasts run when called and filter by layer mask, while trigger checks run once per frame from
 * a late hook. That step compares this frame's contacts with the last one's to decide which enter
 * and exit messages to send. Ignored layers and pairs affect the trigger step, not the raycasts.
 */
#include "engine/scene/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/scene/world_space.h"
#include "engine/ui/ui_canvas.h"

namespace engine {
namespace {
PhysicsWorld& World() {
    return Engine::Current().Service<PhysicsWorld>();
}
// For OnDisable and OnDestroy, which may run when no engine is current; the result can be null and
// callers must check it.
PhysicsWorld* ExistingWorld() {
    return Engine::HasCurrent() ? Engine::Current().FindService<PhysicsWorld>() : nullptr;
}
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}
}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

// ---- colliders ----

Vector3 BoxCollider::WorldMin() const {
    Vector3 scale = gameObject()->LossyScale();
    Vector3 c = gameObject()->WorldPosition() + center.Scaled(scale);
    // A negative scale makes half negative, hence the fabs: size 2 at scale -3 gives half -3, and
    // the box still reaches 3 to each side of its centre.
    Vector3 half = size.Scaled(scale) * 0.5f;
    return {c.x - std::fabs(half.x), c.y - std::fabs(half.y), c.z - std::fabs(half.z)};
}

Vector3 BoxCollider::WorldMax() const {
    Vector3 scale = gameObject()->LossyScale();
    Vector3 c = gameObject()->WorldPosition() + center.Scaled(scale);
    Vector3 half = size.Scaled(scale) * 0.5f;
    return {c.x + std::fabs(half.x), c.y + std::fabs(half.y), c.z + std::fabs(half.z)};
}

template <typename Self>
void Collider<Self>::OnEnable() {
    // The cast to the concrete type picks the 3D or the 2D overload of Add.
    World().Add(static_cast<Self*>(this));
}

template <typename Self>
void Collider<Self>::OnDisable() {
    if (auto* world = ExistingWorld())
        world->Remove(static_cast<Self*>(this));
}

template <typename Self>
void Collider<Self>::OnDestroy() {
    // Ignored pairs are kept by address, so they go with the collider; otherwise a later one at
    // the same address could inherit them. Disabling alone keeps them.
    if (auto* world = ExistingWorld())
        world->ForgetPairs(this);
}

// The member templates are defined in this .cpp, so both versions are instantiated here for the
// linker to find.
template class Collider<BoxCollider>;
template class Collider<BoxCollider2D>;

Rect BoxCollider2D::CanvasBounds() const {
    UiFrame frame = FrameOf(gameObject());
    Rect r = frame.CanvasRect();
    Vector2 c = r.Center() + offset;
    // A size that is not positive on both axes falls back to the whole canvas rectangle. Otherwise
    // it is scaled: 50 by 30 at scale 2 covers 100 by 60.
    Vector2 s = size.x > 0 && size.y > 0
                    ? Vector2{size.x * std::fabs(frame.scale.x), size.y * std::fabs(frame.scale.y)}
                    : Vector2{r.width, r.height};
    return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}

// ---- camera ----

namespace {

// A screen point as a camera sees it: -1..1 across and up the view, the view's aspect,
// the camera's place and turn in the world, and the tangent of half its field of view.
struct CameraView {
    float x, y, aspect, tanHalfFov;
    Vector3 eye;
    Quaternion turn;
};

CameraView ViewOf(const Camera& camera, float screenX, float screenY) {
    const Vector2 screen = Canvas::ScreenSize();
    // On a screen 1920 wide, x 1440 gives 2 * 1440 / 1920 - 1 = 0.5, halfway from the centre to
    // the right edge.
    return {2 * screenX / screen.x - 1,
            2 * screenY / screen.y - 1,
            screen.x / screen.y,
            std::tan(camera.fieldOfView * 3.14159265f / 360.0f),
            camera.gameObject()->WorldPosition(),
            WorldRotation(*camera.gameObject())};
}

}  // namespace

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const CameraView v = ViewOf(*this, screenPoint.x, screenPoint.y);
    Ray ray;
    if (orthographic) {
        // orthographicSize is half the view's height: with size 5 and aspect 2, v.x = 0.5 lies 5
        // units to the right. The rays are parallel, so only the origin depends on the screen
        // point.
        ray.origin = v.eye + v.turn * Vector3{v.x * orthographicSize * v.aspect,
                                              v.y * orthographicSize, nearClipPlane};
        ray.direction = Forward(*gameObject());
        return ray;
    }
    // Depth is 1 here, so d times nearClipPlane ends on the near plane also off centre. The
    // normalized direction would fall short of it, so the origin uses d itself.
    Vector3 d = v.turn * Vector3{v.x * v.tanHalfFov * v.aspect, v.y * v.tanHalfFov, 1};
    float len = d.Length();
    ray.direction = d * (1 / len);
    ray.origin = v.eye + d * nearClipPlane;  // on the near plane
    return ray;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const CameraView v = ViewOf(*this, screenPoint.x, screenPoint.y);
    const float z = screenPoint.z;
    if (orthographic)
        return v.eye +
               v.turn * Vector3{v.x * orthographicSize * v.aspect, v.y * orthographicSize, z};
    // z is depth along the view, not distance from the eye. The sideways offset grows with it, so
    // z = 0 returns the eye for every screen point.
    return v.eye + v.turn * Vector3{v.x * v.tanHalfFov * v.aspect * z, v.y * v.tanHalfFov * z, z};
}

Camera* Camera::main() {
    if (!Engine::HasCurrent())
        return nullptr;
    Scene& scene = Engine::Current().scene();
    Camera* first = nullptr;
    for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
        if (!camera->isActiveAndEnabled())
            continue;
        // An enabled camera with this tag wins at once, wherever it comes in the list; without
        // one, the first enabled camera is used.
        if (camera->gameObject()->tag() == "MainCamera")
            return camera;
        if (!first)
            first = camera;
    }
    return first;
}

// ---- queries ----

namespace {
// Slab test of a ray against a box: the entry distance, or false.
bool Intersect(const Ray& ray, Vector3 lo, Vector3 hi, float& distance) {
    // Starting at 0 gives distance 0 for an origin inside the box, and rejects a box behind the
    // ray, whose exit is negative.
    float tmin = 0, tmax = Physics::kInfinity;
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float l[3] = {lo.x, lo.y, lo.z};
    const float h[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // The ray runs along this slab, so dividing by d would be meaningless. It can only hit if
        // its origin already lies between the two faces.
        if (std::fabs(d[i]) < 1e-8f) {
            if (o[i] < l[i] || o[i] > h[i])
                return false;
            continue;
        }
        float t1 = (l[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2)
            std::swap(t1, t2);
        // The ray is inside the box only while it is inside all three slabs: latest entry,
        // earliest exit. Slabs entered at 2 and 3 and left at 5 and 4 give 3 to 4, a hit at 3.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax)
            return false;
    }
    distance = tmin;
    return true;
}
}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (const auto& ref : World().colliders()) {
        BoxCollider* c = ref.get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        int layer = c->gameObject()->layer();
        // The range test comes first, as shifting by a negative number or by 32 and more is
        // undefined. Layer 5 passes when the mask has bit 32 set.
        if (!ValidLayer(layer) || !(static_cast<uint32_t>(layerMask) & (1u << layer)))
            continue;
        float distance = 0;
        // distance counts in lengths of ray.direction, so it matches world units only when the
        // direction has length 1, as ScreenPointToRay makes it in perspective.
        if (Intersect(ray, c->WorldMin(), c->WorldMax(), distance) && distance <= maxDistance) {
            hits.push_back({c, ray.GetPoint(distance), distance});
        }
    }
    // Nearest first, which Raycast relies on when it takes the front; equal distances keep the
    // order of the collider list.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    // On a miss the caller's hit is left as it was.
    if (hits.empty())
        return false;
    hit = hits.front();
    return true;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return World().GetIgnoreLayerCollision(layer1, layer2);
}
void Physics::IgnoreCollision(const Component* a, const Component* b, bool ignore) {
    World().IgnoreCollision(a, b, ignore);
}
bool Physics::IsIgnored(const Component* a, const Component* b) {
    return World().IsIgnored(a, b);
}

// ---- world ----

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FrameStage::LateFrame, [this] { StepTriggers(); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveHook(hook_);
}

void PhysicsWorld::Add(BoxCollider* collider) {
    colliders_.Add(collider);
}

void PhysicsWorld::Remove(BoxCollider* collider) {
    colliders_.Remove(collider);
}

void PhysicsWorld::Add(BoxCollider2D* collider) {
    colliders2D_.Add(collider);
}

void PhysicsWorld::Remove(BoxCollider2D* collider) {
    colliders2D_.Remove(collider);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2))
        return;
    // Written both ways, so a query needs to read only one row: ignoring 3 and 5 sets bit 5 in row
    // 3 and bit 3 in row 5.
    auto set = [&](int a, int b) {
        if (ignore)
            ignoredLayers_[a] |= 1u << b;
        else
            ignoredLayers_[a] &= ~(1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return ValidLayer(layer1) && ValidLayer(layer2) && (ignoredLayers_[layer1] & (1u << layer2));
}

void PhysicsWorld::IgnoreCollision(const Component* a, const Component* b, bool ignore) {
    if (!a || !b)
        return;
    if (ignore)
        ignoredPairs_.insert(Ordered(a, b));
    else
        ignoredPairs_.erase(Ordered(a, b));
}

void PhysicsWorld::ForgetPairs(const Component* collider) {
    std::erase_if(ignoredPairs_,
                  [&](const Pair& p) { return p.first == collider || p.second == collider; });
}

bool PhysicsWorld::IsIgnored(const Component* a, const Component* b) const {
    // A pair ignored by itself counts whatever its layers say. Past this point both pointers are
    // dereferenced, so neither may be null.
    if (ignoredPairs_.count(Ordered(a, b)))
        return true;
    return GetIgnoreLayerCollision(a->gameObject()->layer(), b->gameObject()->layer());
}

void PhysicsWorld::StepTriggers() {
    // Comes first because the loops below dereference the references without a check.
    colliders2D_.Prune();
    const std::vector<Ref<BoxCollider2D>>& colliders2D = colliders2D_.refs();
    std::vector<Contact> now;
    std::vector<Rect> bounds;
    bounds.reserve(colliders2D.size());
    // Worked out once per collider, at the same index as in the list, instead of again for each
    // pair.
    for (const auto& c : colliders2D)
        bounds.push_back(c->CanvasBounds());
    for (size_t i = 0; i < colliders2D.size(); ++i) {
        // Starting at i + 1 visits each pair once and never sets a collider against itself.
        for (size_t j = i + 1; j < colliders2D.size(); ++j) {
            BoxCollider2D* a = colliders2D[i].get();
            BoxCollider2D* b = colliders2D[j].get();
            // One trigger of the two is enough for a contact.
            if (!a->isTrigger && !b->isTrigger)
                continue;
            if (a->gameObject() == b->gameObject() || IsIgnored(a, b))
                continue;
            if (bounds[i].Overlaps(bounds[j]))
                now.push_back({a, b});
        }
    }
    auto same = [](const Contact& x, const Contact& y) {
        return x.a.get() == y.a.get() && x.b.get() == y.b.get();
    };
    auto send = [](const Ref<BoxCollider2D>& to, const Ref<BoxCollider2D>& other,
                   const char* message) {
        // Checked at each send, since the handler of an earlier message may have destroyed or
        // switched off the target.
        BoxCollider2D* target = to.get();
        if (!target || !target->gameObject()->activeInHierarchy())
            return;
        target->gameObject()->SendMessage(message, Value(static_cast<Component*>(other.get())),
                                          SendMessageOptions::DontRequireReceiver);
    };
    // The new contacts are stored before any message goes out, and the loops below run over local
    // lists that handlers cannot change.
    auto before = std::move(contacts_);
    contacts_ = now;
    // Exits go before enters: a collider that moves from one trigger to another within a frame
    // hears that it left the first before it hears of the second.
    for (const auto& old : before) {
        bool kept =
            std::any_of(now.begin(), now.end(), [&](const Contact& c) { return same(c, old); });
        if (kept)
            continue;
        send(old.a, old.b, "OnTriggerExit2D");
        send(old.b, old.a, "OnTriggerExit2D");
    }
    for (const auto& fresh : now) {
        bool known = std::any_of(before.begin(), before.end(),
                                 [&](const Contact& c) { return same(c, fresh); });
        if (known)
            continue;
        send(fresh.a, fresh.b, "OnTriggerEnter2D");
        send(fresh.b, fresh.a, "OnTriggerEnter2D");
    }
}

}  // namespace engine
