/*
 * Each frame, Process reads touches and the mouse from the input system and turns them into Press,
 * Move and Release calls on one Pointer record per finger id, with -1 for the mouse. Each of these
 * raycasts the registered graphics, and the handler for an event is looked up from the hit object
 * towards the root, so a hit on a child can reach a control above it. Press remembers the pressed
 * and draggable objects; Move and Release act on those, whatever lies under the pointer by then.
 * Fill must run after the remembered objects change and before handlers are called.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/safe_call.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"

namespace engine {

const std::string& RaycastResult::tag() const {
    static const std::string none;
    return gameObject ? gameObject->tag() : none;
}

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    engine_.Service<InputSystem>();  // its input step runs before this one
    hook_ = engine_.AddHook(FrameStage::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
    engine_.RemoveHook(hook_);
}

EventSystem& EventSystem::current() {
    return Engine::Current().Service<EventSystem>();
}

void EventSystem::SafeExecute(const std::function<void()>& call) {
    SafeCall("pointer event handler", call);
}

void EventSystem::Register(Graphic* graphic) {
    graphics_.Add(graphic);
}

void EventSystem::Unregister(Graphic* graphic) {
    graphics_.Remove(graphic);
}

namespace {

// Recurses to the topmost parent first, because a child's frame can only be computed from its
// parent's finished frame. The whole chain is worked out again on each call, so the cost grows
// with depth.
UiFrame FrameFromRoot(const UiFrame& root, const GameObject& object) {
    if (!object.parent())
        return ChildFrame(root, object);
    return ChildFrame(FrameFromRoot(root, *object.parent()), object);
}

// The canvas groups above (and on) the object let hits through, and every mask above
// it holds the point.
bool HitPassesGroupsAndMasks(const GameObject& object, Vector2 point, const UiFrame& root) {
    float alpha = 1;
    bool blocks = true;
    bool groupsDone = false;
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            Component* c = component.get();
            if (c->IsDestroyed() || !c->enabled())
                continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                // Once a group has ignored its parents, later groups no longer count, but the walk
                // still goes on to the root because the masks higher up must hold the point too.
                if (groupsDone)
                    continue;
                // Opacities multiply along the chain: 0.5 under 0.5 gives 0.25 and is still hit,
                // while a single 0 anywhere makes the product 0 and lets the hit through.
                alpha *= group->alpha;
                blocks = blocks && group->blocksRaycasts;
                if (group->ignoreParentGroups)
                    groupsDone = true;
            } else if (o != &object && dynamic_cast<RectMask2D*>(c)) {
                // A mask on the tested object itself is left out by the condition above; it clips
                // only what is below it.
                if (!FrameFromRoot(root, *o).CanvasRect().Contains(point))
                    return false;
            }
        }
    }
    return alpha > 0 && blocks;
}

// Sibling indices from the scene's root down to the object: in draw order, a parent
// comes before its children and earlier siblings before later ones.
std::vector<int> DrawKey(const GameObject* object) {
    std::vector<int> key;
    for (const GameObject* o = object; o; o = o->parent())
        key.push_back(o->SiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    const Vector2 point = Canvas::ScreenToCanvas(screenPoint);
    const UiFrame root = Canvas::RootFrame();
    struct Candidate {
        RaycastResult hit;
        std::vector<int> key;
    };
    std::vector<Candidate> found;
    for (const auto& ref : graphics_) {
        Graphic* graphic = ref.get();
        if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled())
            continue;
        GameObject* object = graphic->gameObject();
        // A graphic scaled down to nothing (or of no size) covers no point, not even the
        // one its empty rect sits on.
        const Rect rect = FrameFromRoot(root, *object).CanvasRect();
        if (rect.width <= 0 || rect.height <= 0 || !rect.Contains(point))
            continue;
        if (!HitPassesGroupsAndMasks(*object, point, root))
            continue;
        // An object with several graphics gives one result, carrying the first of its graphics
        // that passed the tests.
        bool known = std::any_of(found.begin(), found.end(),
                                 [&](const Candidate& c) { return c.hit.gameObject == object; });
        if (!known)
            found.push_back({{object, graphic, 0}, DrawKey(object)});
    }
    // Keys compare element by element and a prefix is smaller than its extensions. For {0,2},
    // {0,2,0} and {0,3} the descending order is {0,3}, {0,2,0}, {0,2}: the later sibling first,
    // then the child, then its parent.
    std::sort(found.begin(), found.end(),
              [](const Candidate& a, const Candidate& b) { return a.key > b.key; });
    std::vector<RaycastResult> hits;
    hits.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        // With three hits the depths are 3, 2 and 1, so the front of the list has the highest.
        found[i].hit.depth = static_cast<int>(found.size() - i);
        hits.push_back(found[i].hit);
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// Answers from the last processed frame without a new raycast. A pointer id with no record, such
// as a finger already lifted, gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.enter;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Handlers of OnDeselect and OnSelect may call back into this method; such a nested change is
    // dropped with a warning, not queued.
    if (selecting_) {
        Log::Warning("event system: the selection was changed while it was being changed");
        return;
    }
    GameObject* old = selected_.get();
    if (old == object)
        return;
    selecting_ = true;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // Assigned between the two calls, so OnDeselect still reads the old object as the current
    // selection and OnSelect reads the new one. A null object just clears the selection, since
    // Execute ignores null.
    selected_ = object;
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

bool EventSystem::MoveSelection(MoveDirection direction) {
    GameObject* current = selected_.get();
    // The Selectable must be on the selected object itself; parents are not searched, and with no
    // selection there is nowhere to move from.
    auto* from = current ? current->GetComponent<Selectable>() : nullptr;
    if (!from)
        return false;
    Selectable* next = nullptr;
    switch (direction) {
        case MoveDirection::Left:
            next = from->FindSelectableOnLeft();
            break;
        case MoveDirection::Right:
            next = from->FindSelectableOnRight();
            break;
        case MoveDirection::Up:
            next = from->FindSelectableOnUp();
            break;
        case MoveDirection::Down:
            next = from->FindSelectableOnDown();
            break;
    }
    if (!next)
        return false;
    next->Select();
    return true;
}

// Copies the remembered objects into the event data that handlers receive. Without a fresh call
// after a change, handlers would read the previous objects.
void EventSystem::Fill(Pointer& p) {
    p.data.pointerEnter = p.enter.get();
    p.data.pointerPress = p.press.get();
    p.data.rawPointerPress = p.rawPress.get();
    p.data.pointerDrag = p.drag.get();
}

void EventSystem::Process() {
    if (!enabled)
        return;
    InputSystem& input = engine_.Service<InputSystem>();
    // This is a copy, so the loop does not depend on the input system's own list while handlers
    // run.
    const std::vector<Touch> touches = input.touches();
    for (const Touch& touch : touches) {
        // The map creates the record on first sight of a finger. References into a std::map stay
        // valid when other entries are added, which the code below relies on.
        Pointer& pointer = pointers_[touch.fingerId];
        pointer.data.pointerId = touch.fingerId;
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(pointer, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(pointer, touch.position);
                break;
            case TouchPhase::Ended:
                Release(pointer, true);
                break;
            case TouchPhase::Canceled:
                Release(pointer, false);
                break;
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // The record goes with the finger, so a later touch with the same id starts without
            // old press, drag or click state.
            pointers_.erase(touch.fingerId);
        }
    }
    // The mouse is the pointer -1 (left button); it hovers once it has been seen.
    Vector2 mouse = input.mousePosition();
    // Until the mouse moves or its left button is used, no mouse pointer exists. Otherwise a
    // device with touch only would hover whatever lies at the initial mouse position.
    if (mouse != lastMouse_ || input.GetMouseButton(0) || input.GetMouseButtonUp(0))
        mouseSeen_ = true;
    if (!mouseSeen_)
        return;
    Pointer& pointer = pointers_[-1];
    pointer.data.pointerId = -1;
    if (input.GetMouseButtonDown(0)) {
        Press(pointer, mouse);
    } else {
        Move(pointer, mouse);
    }
    // Not an alternative to the press above: when down and up are reported in the same frame, both
    // Press and Release must run for the click to happen.
    if (input.GetMouseButtonUp(0))
        Release(pointer, true);
    lastMouse_ = mouse;
}

// Moves the hover from one object to another, where null means nothing. Going from A/B to A/C
// sends exit to B and enter to C, while A hears nothing because the pointer never left it. Both
// walks run from the innermost object outwards.
void EventSystem::EnterExit(Pointer& p, GameObject* newEnter) {
    GameObject* old = p.enter.get();
    if (old == newEnter)
        return;
    // The nearest object that both chains share: it and its parents keep the pointer.
    GameObject* common = nullptr;
    for (GameObject* a = old; a && !common; a = a->parent()) {
        for (GameObject* b = newEnter; b; b = b->parent()) {
            if (a == b) {
                common = a;
                break;
            }
        }
    }
    Fill(p);
    for (GameObject* o = old; o && o != common; o = o->parent()) {
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    }
    // Switched between the two walks, so exit handlers see the old object in pointerEnter and
    // enter handlers the new one.
    p.enter = newEnter;
    Fill(p);
    for (GameObject* o = newEnter; o && o != common; o = o->parent()) {
        Execute<IPointerEnterHandler>(o,
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
    }
}

void EventSystem::Press(Pointer& p, Vector2 position) {
    p.data.delta = position - p.data.position;
    p.data.position = position;
    p.data.pressPosition = position;
    p.data.dragging = false;
    p.data.eligibleForClick = true;
    p.down = true;
    GameObject* hit = RaycastTop(position);
    EnterExit(p, hit);

    // A press elsewhere than on the selection clears it (a control selects itself).
    GameObject* selectable = nullptr;
    for (GameObject* o = hit; o && !selectable; o = o->parent()) {
        if (Has<Selectable>(o))
            selectable = o;
    }
    // This comes before OnPointerDown, so a selection made by the pressed control is not wiped
    // again. A press on empty space finds no selectable and also clears.
    if (selectable != selected_.get())
        SetSelectedGameObject(nullptr);

    p.rawPress = hit;
    p.drag = HandlerOf<IDragHandler>(hit);
    GameObject* pressed = HandlerOf<IPointerDownHandler>(hit);
    // The object that takes the down event wins; one that only handles clicks is the fallback.
    // Release clicks only if this same object is the click handler found under the pointer then.
    p.press = pressed ? pressed : HandlerOf<IPointerClickHandler>(hit);
    Fill(p);
    if (pressed)
        Execute<IPointerDownHandler>(pressed,
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

// Runs for stationary touches and on every mouse frame without a press, so hover follows UI that
// moves or appears under a resting pointer.
void EventSystem::Move(Pointer& p, Vector2 position) {
    p.data.delta = position - p.data.position;
    p.data.position = position;
    EnterExit(p, RaycastTop(position));
    GameObject* drag = p.drag.get();
    if (!p.down || !drag)
        return;
    // The distance is measured from the press position, not from the last frame: with the default
    // threshold of 10, steps of 4 pixels in a line give 4, 8 and 12, and the drag begins on the
    // third. Reaching the threshold exactly is enough.
    if (!p.data.dragging && (position - p.data.pressPosition).Length() >= pixelDragThreshold) {
        Fill(p);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
        p.data.dragging = true;
        // When something else is dragged, such as a list around a pressed button, the pressed
        // object gets its up event now and loses the click. Clearing `press` keeps Release from
        // sending a second up.
        if (p.press.get() != drag) {
            Fill(p);
            Execute<IPointerUpHandler>(p.press.get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            p.data.eligibleForClick = false;
            p.press = nullptr;
        }
    }
    // A resting pointer sends no drag events. The frame that begins the drag also gets here, so
    // OnBeginDrag is followed at once by OnDrag with that frame's delta.
    if (p.data.dragging && p.data.delta != Vector2{}) {
        Fill(p);
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
    }
}

// Ends a press in the order up, click, end of drag. A cancelled touch passes `click` as false but
// still sends up and end of drag, so handlers can leave their pressed or dragging state. Without a
// press before it, nothing happens.
void EventSystem::Release(Pointer& p, bool click) {
    if (!p.down)
        return;
    Fill(p);
    GameObject* pressed = p.press.get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    // Looked up after OnPointerUp has run, at the last known position: sliding off the control
    // before lifting finds another handler, or none, and so gives no click.
    GameObject* clickHandler = HandlerOf<IPointerClickHandler>(RaycastTop(p.data.position));
    if (click && pressed && pressed == clickHandler && p.data.eligibleForClick) {
        ++p.data.clickCount;
        Execute<IPointerClickHandler>(pressed,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
    GameObject* drag = p.drag.get();
    if (p.data.dragging && drag) {
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    }
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    p.down = false;
    p.press = nullptr;
    p.rawPress = nullptr;
    p.drag = nullptr;
    // The mouse still exists after its button is up and keeps hovering.
    if (p.data.pointerId != -1)
        EnterExit(p, nullptr);  // a lifted finger leaves
}

}  // namespace engine
