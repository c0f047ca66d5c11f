#pragma once
// Named layers: the layer numbers 0 to 31 that scene objects carry (for masks of
// cameras and raycasts, and for collision rules) and the names of the built-in ones,
// "UI" among them.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
  public:
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;

    // The number of a named layer, -1 for a name that has no layer.
    static int NameToLayer(std::string_view name);
    // The name of a layer, "" for a number without one.
    static std::string LayerToName(int layer);
    // The mask with the bits of the named layers (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
