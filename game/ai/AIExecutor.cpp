/*
 * Turns a decided shot into a queue of timed steps and plays it from the front. SetDecision
 * rebuilds the queue for a new turn; Execute polls the front step and, once that is ready, runs it
 * and drops it. The steps point at this object's msg instead of holding copies of the shot.
 */
#include "game/ai/AIExecutor.h"

#include "engine/core/Random.h"
#include "game/ai/AIPlayer.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/GameManager.h"

namespace game {

void AIExecutor::SetDecision(const DecidedMessage& decision) {
    msg = decision;
    // A new turn starts a new act; nothing of an unfinished one may fire now, nor still move.
    behaviours.clear();
    FinishComputerMotion();
    PoolRulesBase* rules = GameManager::Rules();
    const bool firstRound = rules && rules->firstRound();
    if (msg.drag) {
        if (!firstRound) behaviours.push_back(std::make_unique<ExecuteDragThink>(&msg, player));
        behaviours.push_back(std::make_unique<ExecuteDrag>(&msg, player));
        behaviours.push_back(std::make_unique<ExecuteDrop>(&msg, player));
    }
    behaviours.push_back(std::make_unique<ExecuteThink>(&msg, player, engine::Random::Range(1.1f, 1.5f)));
    for (int i = 0; i < 3; ++i) behaviours.push_back(std::make_unique<ExecuteAimThink>(&msg, player));
    behaviours.push_back(std::make_unique<ExecuteAim>(&msg, player));
    behaviours.push_back(std::make_unique<ExecuteThink>(&msg, player, 2.0f));
    behaviours.push_back(std::make_unique<ExecuteFire>(&msg, player));
}

void AIExecutor::Execute() {
    if (behaviours.empty() || !behaviours.front()->Preparing()) return;
    // Taken off the queue before Do runs, so the step stays alive through its own Do even if that
    // changes the queue.
    std::unique_ptr<ExecuteBehaviour> b = std::move(behaviours.front());
    behaviours.pop_front();
    b->Do();
}

}  // namespace game
