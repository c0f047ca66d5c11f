#pragma once
// The UI event system of one engine: hit-tests screen points against the drawn UI and
// turns the fingers and the mouse into pointer events (enter, down, up, exit, click,
// drag begin, drag, drag end) for the components under them; it keeps the current
// selection. It runs in the input step of every frame, right after the input state
// has been updated.
//
// A hit needs an active object with an enabled graphic that catches hits, inside the
// clip of the masks above it, under no canvas group with opacity 0 or that does not
// block input. Hits are in draw order, topmost first; the topmost takes the pointer.
// Controls under a non-interactable group are still hit (they cover what is below)
// but ignore clicks. A press that turns into a drag (the pointer moves more than
// `pixelDragThreshold` pixels) is no click unless the dragged object is the pressed
// one.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_canvas.h"
#include "engine/util/math.h"
#include "engine/util/weak_set.h"

namespace engine {

class Engine;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int depth = 0;  // order among the hits: higher is drawn later, over lower
    const std::string& tag() const;
};

enum class MoveDirection { Left, Up, Right, Down };

class EventSystem {
  public:
    explicit EventSystem(Engine& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the current engine (made on first use).
    static EventSystem& current();

    bool enabled = true;
    float pixelDragThreshold = 10;

    // The graphics that may be hit: every enabled graphic on an active object joins.
    void Register(Graphic* graphic);
    void Unregister(Graphic* graphic);

    // Every element under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The topmost element under a screen point, or null.
    GameObject* RaycastTop(Vector2 screenPoint) const;
    bool IsPointerOverGameObject(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);
    // True while a selection change is being delivered.
    bool alreadySelecting() const { return selecting_; }
    // Moves the selection to the neighbouring selectable in a direction; false (and
    // the selection unchanged) when there is none.
    bool MoveSelection(MoveDirection direction);

    // The first object from `start` upwards with an active component implementing I.
    template <typename I>
    static GameObject* HandlerOf(GameObject* start) {
        for (GameObject* o = start; o; o = o->parent()) {
            if (Has<I>(o))
                return o;
        }
        return nullptr;
    }
    template <typename I>
    static bool Has(const GameObject* object) {
        for (const auto& c : object->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()))
                return true;
        }
        return false;
    }
    // Calls `call` on every active component of the object implementing I; false when
    // there is none.
    template <typename I, typename F>
    static bool Execute(GameObject* object, F&& call) {
        if (!object)
            return false;
        auto components = object->components();
        bool any = false;
        for (const auto& c : components) {
            if (!c->isActiveAndEnabled())
                continue;
            if (auto* handler = dynamic_cast<I*>(c.get())) {
                any = true;
                SafeExecute([&] { call(*handler); });
            }
        }
        return any;
    }

  private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> enter, press, rawPress, drag;
        bool down = false;
    };
    static void SafeExecute(const std::function<void()>& call);
    void Process();
    void Press(Pointer& pointer, Vector2 position);
    void Move(Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer, bool click);
    void EnterExit(Pointer& pointer, GameObject* newEnter);
    void Fill(Pointer& pointer);

    Engine& engine_;
    uint64_t hook_ = 0;
    WeakSet<Graphic> graphics_;
    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool mouseSeen_ = false;
    Vector2 lastMouse_;
};

}  // namespace engine
