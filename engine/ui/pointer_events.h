#pragma once
// Pointer events of the UI: what the event system tells the component under a finger
// or the mouse (enter, down, up, exit, click, and the begin, steps and end of a drag),
// and the interfaces a component implements to receive them. An event goes to the
// first object, from the one hit upwards through its parents, that has a component
// implementing the matching interface, and to every such component of that object.

#include "engine/util/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;                      // finger id, or -1 for the left mouse button
    Vector2 position;                       // screen position now
    Vector2 delta;                          // movement since the previous frame
    Vector2 pressPosition;                  // screen position where the press began
    GameObject* pointerEnter = nullptr;     // object under the pointer
    GameObject* pointerPress = nullptr;     // object that took the press
    GameObject* rawPointerPress = nullptr;  // object hit at the press
    GameObject* pointerDrag = nullptr;      // object being dragged
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};
// Selection changes of the event system.
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
