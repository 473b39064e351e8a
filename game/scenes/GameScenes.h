#pragma once
#include "game/core/SceneIndex.h"

namespace game {

// Registers the builders of scenes 0, 1 and 2 with the engine.
void RegisterScenes();
// Headless runs build the scenes without meshes, textures and sprites.
void SetSceneVisuals(bool visuals);
// The current world builds its scenes with (or without) them, whatever SetSceneVisuals says: a
// headless battle beside the window's.
void SetWorldSceneVisuals(bool visuals);

}  // namespace game
