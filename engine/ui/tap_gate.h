#pragma once
// A hold on taps that the application keeps for a while: a screen's opening, an answer's
// lock, a button just enabled. The control is there and interactable, but its handler
// ignores a tap now. The list of what is seen reads these holds, so the window dims such a
// control and the console marks it, and a person knows to wait rather than think the tap
// was lost.
//
// A component that keeps such a lock implements TapGate; it speaks for the controls on
// its object or below it. The lock stays the component's own state: the gate only
// answers whether it holds a control now.

namespace engine {

class Selectable;

class TapGate {
  public:
    virtual ~TapGate() = default;
    // Whether a tap on `control` (on the gate's object or below it) is ignored now.
    virtual bool HoldsTaps(const Selectable& control) const = 0;
};

// Whether an enabled gate on the control's object or above it holds its taps now.
bool TapsHeldBack(const Selectable& control);

}  // namespace engine
