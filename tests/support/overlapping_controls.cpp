/*
 * Finds pairs of controls whose tappable graphics overlap on the screen. OverlappingControls walks
 * the visible graphics, gathers their rects per control, notes whether a tap can reach the
 * control, and then compares the controls pairwise. The event system's raycast is consulted just
 * for graphics not already marked as taking taps.
 */
#include "tests/support/overlapping_controls.h"

#include <map>
#include <optional>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"
#include "engine/ui/visible_graphics.h"

namespace tavik_test {

namespace {

std::string Text(const engine::Rect& r) {
    std::ostringstream out;
    out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
    return out.str();
}

// Whether a tap at the graphic's tap point would reach its control if no other control
// lay over it: the topmost thing hit there, other controls passed over, is the control
// or inside it.
bool ReachedButForOtherControls(const engine::VisibleGraphic& g) {
    if (!engine::Engine::HasCurrent() || !g.control->IsInteractable())
        return false;
    const auto* events = engine::Engine::Current().FindService<engine::EventSystem>();
    if (!events)
        return false;
    // A hit on another control is passed over, but one that belongs to no control blocks the tap:
    // hits of (other control, g.control) give true, (shade, g.control) false.
    for (const engine::RaycastResult& hit : events->RaycastAll(g.TapPoint())) {
        const engine::Selectable* control = engine::ControlOf(hit.gameObject);
        if (control == g.control)
            return true;
        if (!control)
            return false;
    }
    return false;
}

struct TapArea {
    const engine::Selectable* control = nullptr;
    bool counts = false;
    std::vector<engine::Rect> rects;
};

// The first area two tap areas share, if any.
std::optional<engine::Rect> SharedArea(const TapArea& a, const TapArea& b) {
    for (const engine::Rect& ra : a.rects) {
        for (const engine::Rect& rb : b.rects) {
            // Controls that merely touch share zero width or height, which is no overlap.
            const engine::Rect shared = ra.Intersection(rb);
            if (shared.width > 0 && shared.height > 0)
                return shared;
        }
    }
    return std::nullopt;
}

}  // namespace

// Reads through the stored pointers, so both controls must still exist.
std::string ControlOverlap::Describe() const {
    return under->gameObject()->Path() + " and " + over->gameObject()->Path() + " share " +
           Text(shared);
}

std::vector<ControlOverlap> OverlappingControls(const engine::Scene& scene) {
    // Each control's tap area, in the draw order of its first graphic.
    std::vector<TapArea> areas;
    std::map<const engine::Selectable*, size_t> index;
    for (const engine::VisibleGraphic& g : engine::VisibleGraphics(scene)) {
        if (!g.control || g.covered || !g.graphic->raycastTarget)
            continue;
        // A control's first graphic claims the next slot in areas and later ones find it again, so
        // a button with two graphics has one area with two rects.
        auto [it, added] = index.try_emplace(g.control, areas.size());
        if (added)
            areas.push_back({g.control, false, {}});
        TapArea& area = areas[it->second];
        area.rects.push_back(g.shown);
        // One reachable graphic is enough for the whole control, and the raycast is skipped once
        // that is known.
        area.counts = area.counts || g.takesTaps || ReachedButForOtherControls(g);
    }
    std::vector<ControlOverlap> overlaps;
    for (size_t a = 0; a < areas.size(); ++a) {
        // Starting at a + 1 visits each pair once, with the earlier drawn control as under: three
        // areas give (0,1), (0,2), (1,2).
        for (size_t b = a + 1; b < areas.size(); ++b) {
            if (!areas[a].counts || !areas[b].counts)
                continue;
            if (auto shared = SharedArea(areas[a], areas[b]))
                overlaps.push_back({areas[a].control, areas[b].control, *shared});
        }
    }
    return overlaps;
}

std::string Describe(const std::vector<ControlOverlap>& overlaps) {
    std::string text;
    for (const ControlOverlap& overlap : overlaps)
        text += overlap.Describe() + "\n";
    return text;
}

}  // namespace tavik_test
