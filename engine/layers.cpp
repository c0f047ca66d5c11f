/*
 * Translates between layer numbers and names through one fixed table and combines named layers
 * into a bit mask. Names must match exactly, including case.
 */
#include "engine/layers.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 5> kNames{{
    {LayerMask::kDefault, "Default"},
    {LayerMask::kTransparentFX, "TransparentFX"},
    {LayerMask::kIgnoreRaycast, "Ignore Raycast"},
    {LayerMask::kWater, "Water"},
    {LayerMask::kUI, "UI"},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [layer, layerName] : kNames) {
        if (layerName == name)
            return layer;
    }
    // No layer has this number, so callers can test for a negative result.
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [number, layerName] : kNames) {
        if (number == layer)
            return std::string(layerName);
    }
    return "";
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // An unknown name adds no bit, and shifting by -1 would be undefined. Layer n sets bit n,
        // so layers 1 and 3 would give 2 + 8 = 10.
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace engine
