/*
 * Climbs from the control's object through its parents and stops at the first live, enabled gate
 * that holds the control; gates that do not hold it are passed over.
 */
#include "engine/ui/tap_gate.h"

#include "engine/ui/ui_selectable.h"

namespace engine {

bool TapsHeldBack(const Selectable& control) {
    for (const GameObject* o = control.gameObject(); o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* gate = dynamic_cast<const TapGate*>(component.get());
            if (gate && !component->IsDestroyed() && component->enabled() &&
                gate->HoldsTaps(control))
                return true;
        }
    }
    return false;
}

}  // namespace engine
