#pragma once
#include <vector>

#include "game/rules/PoolRulesBase.h"

namespace game {

// The bare turn cycle with no judgement: shoot, wait for rest, next turn. Serves the free table
// and any mode whose own rules are not in this build, and the shot simulator's default.
class PoolRulesPractice : public PoolRulesBase {
public:
    void CueBallHitRail() override {}
    void SetPlayers(const std::vector<IPlayer*>& players) override { m_Players = players; }
    void CustomUpdate() override {}
    void CallPocket() override {}
    bool HandleFouls() override { return false; }
    bool CheckGameOver() override { return false; }
    const std::vector<IPlayer*>& players() const { return m_Players; }

private:
    std::vector<IPlayer*> m_Players;
};

}  // namespace game
