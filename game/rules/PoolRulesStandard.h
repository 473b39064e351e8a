#pragma once
#include <string>
#include <vector>

#include "game/rules/PoolRulesBase.h"

namespace game {

class BasePlayer;

// Eight-ball for two players at one table: breaker drawn at random, a 30 s shot clock, groups fixed
// by the first ball potted after the break, fouls with ball in hand, and the black deciding the game.
class PoolRulesStandard : public PoolRulesBase {
public:
    float m_TimePerRound = 30;

    void Start() override;
    void OnDestroy() override;

    void SetPlayers(const std::vector<IPlayer*>& players) override;
    void TurnBegin() override;
    void OnBallFired() override;
    void WhiteBallHitBall(PoolBall* ball) override;
    void BallHitRail(PoolBall* ball) override;
    void PotBall(PoolBall* ball, int pocket) override;
    void CueBallHitRail() override {}
    void CallPocket() override {}
    void CustomUpdate() override;
    engine::Routine CheckResultAndChangeTurn(float waitTime) override;
    bool HandleFouls() override;
    bool CheckGameOver() override;

    BasePlayer* CurrentPlayer() const;
    BasePlayer* OpponentPlayer() const;
    int CurPlayerIndex() const { return m_CurPlayerIndex; }
    void SetCurPlayerIndex(int i) { m_CurPlayerIndex = i; }
    std::vector<BasePlayer*> Players() const;
    int PlayerIndex(const IPlayer* p) const;
    BallType WhiteHitBallType() const { return m_WhiteHitBallType; }
    bool countdownRunning() const { return m_Countdown; }
    float timeLeft() const { return m_Time; }
    // The localized id of the last rule message shown in this judgement (0: none), for tools.
    int lastMessageId() const { return m_LastMessageId; }
    // Whether the last judged shot was a foul.
    bool lastShotFoul() const { return m_LastFoul; }

    // The shot clock ran out: judged at once as a time-out foul.
    void TimeOut();

protected:
    void NamePlayers();
    void Announce(int textId, bool withName, float delay = 0);
    void ShowResult(BasePlayer* winner, BasePlayer* loser);

    bool m_Countdown = true;
    BallType m_WhiteHitBallType = BallType::NONE;
    int m_CurPlayerIndex = 0;
    std::vector<engine::Handle<BasePlayer>> m_Players;
    int m_LastMessageId = 0;
    bool m_LastFoul = false;
    // What the black ended the game with: the shooter's win, or why they lost.
    int m_BlackVerdict = 0;
};

}  // namespace game
