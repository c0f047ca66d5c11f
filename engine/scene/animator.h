#pragma once
// An animation state machine driven by named bool parameters: states by name (the
// first added is where it starts) and transitions from a state (or from any state)
// to another when a parameter takes a value. Nothing is animated; front ends and
// tests read the current state.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Animator : public Component {
  public:
    void SetBool(const std::string& name, bool value);
    // False for a parameter never set.
    bool GetBool(const std::string& name) const;

    void AddState(const std::string& name);
    // From "" means from any state.
    void AddTransition(const std::string& from, const std::string& to, const std::string& parameter,
                       bool value);
    void Play(const std::string& state);
    const std::string& currentState() const { return state_; }
    UiEvent<std::string> onStateChanged;

  private:
    void Evaluate();
    struct Transition {
        std::string from, to, parameter;
        bool value;
    };
    std::map<std::string, bool> parameters_;
    std::vector<std::string> states_;
    std::vector<Transition> transitions_;
    std::string state_;
};

}  // namespace engine
