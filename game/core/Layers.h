#pragma once

namespace game {

// Names the game's layers ("Ball" 8, "WhiteBall" 9, "Outline" 10, "Table" 11, "Pocket" 12,
// "Trigger" 13) on top of the engine's built-in ones. Whatever starts a battle (the scene
// registration, and through it the tools and tests) calls it first; calling it again is harmless.
// The numbers are fixed: masks the game keeps and compares are built from them.
void RegisterLayers();

}  // namespace game
