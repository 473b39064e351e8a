#pragma once
#include "game/table/PoolBall.h"

namespace game {

// The mission ball that must never drop: when the rules record its pot they end the mission as a
// loss (unless the game is already over). The ball itself only leaves the table like any other,
// with a flash.
class DemonBall : public PoolBall {
public:
    static constexpr const char* kEffectTemplate = "Effects/BreakEffect";
    void Start() override;
    void Potted(int pocket) override;
};

}  // namespace game
