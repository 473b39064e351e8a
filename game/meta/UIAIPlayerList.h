#pragma once
#include <functional>

#include "game/config/BattleInfo.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The ladder's list as the launch screen shows it: one entry per opponent of the table, locked or
// open as the ladder says, in a sideways scroller. Tapping an open entry asks `onChoose`.
struct UIAIPlayerList {
    static engine::GameObject* Build(engine::Transform* parent, std::function<void(const BattleInfo&)> onChoose);
    // Locks and unlocks every entry again (after a win opened the next one).
    static void Refresh(engine::GameObject* list);
};

}  // namespace game
