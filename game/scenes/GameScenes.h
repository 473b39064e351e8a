#pragma once

namespace game {

// Build indexes of the game's scenes.
enum SceneIndex { kPrivacyScene = 0, kLaunchScene = 1, kBattleScene = 2 };

// Registers the builders of scenes 0, 1 and 2 with the engine.
void RegisterScenes();
// Headless runs build the scenes without meshes, textures and sprites.
void SetSceneVisuals(bool visuals);

}  // namespace game
