/*
 * Links toolkit controls to a listener object: a wrapper stores the listener and its handler
 * names, and when the control raises an event, Send passes the new value, text or component to the
 * handler of that name. The dropdown and slider wrappers look up their control and subscribe to it
 * once, in Awake, while the submit field and the seek bar are controls themselves and override the
 * toolkit's event methods. Listener and names are read when an event fires, so they can be set or
 * replaced after the subscription. The progress bar has no listener and just passes a fraction to
 * its image.
 */
#include "shell/widgets/ui_wrappers.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/ui/event_system.h"

namespace shell {

namespace {

constexpr auto kRequired = engine::SendMessageOptions::RequireReceiver;

void Send(const engine::Ref<engine::GameObject>& listener, const std::string& message,
          const engine::Value& value,
          engine::SendMessageOptions options = engine::SendMessageOptions::RequireReceiver) {
    // Without a listener the message is dropped silently, so a wrapper works before anyone has
    // registered with it.
    if (listener)
        listener->SendMessage(message, value, options);
}

template <typename T>
void FindOn(const engine::Component& owner, engine::Ref<T>& control) {
    // A control that is already set is kept, so a wrapper can drive a control that sits on another
    // object.
    if (!control)
        control = owner.GetComponent<T>();
}

}  // namespace

// --- UI_Dropdown ---

void UI_Dropdown::Awake() {
    FindOn(*this, dropdown);
    if (!dropdown)
        return;
    // The callback tests this reference before it touches the wrapper, so an event that arrives
    // once the reference is empty does nothing.
    engine::Ref<UI_Dropdown> self(this);
    dropdown->onValueChanged.AddListener(
        [self](int index) {
            if (self)
                Send(self->listener, self->message, index);
        },
        this);
}

// There is one listener at a time: a second call replaces the first listener and its handler name.
void UI_Dropdown::AddEventListener(engine::GameObject* newListener, const std::string& newMessage) {
    listener = newListener;
    message = newMessage;
}

int UI_Dropdown::Value() const {
    return dropdown ? dropdown->value() : 0;
}

engine::Dropdown::OptionData UI_Dropdown::Option() const {
    // With three options, the values 0 to 2 give an option, while -1 and 3 give an empty one.
    // Text() relies on this and returns an empty text for them.
    if (!dropdown || dropdown->value() < 0 ||
        static_cast<size_t>(dropdown->value()) >= dropdown->options.size())
        return {};
    return dropdown->options[static_cast<size_t>(dropdown->value())];
}

std::string UI_Dropdown::Text() const {
    return Option().text;
}

void UI_Dropdown::SetNewValues(const std::vector<std::string>& values) {
    if (!dropdown)
        return;
    dropdown->ClearOptions();
    dropdown->AddOptions(values);
}

void UI_Dropdown::SetInteractable(bool val) {
    if (dropdown)
        dropdown->SetInteractable(val);
}

// --- UI_InputField ---

void UI_InputField::FindField() {
    FindOn(*this, inputField);
}

void UI_InputField::Start() {
    FindField();
}

void UI_InputField::AddEventListener(engine::GameObject* newListener,
                                     const std::string& newMessage) {
    listener = newListener;
    message = newMessage;
}

void UI_InputField::AddSubmitListener(engine::GameObject* newListener,
                                      const std::string& newSubmitMessage) {
    // Presses and submits share this one field, so registering a submit listener also redirects
    // the press message to the new object.
    listener = newListener;
    submitMessage = newSubmitMessage;
}

std::string UI_InputField::Text() const {
    return inputField ? inputField->text() : "";
}

void UI_InputField::Text(const std::string& value) {
    // The field is looked up here as well as in Start, because a caller may write the text before
    // Start has run.
    FindField();
    if (inputField)
        inputField->SetText(value);
}

void UI_InputField::SetInteractable(bool val) {
    FindField();
    if (inputField)
        inputField->SetInteractable(val);
}

void UI_InputField::OnSubmit(const std::string& text) {
    // The text is written before it is sent, so a handler that reads Text() finds the submitted
    // text there.
    Text(text);
    Send(listener, submitMessage, text);
}

void UI_InputField::OnPointerDown(const engine::PointerEventData&) {
    // A press carries no value, and the listener may lack a handler for it, unlike the other
    // messages sent here.
    Send(listener, message, {}, engine::SendMessageOptions::DontRequireReceiver);
}

// --- UI_Slider ---

void UI_Slider::Awake() {
    FindOn(*this, slider);
    if (!slider)
        return;
    // Fills the label with the starting value, which would otherwise stay unshown until the first
    // change.
    ShowValue(slider->value());
    engine::Ref<UI_Slider> self(this);
    slider->onValueChanged.AddListener(
        [self](float value) {
            if (!self)
                return;
            Send(self->listener, self->message, value);
            self->ShowValue(value);
        },
        this);
}

void UI_Slider::ShowValue(float value) {
    if (!txtValue)
        return;
    char text[32];
    // %g keeps up to six significant digits and drops trailing zeros: 0.5 shows as "0.5" and 3.0
    // as "3".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    txtValue->text = text;
}

void UI_Slider::AddEventListener(engine::GameObject* newListener, const std::string& newMessage) {
    listener = newListener;
    message = newMessage;
}

float UI_Slider::Value() const {
    return slider ? slider->value() : 0.0f;
}

void UI_Slider::Value(float value) {
    if (slider)
        slider->SetValue(value);
}

void UI_Slider::SetInteractable(bool val) {
    if (slider)
        slider->SetInteractable(val);
}

// --- UI_Text ---

void UI_Text::AddEventListener(engine::GameObject* newListener, const std::string& newMessage) {
    listener = newListener;
    message = newMessage;
}

std::string UI_Text::Text() const {
    return txtLabel ? txtLabel->text : "";
}

void UI_Text::Text(const std::string& value) {
    if (txtLabel)
        txtLabel->text = value;
    // The label is read back instead of testing the argument: with no label set, Text() is empty
    // and the placeholder stays visible whatever was passed.
    if (placeholder)
        placeholder->SetActive(Text().empty());
}

void UI_Text::OnSubmit(const std::string& text) {
    Send(listener, message, text);
}

// --- UI_SubmitInputField ---

UI_SubmitInputField::UI_SubmitInputField() {
    RegisterHandler("TextEdited", [this] { TextEdited(); });
}

void UI_SubmitInputField::TextEdited() {
    engine::Log::Info("Text Edited");
}

void UI_SubmitInputField::Start() {
    engine::InputField::Start();
    // Each end-of-edit handler bound in the scene is replaced by one that stays quiet
    // while the event system is moving the selection.
    for (const EndEditBinding& binding : endEditBindings) {
        onEndEdit.AddListener(
            [target = binding.target, method = binding.method](const std::string& text) {
                if (engine::EventSystem::current().alreadySelecting() || !target)
                    return;
                // The binding names a component, but the message goes to that component's game
                // object, which finds the handler by name.
                target->gameObject()->SendMessage(method, text, kRequired);
            },
            this);
    }
}

void UI_SubmitInputField::AddEventListener(engine::GameObject* newListener,
                                           const std::string& newOnSelect,
                                           const std::string& newOnSubmit) {
    listener = newListener;
    onSelect = newOnSelect;
    onSubmit = newOnSubmit;
    // Runs the end-of-edit handlers at once with the current text. The scene's bindings take part
    // only if Start has already added them.
    onEndEdit.Invoke(text());
}

void UI_SubmitInputField::OnSelect() {
    engine::InputField::OnSelect();
    // The field sends itself, so one handler can serve several fields and tell them apart.
    Send(listener, onSelect, static_cast<engine::Component*>(this));
}

void UI_SubmitInputField::OnSubmit() {
    engine::InputField::OnSubmit();
    Send(listener, onSubmit, static_cast<engine::Component*>(this));
    engine::EventSystem& events = engine::EventSystem::current();
    if (engine::Selectable* next = FindSelectableOnRight()) {
        next->Select();
    } else if (engine::Selectable* below = FindSelectableOnDown()) {
        below->Select();
    } else {
        // With no neighbour to the right or below, the selection is cleared so that the submitted
        // field does not keep it.
        events.SetSelectedGameObject(nullptr);
    }
}

// --- UI_VideoPositionSlider ---

void UI_VideoPositionSlider::Awake() {
    engine::Slider::Awake();
    engine::Ref<UI_VideoPositionSlider> self(this);
    onValueChanged.AddListener(
        [self](float value) {
            if (self)
                self->OnValueChanged(value);
        },
        this);
}

void UI_VideoPositionSlider::setValue(float newVal) {
    // Position updates are ignored during a drag, or they would pull the handle away from the
    // finger.
    if (!bDragging)
        SetValue(newVal);
}

void UI_VideoPositionSlider::OnPointerDown(const engine::PointerEventData& eventData) {
    engine::Slider::OnPointerDown(eventData);
    bDragging = true;
}

void UI_VideoPositionSlider::OnPointerUp(const engine::PointerEventData& eventData) {
    engine::Slider::OnPointerUp(eventData);
    if (!bDragging)
        return;
    // The flag is cleared before the message goes out, so a handler can call setValue at once and
    // have it take effect.
    bDragging = false;
    // The value sent is the last one recorded by OnValueChanged: 0.4 goes out as 0.4, and 1.0 as
    // 0.95.
    Send(listener, "OnValueChanged", std::min(latestValue, kLastPosition));
}

// --- UI_ProgressBar ---

void UI_ProgressBar::Start() {
    FindOn(*this, image);
    if (!image)
        engine::Log::Warning("Progress bar needs to add into parent with image component");
}

void UI_ProgressBar::SetAmount(float fraction) {
    // The image is looked up in Start alone, so a fraction given earlier, with no image set, is
    // logged and lost.
    if (!image) {
        engine::Log::Warning("Progress bar needs to add into parent with image component");
        return;
    }
    image->SetFillAmount(fraction);
}

}  // namespace shell
