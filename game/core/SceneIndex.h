#pragma once

namespace game {

// Build indexes of the game's scenes.
enum SceneIndex { kPrivacyScene = 0, kLaunchScene = 1, kBattleScene = 2 };

}  // namespace game
