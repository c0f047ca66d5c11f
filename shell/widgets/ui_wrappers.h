#pragma once
// Thin wrappers of the toolkit's dropdown, input field, slider, text, submit field, seek
// bar and progress bar: each finds its control on its own object when none is set and
// forwards the control's events to a listener object by handler name.

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_controls.h"
#include "engine/ui/ui_graphic.h"

namespace shell {

// Sends the selected index to `message` (a missing handler is logged).
class UI_Dropdown : public engine::Component {
  public:
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<engine::GameObject> listener;
    std::string message;

    void AddEventListener(engine::GameObject* newListener, const std::string& newMessage);
    int Value() const;
    std::string Text() const;
    engine::Dropdown::OptionData Option() const;
    void SetNewValues(const std::vector<std::string>& values);
    void SetInteractable(bool val);

    void Awake() override;
};

// Sends `message` when the field is pressed and the text to `submitMessage` on submit.
class UI_InputField : public engine::Component, public engine::IPointerDownHandler {
  public:
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::GameObject> listener;
    std::string message;
    std::string submitMessage;

    void AddEventListener(engine::GameObject* newListener, const std::string& newMessage);
    void AddSubmitListener(engine::GameObject* newListener, const std::string& newSubmitMessage);
    std::string Text() const;
    void Text(const std::string& value);
    void SetInteractable(bool val);
    // Writes the text into the field, then sends it.
    void OnSubmit(const std::string& text);

    void Start() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;

  private:
    void FindField();
};

// Sends the new value to `message`, then shows it on the value label.
class UI_Slider : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Label> txtValue;
    engine::Ref<engine::GameObject> listener;
    std::string message;
    // Held for a pointer-release handler; nothing sets or sends it.
    std::string pointerUpMessage;

    void AddEventListener(engine::GameObject* newListener, const std::string& newMessage);
    float Value() const;
    void Value(float value);
    void SetInteractable(bool val);

    void Awake() override;

  private:
    void ShowValue(float value);
};

// A label with a placeholder shown while the label is empty; sends a submitted text.
class UI_Text : public engine::Component {
  public:
    engine::Ref<engine::Label> txtLabel;
    engine::Ref<engine::GameObject> placeholder;
    engine::Ref<engine::GameObject> listener;
    std::string message;

    void AddEventListener(engine::GameObject* newListener, const std::string& newMessage);
    std::string Text() const;
    void Text(const std::string& value);
    void OnSubmit(const std::string& text);
};

// An input field that tells its listener when it is selected and submitted, and moves
// the selection on (right, else down) after a submit.
class UI_SubmitInputField : public engine::InputField {
  public:
    // An end-of-edit handler bound in the scene: a method by name on a component.
    struct EndEditBinding {
        engine::Ref<engine::Component> target;
        std::string method;
    };
    std::vector<EndEditBinding> endEditBindings;
    engine::Ref<engine::GameObject> listener;
    std::string onSelect;
    std::string onSubmit;

    UI_SubmitInputField();
    void AddEventListener(engine::GameObject* newListener, const std::string& newOnSelect,
                          const std::string& newOnSubmit);
    void Start() override;
    void OnSelect() override;
    void OnSubmit() override;

  private:
    // A step a scene can bind to the field's end of edit by its name, "TextEdited": it
    // only logs "Text Edited".
    void TextEdited();
};

// The seek bar of the video player: the position is sent as "OnValueChanged" (at most
// 0.95) when the finger lets go after a press on it.
class UI_VideoPositionSlider : public engine::Slider {
  public:
    static constexpr float kLastPosition = 0.95f;

    engine::Ref<engine::GameObject> listener;
    bool bDragging = false;
    float latestValue = 0;

    void AddEventListener(engine::GameObject* newListener) { listener = newListener; }
    // Moves the slider unless the user holds it.
    void setValue(float newVal);
    void OnValueChanged(float val) { latestValue = val; }

    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
};

// An image whose fill amount shows a fraction.
class UI_ProgressBar : public engine::Component {
  public:
    engine::Ref<engine::Image> image;

    void SetAmount(float fraction);
    void Start() override;
};

}  // namespace shell
