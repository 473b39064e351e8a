#pragma once
#include "game/core/SceneIndex.h"

namespace game {

// Registers the builders of scenes 0, 1 and 2 with the engine.
void RegisterScenes();
// Headless runs build the scenes without meshes, textures and sprites.
void SetSceneVisuals(bool visuals);

}  // namespace game
