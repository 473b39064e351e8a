/*
 * Keeps one process-wide table of layer names and turns names into numbers or bit masks. Lookups,
 * masks and renames share that array, so a new name is seen by the next lookup, while a mask
 * already built keeps its bits.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/LoggerHelper.h"

namespace engine {

namespace {

// Built on first use, so it is ready whenever the first caller arrives.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[size_t(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            LoggerHelper::Warning("no layer named " + std::string(n), false);
            continue;
        }
        // Layer 31 needs the unsigned shift to reach the top bit. "Water" and "UI" give 16 | 32 =
        // 48.
        mask |= int(1u << unsigned(layer));
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer > 31) return false;
    auto& names = Names();
    // Clearing comes before the write, so a layer given the name it already has keeps it.
    for (auto& n : names)
        if (n == name) n.clear();  // a name belongs to one layer
    names[size_t(layer)] = std::string(name);
    return true;
}

}  // namespace engine
