#pragma once
// A toggle (an on/off control that flips when clicked and raises its change event)
// and a toggle group, in which at most one toggle is on (and, unless switching off is
// allowed, exactly one).

#include <vector>

#include "engine/ui/ui_selectable.h"
#include "engine/util/weak_set.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<bool> onValueChanged;
    // Shown while the toggle is on (the check mark).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Sets the state; a change raises onValueChanged, as a tap does.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Set(bool value, bool notify);
    void ShowCheck();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    // Without switching off, a group with toggles but none on turns its first on.
    void Start() override;

  private:
    void SwitchOffAllBut(const Toggle* keep, bool notify);
    WeakSet<Toggle> toggles_;
};

}  // namespace engine
