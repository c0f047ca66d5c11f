/*
 * Turns pointer, selection and text input into the state of the controls. In the slider, dropdown
 * and input field, Set limits the new value, stores it, updates the visuals and only then
 * notifies, so a listener reads finished state; an unchanged value raises no event. The scroll
 * rect stores no position: it derives one from the content's and the view's rects and scrolls by
 * moving the content's anchoredPosition. Linked objects such as the fill, handle, caption or
 * content are optional and tested before use.
 */
#include "engine/ui/ui_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/event_system.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

// ---- slider ----

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (maxValue == minValue)
        return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Lerp(minValue, maxValue, std::clamp(normalized, 0.0f, 1.0f)));
}

void Slider::Set(float value, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be above maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers)
        value = std::round(value);
    if (value == value_)
        return;
    value_ = value;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    // The fill stretches by its right anchor alone, while the handle moves both anchors together
    // and so keeps its width.
    if (GameObject* fill = fillRect.get())
        fill->rectTransform().anchorMax.x = n;
    if (GameObject* handle = handleRect.get()) {
        handle->rectTransform().anchorMin.x = n;
        handle->rectTransform().anchorMax.x = n;
    }
}

void Slider::SetFromPointer(Vector2 screenPosition) {
    Rect r = CanvasRectOf(gameObject());
    if (r.width <= 0)
        return;
    Vector2 p = Canvas::ScreenToCanvas(screenPosition);
    // Both sides are in canvas units here: a slider at x 200 and 400 wide, pressed at 300, gives
    // 0.25. Positions beyond the ends are clamped by SetNormalizedValue.
    SetNormalizedValue((p.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable())
        SetFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (isActiveAndEnabled() && IsInteractable())
        SetFromPointer(eventData.position);
}

// ---- dropdown ----

void Dropdown::Set(int index, bool notify) {
    if (options.empty())
        index = 0;
    else
        index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    // The caption is refreshed even for the same index, since the option's text may have changed;
    // no event follows.
    if (index == value_) {
        RefreshShownValue();
        return;
    }
    value_ = index;
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        options.push_back({t, ""});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // The selection returns to the first index without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Label* caption = captionText.get();
    if (!caption)
        return;
    caption->text = value_ >= 0 && value_ < static_cast<int>(options.size())
                        ? options[static_cast<size_t>(value_)].text
                        : "";
}

void Dropdown::Show() {
    if (isActiveAndEnabled() && IsInteractable())
        expanded_ = true;
}

void Dropdown::Hide() {
    expanded_ = false;
}

void Dropdown::ChooseOption(int index) {
    if (!expanded_)
        return;
    // Closes before the value is set, so the list no longer counts as expanded while the change is
    // handled.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (expanded_)
        Hide();
    else
        Show();
}

// ---- input field ----

void InputField::Set(const std::string& text, bool notify) {
    std::string value = text;
    if (characterLimit > 0) {
        // Cut at a whole UTF-8 character.
        size_t count = 0, i = 0;
        // Steps over whole characters by the length their lead byte announces. With a limit of 2,
        // the 4 bytes of "aéb" stop at i = 3, after the two-byte character. A limit of 0 or less
        // means no limit.
        while (i < value.size()) {
            size_t len = 1;
            unsigned char c = static_cast<unsigned char>(value[i]);
            if (c >= 0xF0)
                len = 4;
            else if (c >= 0xE0)
                len = 3;
            else if (c >= 0xC0)
                len = 2;
            if (count == static_cast<size_t>(characterLimit))
                break;
            ++count;
            i += len;
        }
        // A truncated last character can carry i past the end; without this test, resize would pad
        // the string with zero bytes.
        if (i < value.size())
            value.resize(i);
    }
    if (value == text_)
        return;
    text_ = value;
    Show();
    if (notify)
        onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Label* label = textComponent.get())
        label->text = text_;
    // The placeholder shows only while the field is empty.
    if (Component* p = placeholder.get())
        p->SetEnabled(text_.empty());
}

void InputField::AppendText(const std::string& text) {
    if (focused_ && IsInteractable())
        SetText(text_ + text);
}

void InputField::ActivateInputField() {
    if (isActiveAndEnabled() && IsInteractable())
        focused_ = true;
}

void InputField::DeactivateInputField() {
    focused_ = false;
}

void InputField::OnSubmit() {
    if (!focused_)
        return;
    // Focus is dropped before the event, so a later OnDeselect does not end the same edit twice,
    // and a listener may activate the field again.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    // Ends the edit only if it is still open; after a submit this does nothing more.
    if (focused_) {
        focused_ = false;
        onEndEdit.Invoke(text_);
    }
}

// ---- scroll rect ----

GameObject* ScrollRect::View() const {
    return viewport ? viewport.get() : gameObject();
}

Vector2 ScrollRect::normalizedPosition() const {
    GameObject* c = content.get();
    if (!c)
        return {};
    Rect view = CanvasRectOf(View());
    Rect body = CanvasRectOf(c);
    auto axis = [](float viewMin, float viewSize, float bodyMin, float bodySize) {
        // The hidden length is the scroll range: a view from 0 to 100 over a body starting at -50
        // and 300 long gives 50 / 200 = 0.25. So 0 is the left or bottom end and 1 the right or
        // top. Content that fits has no range and reads 0.
        float hidden = bodySize - viewSize;
        if (hidden <= 0)
            return 0.0f;
        return (viewMin - bodyMin) / hidden;
    };
    return {axis(view.x, view.width, body.x, body.width),
            axis(view.y, view.height, body.y, body.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    GameObject* c = content.get();
    if (!c)
        return;
    Rect view = CanvasRectOf(View());
    Rect body = CanvasRectOf(c);
    Vector2 now = normalizedPosition();
    // The sign is negative because a higher position shows content further right or up, which
    // means moving the body left or down: from 0.25 to 0.75 with 200 hidden is a move of -100.
    Vector2 delta{
        -(std::clamp(position.x, 0.0f, 1.0f) - now.x) * std::max(0.0f, body.width - view.width),
        -(std::clamp(position.y, 0.0f, 1.0f) - now.y) * std::max(0.0f, body.height - view.height)};
    MoveContent(delta);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::MoveContent(Vector2 canvasDelta) {
    GameObject* c = content.get();
    if (!c)
        return;
    // anchoredPosition is in the parent's local units, so canvas distances are divided by its
    // scale: 10 canvas units under a scale of 0.5 are 20. A locked axis is left alone.
    UiFrame parent = FrameOf(c->parent());
    Vector2& pos = c->rectTransform().anchoredPosition;
    if (horizontal && parent.scale.x != 0)
        pos.x += canvasDelta.x / parent.scale.x;
    if (vertical && parent.scale.y != 0)
        pos.y += canvasDelta.y / parent.scale.y;
}

void ScrollRect::Clamp() {
    GameObject* c = content.get();
    if (!c || !clamped)
        return;
    Rect view = CanvasRectOf(View());
    Rect body = CanvasRectOf(c);
    auto fix = [](float viewMin, float viewSize, float bodyMin, float bodySize) {
        // Content smaller than the view sticks to its top / left; larger covers it.
        if (bodySize <= viewSize)
            return 0.0f;
        // For larger content, closes a gap at the lower edge: a body starting at 20 in a view
        // starting at 0 moves by -20. The next test does the same at the upper edge.
        if (bodyMin > viewMin)
            return viewMin - bodyMin;
        if (bodyMin + bodySize < viewMin + viewSize)
            return viewMin + viewSize - (bodyMin + bodySize);
        return 0.0f;
    };
    MoveContent({fix(view.x, view.width, body.x, body.width),
                 fix(view.y, view.height, body.y, body.height)});
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    if (isActiveAndEnabled())
        dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!dragging_)
        return;
    // The pointer's movement is in screen pixels: on a screen 540 high the factor is 0.5, so 10
    // pixels move the content 20 canvas units. Clamp follows before the event, so listeners read
    // the corrected position.
    MoveContent(eventData.delta * (1.0f / Canvas::ScaleFactor()));
    Clamp();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

}  // namespace engine
