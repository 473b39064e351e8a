#pragma once
// The engine names only its built-in layers; the physics tests and benchmarks name the game's
// ones (same numbers) so that their scenes read like the game's.
#include "engine/physics/LayerMask.h"

namespace physicstest {

inline void RegisterTestLayers() {
    engine::LayerMask::SetLayerName(8, "Ball");
    engine::LayerMask::SetLayerName(9, "WhiteBall");
    engine::LayerMask::SetLayerName(10, "Outline");
    engine::LayerMask::SetLayerName(11, "Table");
    engine::LayerMask::SetLayerName(12, "Pocket");
    engine::LayerMask::SetLayerName(13, "Trigger");
}

}  // namespace physicstest
