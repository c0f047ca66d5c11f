// The UI part of the headless driver: taps, drags, the back key and what is shown.

#include <algorithm>
#include <optional>
#include <sstream>

#include "engine/media/video_player.h"
#include "engine/ui/event_system.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_controls.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_toggle.h"

namespace engine {
namespace {

constexpr int kFinger = 0;

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o == ancestor)
            return true;
    }
    return false;
}

// The shown part of an object's rect on the canvas, if any.
std::optional<Rect> ShownRect(const UiDrawState& state) {
    Rect r = state.frame.CanvasRect();
    Rect bound = Canvas::RootFrame().local;
    if (state.clipped) {
        Rect c = state.clip;
        float x0 = std::max(bound.x, c.x), y0 = std::max(bound.y, c.y);
        float x1 = std::min(bound.x + bound.width, c.x + c.width),
              y1 = std::min(bound.y + bound.height, c.y + c.height);
        bound = {x0, y0, x1 - x0, y1 - y0};
    }
    float x0 = std::max(r.x, bound.x), y0 = std::max(r.y, bound.y);
    float x1 = std::min(r.x + r.width, bound.x + bound.width),
          y1 = std::min(r.y + r.height, bound.y + bound.height);
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool Drawn(const Graphic& g, const UiDrawState& state) {
    return g.enabled() && !g.IsDestroyed() && state.Visible() && g.RenderedColor().a > 0;
}

struct ShownObject {
    GameObject* object;
    Rect rect;
};

// Every shown object with a drawn graphic, in draw order.
std::vector<ShownObject> ShownObjects(const Scene& scene) {
    std::vector<ShownObject> shown;
    VisitInDrawOrder(scene, [&](GameObject& object, const UiDrawState& state) {
        if (!state.Visible())
            return false;
        auto* g = object.GetComponent<Graphic>();
        if (g && Drawn(*g, state)) {
            if (auto r = ShownRect(state))
                shown.push_back({&object, *r});
        }
        return true;
    });
    return shown;
}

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

void HeadlessDriver::TapAt(Vector2 screenPoint) {
    Input::TouchBegin(kFinger, screenPoint);
    Tick();
    Input::TouchEnd(kFinger);
    Tick();
}

bool HeadlessDriver::Tap(const std::string& objectPath) {
    GameObject* target = scene().Find(objectPath);
    if (!target) {
        Log::Warning("driver: no object at '" + objectPath + "'");
        return false;
    }
    std::optional<Rect> rect;
    VisitInDrawOrder(scene(), [&](GameObject& object, const UiDrawState& state) {
        if (!state.Visible())
            return false;
        if (&object == target)
            rect = ShownRect(state);
        return !rect;
    });
    if (!rect) {
        Log::Warning("driver: '" + objectPath + "' is not shown");
        return false;
    }
    Vector2 point = Canvas::CanvasToScreen(rect->Center());
    GameObject* hit = EventSystem::current().RaycastTop(point);
    if (!hit || !(IsWithin(hit, target) || IsWithin(target, hit))) {
        std::string cover = "nothing that takes taps";
        if (hit)
            cover = std::string("'").append(hit->Path()).append("'");
        Log::Warning("driver: '" + objectPath + "' is covered by " + cover);
        return false;
    }
    TapAt(point);
    return true;
}

bool HeadlessDriver::TapText(const std::string& textIdOrText) {
    auto shown = ShownObjects(scene());
    auto find = [&](bool byId) -> const ShownObject* {
        const ShownObject* found = nullptr;
        for (const auto& s : shown) {
            auto* label = s.object->GetComponent<Label>();
            if (!label)
                continue;
            if ((byId ? label->textId : label->text) != textIdOrText)
                continue;
            Vector2 point = Canvas::CanvasToScreen(s.rect.Center());
            GameObject* hit = EventSystem::current().RaycastTop(point);
            if (hit && (IsWithin(hit, s.object) || IsWithin(s.object, hit)))
                found = &s;  // the topmost wins
        }
        return found;
    };
    const ShownObject* match = find(true);
    if (!match)
        match = find(false);
    if (!match) {
        Log::Warning("driver: nothing shown and uncovered shows '" + textIdOrText + "'");
        return false;
    }
    TapAt(Canvas::CanvasToScreen(match->rect.Center()));
    return true;
}

void HeadlessDriver::Drag(Vector2 from, Vector2 to, int steps) {
    if (steps < 1)
        steps = 1;
    Input::TouchBegin(kFinger, from);
    Tick();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Input::TouchMove(kFinger, Lerp(from, to, t));
        Tick();
    }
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
    auto shown = ShownObjects(scene);
    auto isShown = [&](const GameObject* o) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const ShownObject& s) { return s.object == o; });
    };
    auto shownBelow = [&](const GameObject* o) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const ShownObject& s) { return IsWithin(s.object, o); });
    };
    VisitInDrawOrder(scene, [&](GameObject& object, const UiDrawState& state) {
        if (!state.Visible())
            return false;
        bool isScreen =
            screenFilter ? screenFilter(object) : (object.parent() && !object.parent()->parent());
        if (isScreen && shownBelow(&object))
            ui.screens.push_back(object.Path());
        if (auto* label = object.GetComponent<Label>();
            label && isShown(&object) && !label->text.empty()) {
            ui.labels.push_back({object.Path(), label->text, label->textId});
        }
        auto* selectable = object.GetComponent<Selectable>();
        if (selectable && selectable->enabled() && shownBelow(&object)) {
            VisibleUi::Control c;
            c.path = object.Path();
            c.kind = KindOf(selectable);
            c.interactable = selectable->IsInteractable();
            if (auto* t = dynamic_cast<Toggle*>(selectable))
                c.isOn = t->isOn();
            if (auto* s = dynamic_cast<Slider*>(selectable))
                c.value = s->value();
            if (auto* d = dynamic_cast<Dropdown*>(selectable))
                c.value = static_cast<float>(d->value());
            for (const auto& s : shown) {
                auto* label = s.object->GetComponent<Label>();
                if (label && !label->text.empty() && IsWithin(s.object, &object)) {
                    c.text = label->text;
                    c.textId = label->textId;
                    break;
                }
            }
            ui.controls.push_back(std::move(c));
        }
        return true;
    });
    for (VideoPlayer* player : scene.FindObjectsOfType<VideoPlayer>(true)) {
        if (player->AbleToPlay())
            ui.videos.push_back({player->Path(), player->Position(), player->IsPlaying()});
    }
    return ui;
}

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
        out << "video " << v.path << (v.playing ? " playing " : " paused ")
            << static_cast<int>(v.position * 100) << "%\n";
    }
    return out.str();
}

}  // namespace engine
