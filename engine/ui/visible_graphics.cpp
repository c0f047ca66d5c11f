/*
 * Lists the graphics that can be seen in a scene, in draw order, and tells for each whether
 * something hides it and whether its control takes taps. VisibleGraphics works in three passes: a
 * walk collects the graphics, a second pass finds the last opaque cover of the canvas, and a third
 * hit-tests each control once. The covered and takesTaps values are therefore final only in the
 * returned list, which TextShownOn relies on.
 */
#include "engine/ui/visible_graphics.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/media/video_player.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"

namespace engine {

namespace {

const GameObject* TopHit(Vector2 screenPoint) {
    // Finds the event system without creating one; with no engine or no event system, nothing is
    // hit.
    if (!Engine::HasCurrent())
        return nullptr;
    const EventSystem* events = Engine::Current().FindService<EventSystem>();
    return events ? events->RaycastTop(screenPoint) : nullptr;
}

// Whether the graphic draws anything at all: a label with text, an image with some of
// it filled.
bool DrawsSomething(const Graphic& graphic) {
    if (auto* label = dynamic_cast<const Label*>(&graphic))
        return !label->text.empty();
    if (auto* image = dynamic_cast<const Image*>(&graphic))
        return image->fillAmount > 0;
    return true;
}

// An image wholly filled or a raw image (a picture or a video surface) can hide what
// lies beneath it; a label never does.
bool CanCover(const VisibleGraphic& g) {
    if (auto* image = dynamic_cast<const Image*>(g.graphic))
        return image->fillAmount >= 1;
    return dynamic_cast<const RawImage*>(g.graphic) != nullptr;
}

bool CoversCanvas(const Rect& shown) {
    const Rect canvas = Canvas::RootFrame().local;
    // Allows half a canvas unit of slack on each edge for rounding. On a canvas from 0 to 1000, a
    // rect from 0.4 to 999.6 covers the width and one starting at 0.6 does not.
    return shown.x <= canvas.x + 0.5f && shown.y <= canvas.y + 0.5f &&
           shown.x + shown.width >= canvas.x + canvas.width - 0.5f &&
           shown.y + shown.height >= canvas.y + canvas.height - 0.5f;
}

}  // namespace

Vector2 VisibleGraphic::TapPoint() const {
    // Uses the part that shows, not the whole rect: a graphic from 0 to 100 clipped at 40 is
    // tapped at 20, where 50 would miss it.
    return Canvas::CanvasToScreen(shown.Center());
}

Rect ShownRect(const UiDrawState& state) {
    Rect shown = state.frame.CanvasRect().Intersection(Canvas::RootFrame().local);
    return state.clipped ? shown.Intersection(state.clip) : shown;
}

bool IsSeenSize(const Rect& shown) {
    return shown.width >= kSeenSize && shown.height >= kSeenSize;
}

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    // Starts at the object itself, so an object is within itself; a null object is within nothing.
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o == ancestor)
            return true;
    }
    return false;
}

// Gives the nearest enabled control, from the object upwards. A disabled one is passed over and
// the search goes on to its parents; whether the control is interactable is left to the caller.
Selectable* ControlOf(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* control = dynamic_cast<Selectable*>(component.get());
            if (control && !control->IsDestroyed() && control->enabled())
                return control;
        }
    }
    return nullptr;
}

const Label* TextShownOn(const std::vector<VisibleGraphic>& seen, const Selectable& control) {
    for (const VisibleGraphic& g : seen) {
        auto* label = dynamic_cast<const Label*>(g.graphic);
        if (label && !g.covered && IsWithin(g.object, control.gameObject()))
            return label;
    }
    return nullptr;
}

bool TapReaches(const GameObject& target, Vector2 screenPoint) {
    const GameObject* hit = TopHit(screenPoint);
    // Accepts a hit on something inside the target, such as a button's label, and a hit on an
    // object that contains the target. A sibling on top counts as a miss.
    return hit && (IsWithin(hit, &target) || IsWithin(&target, hit));
}

std::vector<VisibleGraphic> VisibleGraphics(const Scene& scene) {
    std::vector<VideoPlayer*> players;
    for (VideoPlayer* player : scene.FindObjectsOfType<VideoPlayer>(true)) {
        if (player->AbleToPlay() && player->renderTarget)
            players.push_back(player);
    }
    // Where each control's own rect shows, met on the walk before anything inside it.
    std::map<const Selectable*, Rect> controlRects;
    std::vector<VisibleGraphic> seen;
    VisitInDrawOrder(scene, [&](GameObject& object, const UiDrawState& state) {
        if (state.alpha < kSeenOpacity)
            return false;
        const Rect shown = ShownRect(state);
        // Recorded before the size test, so the third pass knows the rect even of a control too
        // small to be listed.
        if (Selectable* own = ControlOf(&object); own && own->gameObject() == &object)
            controlRects[own] = shown;
        // Only the object itself is left out: its children may be larger than it is, so the walk
        // goes on.
        if (!IsSeenSize(shown))
            return true;
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || graphic->IsDestroyed() || !graphic->enabled() ||
                !DrawsSomething(*graphic))
                continue;
            VisibleGraphic g;
            // Multiplies the opacity inherited on the walk by the graphic's own: 0.5 from above
            // and 0.5 of its own give 0.25.
            g.opacity = state.alpha * graphic->RenderedColor().a;
            if (g.opacity < kSeenOpacity)
                continue;
            g.object = &object;
            g.graphic = graphic;
            g.rect = state.frame.CanvasRect();
            g.scale = state.frame.scale;
            g.clipped = state.clipped;
            g.clip = state.clip;
            g.shown = shown;
            g.control = ControlOf(&object);
            for (VideoPlayer* player : players) {
                if (player->renderTarget.get() == graphic) {
                    g.video = player;
                    break;
                }
            }
            seen.push_back(g);
        }
        return true;
    });
    // Everything drawn before the last opaque cover of the whole canvas is hidden by it.
    size_t hidden = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        VisibleGraphic& g = seen[i];
        g.coversCanvas = g.opacity >= kOpaqueOpacity && CanCover(g) && CoversCanvas(g.shown);
        if (g.coversCanvas)
            hidden = i;
    }
    // The cover itself stays uncovered. With covers at 1 and 3, graphics 0 to 2 are hidden; with
    // no cover, or one at 0, hidden is 0 and nothing is marked.
    for (size_t i = 0; i < hidden; ++i)
        seen[i].covered = true;
    // A control takes taps where a tap at the centre of its shown part goes to it.
    std::map<const Selectable*, bool> takes;
    for (VisibleGraphic& g : seen) {
        if (!g.control)
            continue;
        // The first graphic of a control settles the answer and the later ones reuse it, so a
        // button with an image and a label is hit-tested once.
        auto [it, added] = takes.try_emplace(g.control, false);
        if (added && g.control->IsInteractable()) {
            auto rect = controlRects.find(g.control);
            // Prefers the control's own rect; if that is missing or too small, the first listed
            // graphic of the control gives the point.
            const Rect at =
                rect != controlRects.end() && IsSeenSize(rect->second) ? rect->second : g.shown;
            const GameObject* hit = TopHit(Canvas::CanvasToScreen(at.Center()));
            // The hit may be any child of the control, as ControlOf climbs from it. A hit on a
            // nested control finds that one first, so the outer control does not take the tap.
            it->second = hit && ControlOf(hit) == g.control;
        }
        g.takesTaps = it->second;
    }
    return seen;
}

}  // namespace engine
