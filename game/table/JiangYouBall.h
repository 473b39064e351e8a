#pragma once
#include "game/table/PoolBall.h"

namespace game {

// The neutral mission ball: worth nothing and not a target; potting it only takes it off the game
// (the pocket destroys it) and counts it in the statistics apart from the other pots.
class JiangYouBall : public PoolBall {
public:
    void Potted(int pocket) override;
};

}  // namespace game
