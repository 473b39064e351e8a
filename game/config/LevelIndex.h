#pragma once
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

namespace game {

// Marks a level node of an authored level map (exported by the level editor).
class LevelIndex : public engine::Component {
public:
    int id = 0;
    LevelType type = LevelType::Mission;
};

}  // namespace game
