/*
 * Keeps an on/off control in step with its check graphic and with the other toggles of its group.
 * Toggle::Set stores the new state, shows it, has the group switch the others off and calls its
 * own listeners last. The group writes its members' isOn_ directly rather than through Set, so the
 * rule that one must stay on cannot block a switch.
 */
#include "engine/ui_toggle.h"

#include <algorithm>

#include "engine/ui_graphic.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group)
        return;
    if (ToggleGroup* old = group_.get())
        old->UnregisterToggle(this);
    group_ = group;
    if (group) {
        // Joining while on turns the others off, even if the group is inactive; Set asks the group
        // only while it is active.
        group->RegisterToggle(this);
        if (isOn_)
            group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value)
        return;
    ToggleGroup* g = group_.get();
    // The last toggle on in a group that may not be all off stays on.
    if (!value && g && g->isActiveAndEnabled() && !g->allowSwitchOff) {
        // With A and B on, A may go off; with A alone on, the call ends with no change and no
        // event.
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles())
            otherOn = otherOn || t != this;
        if (!otherOn)
            return;
    }
    // Stored before any listener runs, so one that reads this toggle sees the new state.
    isOn_ = value;
    ShowCheck();
    if (value && g && g->isActiveAndEnabled())
        g->NotifyToggleOn(this, notify);
    if (notify)
        onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheck() {
    if (Graphic* check = graphic.get())
        check->SetRenderedAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get())
        g->UnregisterToggle(this);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (const auto& t : toggles_) {
        if (t.get() == toggle)
            return;
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Loops over a copy, since a listener may add or remove toggles of this group.
    auto toggles = toggles_;
    for (const auto& ref : toggles) {
        Toggle* t = ref.get();
        if (!t || t == toggle || !t->isOn_)
            continue;
        t->isOn_ = false;
        t->ShowCheck();
        if (notify)
            t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.get(); t && t->isOn_)
            on.push_back(t);
    }
    return on;
}

// Turns off the last one too, whatever allowSwitchOff says.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto toggles = toggles_;
    for (const auto& ref : toggles) {
        Toggle* t = ref.get();
        if (!t || !t->isOn_)
            continue;
        t->isOn_ = false;
        t->ShowCheck();
        if (notify)
            t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Start() {
    if (allowSwitchOff || AnyTogglesOn())
        return;
    // The first live toggle in the order of joining is turned on.
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.get()) {
            t->SetIsOn(true);
            return;
        }
    }
}

}  // namespace engine
