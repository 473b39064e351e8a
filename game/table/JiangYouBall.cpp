/*
 * Counts the pot only when TakeOffTable returns true, and skips the ordinary PoolBall::Potted.
 */
#include "game/table/JiangYouBall.h"

#include "game/storage/GameStatistics.h"

namespace game {

void JiangYouBall::Potted(int) {
    if (TakeOffTable()) GameStatistics::MarkPottedJiangyouBallCount(1);
}

}  // namespace game
