/*
 * Gives the engine names for layers 8 to 13 from one constant table, so a repeat call sets the
 * same names again.
 */
#include "game/core/Layers.h"

#include "engine/physics/LayerMask.h"

namespace game {

void RegisterLayers() {
    struct Named {
        int layer;
        const char* name;
    };
    static constexpr Named kLayers[] = {
        {8, "Ball"}, {9, "WhiteBall"}, {10, "Outline"}, {11, "Table"}, {12, "Pocket"}, {13, "Trigger"},
    };
    for (const Named& l : kLayers) engine::LayerMask::SetLayerName(l.layer, l.name);
}

}  // namespace game
