#pragma once
#include "game/rules/PoolRulesStandard.h"

namespace game {

// Eight-ball against the computer: the current player also acts every frame (the computer plays
// through it).
class PoolRulesMultiple : public PoolRulesStandard {
public:
    void CustomUpdate() override;
};

}  // namespace game
