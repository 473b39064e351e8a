#pragma once
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace game {

class PocketTrigger;
class PoolBall;

// The snapshot a decision is made on: the balls the computer may aim at.
struct CollectedMessage {
    std::vector<PoolBall*> ballList;
};

// The decided shot, handed to the executor.
struct DecidedMessage {
    engine::Vector3 hitPoint{0.0f};
    engine::Vector3 cueballPosition{0.0f};
    float powerScale = 0;
    bool drag = false;
    PoolBall* targetBall = nullptr;
    PocketTrigger* targetPocket = nullptr;
    // Set when the pot search (not a fallback) named the ball and pocket.
    bool potAttempt = false;
    std::vector<std::pair<PoolBall*, std::vector<PocketTrigger*>>> considerBalls;
    std::vector<std::pair<PoolBall*, engine::Vector3>> shootableBalls;
};

}  // namespace game
