#include "game/table/DemonBall.h"

#include "engine/core/Transform.h"
#include "game/table/SpecialBallEffect.h"

namespace game {

void DemonBall::Start() {
    PoolBall::Start();
    SpecialBallEffect::EnsurePool("BreakEffect", 5, kEffectTemplate);
}

void DemonBall::Potted(int pocket) {
    const bool wasOnTable = !IsBallDisable();
    PoolBall::Potted(pocket);
    if (wasOnTable) SpecialBallEffect::Play("BreakEffect", transform()->position());
}

}  // namespace game
