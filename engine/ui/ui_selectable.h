#pragma once
// Controls the user can press and select: the shared base (interactable flag, state
// colours on a target graphic, neighbours for moving the selection) and the button,
// which raises its click event when a press is released over it.

#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"
#include "engine/util/math.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    ColorBlock colors;
    // The graphic tinted by the state colours (the object's own graphic by default).
    Ref<Graphic> targetGraphic;
    // Explicit neighbours; an empty one is found from the layout.
    Ref<Selectable> selectOnLeft, selectOnRight, selectOnUp, selectOnDown;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above it allow input.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const { return pressed_; }

    // Makes this the event system's selection.
    void Select();
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    // The nearest active, interactable selectable whose centre lies in `direction`
    // from this one's centre (canvas units), favouring those straight ahead.
    Selectable* FindSelectable(Vector2 direction) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A group above may have started or stopped letting its controls take input (its
    // `interactable` is a plain field), so the tint follows the state every frame.
    void Update() override { UpdateTint(); }
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

  protected:
    void UpdateTint();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool selected_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;
    void OnPointerClick(const PointerEventData& eventData) override;
    // A click as the event system delivers it (only when active and interactable).
    void Press();
};

}  // namespace engine
