/*
 * Turns layer names into numbers and back through one constant table, and folds several names into
 * a bit mask by looking each one up in turn.
 */
#include "engine/scene/layers.h"

#include "engine/util/name_table.h"

namespace engine {

namespace {

constexpr auto kNames = MakeNameTable<int>({
    {LayerMask::kDefault, "Default"},
    {LayerMask::kTransparentFX, "TransparentFX"},
    {LayerMask::kIgnoreRaycast, "Ignore Raycast"},
    {LayerMask::kWater, "Water"},
    {LayerMask::kUI, "UI"},
});

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return kNames.ValueOf(name).value_or(-1);
}

std::string LayerMask::LayerToName(int layer) {
    return std::string(kNames.NameOf(layer).value_or(""));
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // The -1 of an unknown name must not reach the shift. "Water" and "UI" give 1<<4 | 1<<5 =
        // 48.
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace engine
