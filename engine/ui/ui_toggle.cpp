/*
 * Switches toggles on and off and keeps a group to one that is on. Changes of state go through
 * Toggle::Set: a toggle turning on tells its enabled group, which turns the others off through the
 * same Set. The notify flag travels along, so the others raise their change events before the
 * newly chosen toggle raises its own.
 */
#include "engine/ui/ui_toggle.h"

#include <algorithm>

#include "engine/ui/ui_graphic.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group)
        return;
    if (ToggleGroup* old = group_.get())
        old->UnregisterToggle(this);
    group_ = group;
    if (group) {
        // Joining while on makes this toggle the winner: the others in the group go off and raise
        // their events.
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
        // With only this toggle on, otherOn stays false and the call ends with no change and no
        // event.
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles())
            otherOn = otherOn || t != this;
        if (!otherOn)
            return;
    }
    // Stored before the group and the listeners hear of it, so they read the new state.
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
    toggles_.Add(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    toggles_.Remove(toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    SwitchOffAllBut(toggle, notify);
}

void ToggleGroup::SwitchOffAllBut(const Toggle* keep, bool notify) {
    // The group switches its toggles off itself: none of them stays on to keep the
    // group from being all off.
    const bool allow = allowSwitchOff;
    allowSwitchOff = true;
    // Walks a copy, because a change listener may add or remove toggles of the group during the
    // loop.
    auto toggles = toggles_.refs();
    for (const auto& ref : toggles) {
        Toggle* t = ref.get();
        if (!t || t == keep)
            continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allow;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

// Active means on here; whether a toggle is enabled is not looked at.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.get(); t && t->isOn())
            on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // With nothing to keep, every toggle goes off, even where allowSwitchOff is false.
    SwitchOffAllBut(nullptr, notify);
}

void ToggleGroup::Start() {
    if (allowSwitchOff || AnyTogglesOn())
        return;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.get()) {
            t->SetIsOn(true);
            return;
        }
    }
}

}  // namespace engine
