/*
 * Translates between layer numbers and names through one shared table, built on first use.
 * Renaming a slot changes later lookups, while masks already computed keep their bits.
 */
#include "engine/core/Layers.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::names() {
    // Game content refers to these by name; 13 and 15 stop a body, 16 raises dust.
    static std::array<std::string, kCount> n = [] {
        std::array<std::string, kCount> a{};
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        a[8] = "Player";
        a[9] = "VEHICLES";
        a[10] = "GROUND";
        a[11] = "Hazard";
        a[12] = "Effects";
        a[13] = "Stopper";
        a[14] = "Props";
        a[15] = "StopperSoft";
        a[16] = "Dusty";
        return a;
    }();
    return n;
}

int Layers::nameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // 3 in the initial table.
    if (name.empty()) return -1;
    auto& n = names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return layer >= 0 && layer < kCount ? names()[static_cast<size_t>(layer)] : none;
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names()[static_cast<size_t>(layer)] = std::move(name);
}

std::uint32_t Layers::mask(std::initializer_list<const char*> list) {
    // Names not found add no bit: "Water" and "UI" give 16 | 32 = 48.
    std::uint32_t m = 0;
    for (const char* name : list)
        if (int l = nameToLayer(name); l >= 0) m |= 1u << l;
    return m;
}

} // namespace engine
