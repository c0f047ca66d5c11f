#pragma once
// Small builders for UI tests: objects placed by their lower-left corner in their
// parent's rect, with an image or a button on them, and a tap through injected touches.

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"

namespace tavik_test {

// An object whose rect is (x, y, width, height) inside its parent's rect.
inline engine::GameObject* PlacedObject(const std::string& name, engine::GameObject* parent,
                                        engine::Rect r) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto& rt = o->rectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    return o;
}

inline engine::GameObject* ImageAt(const std::string& name, engine::GameObject* parent,
                                   engine::Rect r) {
    engine::GameObject* o = PlacedObject(name, parent, r);
    o->AddComponent<engine::Image>();
    return o;
}

// A button with an image that counts its clicks into `clicks`.
inline engine::Button* ButtonAt(const std::string& name, engine::GameObject* parent, engine::Rect r,
                                int* clicks) {
    engine::GameObject* o = ImageAt(name, parent, r);
    auto* button = o->AddComponent<engine::Button>();
    if (clicks)
        button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
}

// A finger down at `at`, one frame, up, one frame.
inline void TapAt(engine::Engine& engine, engine::Vector2 at, int finger = 0) {
    engine::Input::TouchBegin(finger, at);
    engine.Tick(1.0 / 60);
    engine::Input::TouchEnd(finger);
    engine.Tick(1.0 / 60);
}

}  // namespace tavik_test
