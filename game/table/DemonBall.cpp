/*
 * Adds a pooled flash to the ordinary pot.
 */
#include "game/table/DemonBall.h"

#include "engine/core/Transform.h"
#include "game/table/BallEffectPool.h"

namespace game {

void DemonBall::Start() {
    PoolBall::Start();
    BallEffectPool::EnsurePool("BreakEffect", 5, kEffectTemplate);
}

void DemonBall::Potted(int pocket) {
    // Asked before the base call takes the ball off; a ball already out of play gets no second
    // flash.
    const bool wasOnTable = !IsBallDisable();
    PoolBall::Potted(pocket);
    if (wasOnTable) BallEffectPool::Play("BreakEffect", transform()->position());
}

}  // namespace game
