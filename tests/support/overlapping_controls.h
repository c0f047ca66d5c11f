#pragma once
// A check of a screen's layout: no two controls that take taps share any of the screen,
// so a tap always goes to the control a person sees under the finger. The controls and
// their rects come from the one list of what is seen (engine/ui/visible_graphics.h).

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/util/math.h"

namespace engine {
class Selectable;
}

namespace tavik_test {

struct ControlOverlap {
    const engine::Selectable* under = nullptr;  // drawn first
    const engine::Selectable* over = nullptr;   // drawn later: it takes the taps they share
    engine::Rect shared;                        // canvas units

    std::string Describe() const;
};

// The pairs of tap-taking controls whose tap areas (their seen, uncovered graphics that
// catch taps, clipped by the masks above them and the canvas) share some area. A control
// counts when it takes taps now, or would but for another control drawn over its
// centre (what hides a button beneath another). Controls under an opaque full-screen
// graphic, in a box that is not showing or behind a non-control that catches the taps
// (a modal box's shade) do not count.
std::vector<ControlOverlap> OverlappingControls(const engine::Scene& scene);

// One line per overlap, for failure messages.
std::string Describe(const std::vector<ControlOverlap>& overlaps);

}  // namespace tavik_test
