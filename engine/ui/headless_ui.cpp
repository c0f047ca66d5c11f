// The UI part of the headless driver: taps, drags, the back key and what is shown.

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/media/video_player.h"
#include "engine/ui/event_system.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_controls.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_toggle.h"
#include "engine/ui/visible_graphics.h"

namespace engine {
namespace {

// Taps and drags share this one finger id, so each gesture must lift it before the next begins:
// the input system drops a begin for a finger that is already down.
constexpr int kFinger = 0;

// Describe compares some of these strings to decide what to print, so a renamed kind must be
// changed there too. Types not listed fall through to the last name.
const char* KindOf(const Selectable* s) {
    if (dynamic_cast<const Button*>(s))
        return "button";
    if (dynamic_cast<const Toggle*>(s))
        return "toggle";
    if (dynamic_cast<const Slider*>(s))
        return "slider";
    if (dynamic_cast<const Dropdown*>(s))
        return "dropdown";
    if (dynamic_cast<const InputField*>(s))
        return "input";
    return "selectable";
}

}  // namespace

// Touch calls only queue events, and a frame has to run to deliver them. The first Tick sends the
// press, the second the release and any click. Nothing is checked here; the callers decide whether
// the point is right.
void HeadlessDriver::TapAt(Vector2 screenPoint) {
    Input::TouchBegin(kFinger, screenPoint);
    Tick();
    Input::TouchEnd(kFinger);
    Tick();
}

// Works in three steps: decide whether any graphic of the target is uncovered, take the target's
// own shown rect, then check that a tap at its centre really reaches it. No input is sent unless
// all three succeed.
bool HeadlessDriver::Tap(const std::string& objectPath) {
    GameObject* target = scene().Find(objectPath);
    if (!target) {
        Log::Warning("driver: no object at '" + objectPath + "'");
        return false;
    }
    // Seen when a graphic on it or below it is; hidden when an opaque cover is over all
    // of them.
    const auto seen = VisibleGraphics(scene());
    const GameObject* cover = nullptr;
    bool shown = false, hidden = false;
    for (const VisibleGraphic& g : seen) {
        // Counts only covers that come after a hidden graphic of the target, and the last one
        // found is the one named in the warning.
        if (g.coversCanvas && hidden)
            cover = g.object;
        if (IsWithin(g.object, target)) {
            shown = shown || !g.covered;
            hidden = hidden || g.covered;
        }
    }
    std::optional<Rect> rect;
    if (shown) {
        VisitInDrawOrder(scene(), [&](GameObject& object, const UiDrawState& state) {
            if (state.alpha < kSeenOpacity)
                return false;
            // The rect must come from the target itself. A target whose children are seen but
            // which has no visible size of its own is therefore refused as not shown.
            if (&object == target && IsSeenSize(ShownRect(state)))
                rect = ShownRect(state);
            return !rect;
        });
    }
    auto refuse = [&](const std::string& why) {
        Log::Warning("driver: '" + objectPath + "' " + why);
        return false;
    };
    // Tested before the rect, since a covered target has none either and would otherwise be
    // reported only as not shown.
    if (!shown && cover)
        return refuse("is covered by '" + cover->Path() + "'");
    if (!rect)
        return refuse("is not shown");
    // Shown rects are in canvas units while touches are given in screen points, hence the
    // conversion.
    Vector2 point = Canvas::CanvasToScreen(rect->Center());
    if (!TapReaches(*target, point)) {
        // The raycast is repeated only to name the blocker; it is null when no graphic at that
        // point catches hits.
        const GameObject* hit = EventSystem::current().RaycastTop(point);
        return refuse("is covered by " +
                      (hit ? "'" + hit->Path() + "'" : std::string("nothing that takes taps")));
    }
    TapAt(point);
    return true;
}

bool HeadlessDriver::TapText(const std::string& textIdOrText) {
    const auto seen = VisibleGraphics(scene());
    // Skips labels that are covered or that a tap would not reach, so a blocked first match does
    // not hide a usable later one. The result points into `seen`.
    auto find = [&](bool byId) -> const VisibleGraphic* {
        for (const auto& g : seen) {
            auto* label = dynamic_cast<const Label*>(g.graphic);
            if (!label || g.covered || (byId ? label->textId : label->text) != textIdOrText)
                continue;
            if (TapReaches(*g.object, g.TapPoint()))
                return &g;
        }
        return nullptr;
    };
    // All labels are tried by id before any is tried by text, so an id wins even over an earlier
    // label whose text happens to be the same.
    const VisibleGraphic* match = find(true);
    if (!match)
        match = find(false);
    if (!match) {
        Log::Warning("driver: nothing shown and uncovered shows '" + textIdOrText + "'");
        return false;
    }
    TapAt(match->TapPoint());
    return true;
}

void HeadlessDriver::Drag(Vector2 from, Vector2 to, int steps) {
    // At least one step is needed, as the count is a divisor below and the finger has to arrive at
    // `to`.
    if (steps < 1)
        steps = 1;
    Input::TouchBegin(kFinger, from);
    Tick();
    for (int i = 1; i <= steps; ++i) {
        // Dividing anew each time makes the last value exactly 1, with no rounding built up. From
        // x 0 to 100 in 5 steps the finger visits 20, 40, 60, 80 and 100, and with the press and
        // the release the gesture takes 7 frames.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Input::TouchMove(kFinger, Lerp(from, to, t));
        Tick();
    }
    // The end event carries no position: the finger lifts where the last move left it.
    Input::TouchEnd(kFinger);
    Tick();
}

void HeadlessDriver::PressBack() {
    Input::PressBack();
    Tick();
}

VisibleUi HeadlessDriver::Visible() const {
    VisibleUi ui;
    Scene& scene = const_cast<Engine&>(engine_).scene();
    std::vector<VisibleGraphic> seen = VisibleGraphics(scene);
    // Covered graphics are dropped first, so screens, labels, videos and controls below are all
    // built from what can really be seen.
    std::erase_if(seen, [](const VisibleGraphic& g) { return g.covered; });
    auto shownBelow = [&](const GameObject* o) {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const VisibleGraphic& g) { return IsWithin(g.object, o); });
    };
    VisitInDrawOrder(scene, [&](GameObject& object, const UiDrawState& state) {
        if (state.alpha < kSeenOpacity)
            return false;
        bool isScreen =
            screenFilter ? screenFilter(object) : (object.parent() && !object.parent()->parent());
        if (isScreen && shownBelow(&object))
            ui.screens.push_back(object.Path());
        return true;
    });
    // A control may have several graphics, such as a background and a label. It is listed once, at
    // the first of them, which also supplies `takesTaps`.
    std::vector<const Selectable*> listed;
    for (const VisibleGraphic& g : seen) {
        if (auto* label = dynamic_cast<const Label*>(g.graphic))
            ui.labels.push_back({g.object->Path(), label->text, label->textId});
        if (g.video)
            ui.videos.push_back({g.video->Path(), g.video->Position(), g.video->IsPlaying()});
        Selectable* selectable = g.control;
        if (!selectable || std::find(listed.begin(), listed.end(), selectable) != listed.end())
            continue;
        listed.push_back(selectable);
        VisibleUi::Control c;
        c.path = selectable->gameObject()->Path();
        c.kind = KindOf(selectable);
        c.interactable = selectable->IsInteractable();
        c.takesTaps = g.takesTaps;
        if (auto* t = dynamic_cast<Toggle*>(selectable))
            c.isOn = t->isOn();
        if (auto* s = dynamic_cast<Slider*>(selectable))
            c.value = s->value();
        if (auto* d = dynamic_cast<Dropdown*>(selectable))
            c.value = static_cast<float>(d->value());
        // Searches the filtered list, so a covered label does not give the control its text.
        if (const Label* label = TextShownOn(seen, *selectable)) {
            c.text = label->text;
            c.textId = label->textId;
        }
        ui.controls.push_back(std::move(c));
    }
    return ui;
}

// Ids are compared across all controls before texts and paths, so an id match wins over an earlier
// text match. The pointer leads into `controls`: keep the VisibleUi alive while using it, and do
// not call this on a temporary whose result is kept.
const VisibleUi::Control* VisibleUi::FindControl(const std::string& textIdOrText) const {
    for (const auto& c : controls) {
        if (c.textId == textIdOrText)
            return &c;
    }
    for (const auto& c : controls) {
        if (c.text == textIdOrText || c.path == textIdOrText)
            return &c;
    }
    return nullptr;
}

// Compares whole strings with case; part of a label's text does not match.
bool VisibleUi::ShowsText(const std::string& textIdOrText) const {
    return std::any_of(labels.begin(), labels.end(), [&](const Label& l) {
        return l.textId == textIdOrText || l.text == textIdOrText;
    });
}

std::string VisibleUi::Describe() const {
    std::ostringstream out;
    for (const auto& s : screens)
        out << "screen " << s << "\n";
    for (const auto& l : labels) {
        out << "label \"" << l.text << "\"";
        if (!l.textId.empty())
            out << " [" << l.textId << "]";
        out << " " << l.path << "\n";
    }
    // A switched-on toggle reads like: toggle on "Music" [music] Root/Options/Music. Text and id
    // are left out when empty.
    for (const auto& c : controls) {
        out << c.kind;
        if (c.kind == "toggle")
            out << (c.isOn ? " on" : " off");
        if (c.kind == "slider" || c.kind == "dropdown")
            out << " " << c.value;
        if (!c.interactable)
            out << " (locked)";
        if (!c.text.empty())
            out << " \"" << c.text << "\"";
        if (!c.textId.empty())
            out << " [" << c.textId << "]";
        out << " " << c.path << "\n";
    }
    for (const auto& v : videos) {
        // The cast drops the fraction, so a position of 0.256 prints as 25%.
        out << "video " << v.path << (v.playing ? " playing " : " paused ")
            << static_cast<int>(v.position * 100) << "%\n";
    }
    return out.str();
}

}  // namespace engine
