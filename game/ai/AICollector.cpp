/*
 * Gathers the balls for the computer's decision: the player's own live ones, or all solids and
 * stripes when that gives none.
 */
#include "game/ai/AICollector.h"

#include "engine/core/LoggerHelper.h"
#include "game/rules/BasePlayer.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"

namespace game {

CollectedMessage AICollector::Collect() const {
    CollectedMessage msg;
    if (player)
        for (const auto& h : player->BallsList())
            if (PoolBall* b = h.Get()) msg.ballList.push_back(b);
    if (msg.ballList.empty())
        if (Pools* pools = Pools::Instance()) msg.ballList = pools->GetSolidAndStripeBalls();
    // An empty list is only logged and still returned.
    if (msg.ballList.empty()) engine::LoggerHelper::Error("msg balllist count is zero!", false);
    return msg;
}

}  // namespace game
