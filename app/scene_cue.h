#pragma once
// A piece of scene content that a cut-scene brings in and puts away by name: "Reveal"
// fades its object's group in over half a second with input on, "Conceal" hides it at
// once with input off. The intro's cut-scenes use it for the game panel, the hidden
// mines and the answer texts.

#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"

namespace app {

class SceneCue : public engine::Component {
  public:
    static constexpr double kRevealSeconds = 0.5;

    SceneCue();
    void Reveal();
    void Conceal();
};

// An object filling `parent` with a group, hidden, that a cut-scene reveals.
engine::GameObject* CuedLayer(const std::string& name, engine::GameObject* parent);

}  // namespace app
