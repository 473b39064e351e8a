#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Named layers 0..31 and masks (bit sets of layer numbers). The engine names only its built-in
// layers: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5. The game names
// its own with SetLayerName at start-up, before anything looks them up.
class LayerMask {
public:
    LayerMask() = default;
    LayerMask(int mask) : value(mask) {}
    operator int() const { return value; }
    int value = 0;

    // -1 for a name that is not registered.
    static int NameToLayer(std::string_view name);
    // Empty for a number without a name (or out of range).
    static std::string LayerToName(int layer);
    // Names that are not registered add nothing (and are logged).
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    // Gives a layer number a name (replacing an older one); false when the number is out of range.
    static bool SetLayerName(int layer, std::string_view name);
};

}  // namespace engine
