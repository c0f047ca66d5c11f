/*
 * Keeps the pressed, hovered and selected flags of a control, reduces them to one state and paints
 * that state as a tint on the target graphic. Pointer and selection handlers change a flag, then
 * call UpdateTint. Selecting goes through the event system: Select only asks for the change, and
 * selected_ turns true in OnSelect.
 */
#include "engine/ui/ui_selectable.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // A control that stops taking input gives up the selection, but only its own: without the
    // selected_ test it would clear another control's.
    if (!interactable && selected_ && Engine::HasCurrent())
        EventSystem::current().SetSelectedGameObject(nullptr);
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && GroupInteractableOf(gameObject());
}

// The order of the tests is the priority. A pressed control under the pointer shows Pressed, and
// once released it shows Selected rather than Highlighted if it holds the selection.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pressed_)
        return SelectionState::Pressed;
    if (selected_)
        return SelectionState::Selected;
    if (hovered_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateTint() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic)
        return;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            graphic->tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            graphic->tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            graphic->tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            graphic->tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            graphic->tint = colors.disabledColor;
            break;
    }
}

void Selectable::Select() {
    if (!Engine::HasCurrent() || !isActiveAndEnabled())
        return;
    EventSystem& events = EventSystem::current();
    // A request made while the selection is already changing is dropped, not queued.
    if (events.alreadySelecting())
        return;
    events.SetSelectedGameObject(gameObject());
}

Selectable* Selectable::FindSelectableOnLeft() const {
    // An explicit neighbour is returned as it is; the active and interactable tests apply only to
    // the search.
    return selectOnLeft ? selectOnLeft.get() : FindSelectable({-1, 0});
}
Selectable* Selectable::FindSelectableOnRight() const {
    return selectOnRight ? selectOnRight.get() : FindSelectable({1, 0});
}
Selectable* Selectable::FindSelectableOnUp() const {
    return selectOnUp ? selectOnUp.get() : FindSelectable({0, 1});
}
Selectable* Selectable::FindSelectableOnDown() const {
    return selectOnDown ? selectOnDown.get() : FindSelectable({0, -1});
}

Selectable* Selectable::FindSelectable(Vector2 direction) const {
    if (!gameObject() || !gameObject()->scene())
        return nullptr;
    const Vector2 from = CanvasRectOf(gameObject()).Center();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : gameObject()->scene()->FindObjectsOfType<Selectable>()) {
        if (other == this || !other->isActiveAndEnabled() || !other->IsInteractable())
            continue;
        Vector2 to = CanvasRectOf(other->gameObject()).Center() - from;
        float along = to.x * direction.x + to.y * direction.y;
        // Skips what lies behind or exactly sideways, and also a control with the same centre,
        // which would divide by zero below.
        if (along <= 0)
            continue;
        // Straight ahead and near scores highest.
        float score = along / (to.x * to.x + to.y * to.y);
        // The score is the distance along the direction over the squared distance. Looking right,
        // an offset of (100, 0) scores 100/10000 = 0.01, (100, 100) scores 100/20000 = 0.005 and
        // (50, 0) scores 0.02, so the last wins. On a tie the first one found stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::Awake() {
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
    if (Engine::HasCurrent())
        EventSystem::current();
}

void Selectable::OnEnable() {
    UpdateTint();
}

void Selectable::OnDisable() {
    // No pointer exit or release needs to arrive for a disabled control: it comes back without a
    // stale highlight or press.
    pressed_ = hovered_ = false;
    if (selected_ && Engine::HasCurrent()) {
        if (auto* events = Engine::Current().FindService<EventSystem>();
            events && !events->alreadySelecting()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
    selected_ = false;
    UpdateTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable())
        return;
    pressed_ = true;
    Select();
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Not guarded by IsInteractable, so a control that is switched off during a press still loses
    // its pressed flag.
    pressed_ = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    UpdateTint();
}

void Selectable::OnSelect() {
    selected_ = true;
    UpdateTint();
}

void Selectable::OnDeselect() {
    selected_ = false;
    UpdateTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
}

}  // namespace engine
