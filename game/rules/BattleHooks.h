#pragma once
#include <functional>
#include <string>

#include "game/core/GameTypes.h"

namespace game {

class PoolBall;

// Where the table and the rules reach the systems around the battle (HUD, items, ads). Each hook
// is filled by the system that owns it when that system is created and cleared when it goes;
// an empty hook means that system is not in this scene (headless tools, tests).
struct BattleHooks {
    // The touch area picks its operation from the rules' state.
    static inline std::function<void(GlobalState)> changeOperationType;
    // The HUD's item tool bar is enabled again at the start of every turn.
    static inline std::function<void()> enableItemToolBar;
    // The HUD's message line.
    static inline std::function<void(const std::string&)> showMessage;
    // The advertisement step between the end of a game and the result: runs `then` when done.
    static inline std::function<void(std::function<void()> then)> beforeGameOver;

    // The group of the player to shoot, for the forbidden marker of the guide lines.
    static inline std::function<BallType()> currentPlayerGroup;

    static void ClearAll() {
        currentPlayerGroup = nullptr;
        changeOperationType = nullptr;
        enableItemToolBar = nullptr;
        showMessage = nullptr;
        beforeGameOver = nullptr;
    }
};

}  // namespace game
