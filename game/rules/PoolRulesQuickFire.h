#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/rules/PoolRulesBase.h"

namespace game {

class QuickFirePlayer;

// Quick fire: a clock of two minutes that runs in every state, ten seconds and a hundred points
// (times the multiplier) for every pot, thirty seconds off for a potted cue ball, the fourteen
// potted balls racked again when one is left, and the end when the clock reaches zero.
class PoolRulesQuickFire : public PoolRulesBase {
public:
    static constexpr float kPotBonus = 10.0f;
    static constexpr float kCueBallPenalty = 30.0f;
    static constexpr int kReRackAt = 14;

    void Start() override;
    void SetPlayers(const std::vector<IPlayer*>& players) override;
    void CustomUpdate() override;
    void PotBall(PoolBall* ball, int pocket) override;
    engine::Routine CheckResultAndChangeTurn(float waitTime) override;
    void TurnBegin() override;
    void Continue() override;
    bool CheckGameOver() override { return false; }
    bool HandleFouls() override { return false; }
    void CallPocket() override {}
    void CueBallHitRail() override {}

    // The game clock, seconds left.
    float clock() const { return m_Time; }
    // Tests and tools set the clock mid-game.
    void SetClock(float seconds);
    QuickFirePlayer* player() const { return m_Player.Get(); }

private:
    engine::Handle<QuickFirePlayer> m_Player;
};

}  // namespace game
