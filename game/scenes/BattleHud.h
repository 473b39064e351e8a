#pragma once

namespace game {

struct BattleHudOptions {
    // Sprites and fonts; logic and layout are the same without them.
    bool visuals = true;
};

// Builds the battle scene's HUD canvas (after the table exists): UI camera, touch area, power
// slider, spin panel, guide lines, ball-in-hand marker, message line, top-menu root, pause menu
// and global mask, wired to BaseUIController. Registers "UI/BattleScene/TextTips".
void BuildBattleHud(const BattleHudOptions& options);

}  // namespace game
