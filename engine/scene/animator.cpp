/*
 * Moves one current state through a table of transitions, checked on every SetBool, or directly
 * through Play. Both raise onStateChanged, and only when the state really changes.
 */
#include "engine/scene/animator.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void Animator::SetBool(const std::string& name, bool value) {
    parameters_[name] = value;
    // Runs even when the value is unchanged, so repeating a call can take a further transition.
    Evaluate();
}

bool Animator::GetBool(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

void Animator::AddState(const std::string& name) {
    if (std::find(states_.begin(), states_.end(), name) != states_.end())
        return;
    states_.push_back(name);
    // The first state becomes current without raising onStateChanged.
    if (state_.empty())
        state_ = name;
}

void Animator::AddTransition(const std::string& from, const std::string& to,
                             const std::string& parameter, bool value) {
    // Registers only the target; with no states yet, it becomes the starting state.
    AddState(to);
    transitions_.push_back({from, to, parameter, value});
}

void Animator::Play(const std::string& state) {
    if (std::find(states_.begin(), states_.end(), state) == states_.end()) {
        Log::Warning("animator of " + name() + ": no state '" + state + "'");
        return;
    }
    if (state == state_)
        return;
    state_ = state;
    onStateChanged.Invoke(state_);
}

void Animator::Evaluate() {
    // One transition per change, the first that matches, so a table can't loop.
    for (const auto& t : transitions_) {
        if (!t.from.empty() && t.from != state_)
            continue;
        // A parameter never set reads as false, so it satisfies a transition whose value is false.
        if (t.to == state_ || GetBool(t.parameter) != t.value)
            continue;
        state_ = t.to;
        onStateChanged.Invoke(state_);
        return;
    }
}

}  // namespace engine
