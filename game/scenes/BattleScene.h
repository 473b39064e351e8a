#pragma once

namespace game {

struct BattleSceneOptions {
    // Meshes, textures and sprites; the headless tools leave them out (logic is the same).
    bool visuals = true;
};

// Builds scene 2: the table with its cushions and pockets, the balls, the cue, the storage rack,
// the light, the table camera and the battle's managers. The HUD is added by the control layer.
void BuildBattleScene(const BattleSceneOptions& options);

// The physics settings that make the balls feel like billiard balls (gravity, thresholds, solver).
void ApplyTablePhysicsSettings();

}  // namespace game
