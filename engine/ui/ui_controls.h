#pragma once
// The remaining UI controls: a slider (a value between a minimum and a maximum, set
// by pressing or dragging along it), a dropdown (one option of a list, chosen from its
// opened list), a text input field and a scroll rect (content dragged inside a
// viewport). Each raises its change event when its value changes.

#include <string>
#include <vector>

#include "engine/ui/ui_selectable.h"

namespace engine {

class Label;

class Slider : public Selectable, public IDragHandler {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;
    // The fill (its right anchor follows the value) and the handle (its anchors).
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;

    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

  private:
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 screenPosition);
    void UpdateVisuals();
    float value_ = 0;
};

class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    struct OptionData {
        std::string text;
        std::string image;
    };
    std::vector<OptionData> options;
    UiEvent<int> onValueChanged;
    Ref<Label> captionText;

    int value() const { return value_; }
    // Chooses an option (clamped to the list); a change raises onValueChanged.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    // The option list: a click opens it, choosing an option closes it.
    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    void ChooseOption(int index);

    void OnPointerClick(const PointerEventData& eventData) override;
    void Start() override { RefreshShownValue(); }

  private:
    void Set(int index, bool notify);
    int value_ = 0;
    bool expanded_ = false;
};

class InputField : public Selectable, public IPointerClickHandler {
  public:
    // The label that shows the text, and what shows while the text is empty.
    Ref<Label> textComponent;
    Ref<Component> placeholder;
    int characterLimit = 0;  // 0: no limit
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    // Typing: adds text at the end while the field has the focus.
    void AppendText(const std::string& text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Ends the editing as the return key does: the focus goes, onEndEdit gets the text.
    virtual void OnSubmit();

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Start() override { Show(); }

  private:
    void Set(const std::string& text, bool notify);
    void Show();
    std::string text_;
    bool focused_ = false;
};

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;  // its own object when empty
    bool horizontal = true;
    bool vertical = true;
    // The content stays over the viewport when clamped.
    bool clamped = true;
    UiEvent<Vector2> onValueChanged;

    // 0 at the left / bottom, 1 at the right / top.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

  private:
    GameObject* View() const;
    void MoveContent(Vector2 canvasDelta);
    void Clamp();
    bool dragging_ = false;
};

}  // namespace engine
