#pragma once
#include <deque>
#include <memory>

#include "game/ai/AIMessages.h"
#include "game/ai/ExecuteBehaviour.h"

namespace game {

class AIPlayer;

// Acts a decision out as a queue of timed behaviours, one finishing per frame at most.
class AIExecutor {
public:
    explicit AIExecutor(AIPlayer* player) : player(player) {}
    AIPlayer* player;
    DecidedMessage msg;
    std::deque<std::unique_ptr<ExecuteBehaviour>> behaviours;

    void SetDecision(const DecidedMessage& decision);
    void Execute();
};

}  // namespace game
