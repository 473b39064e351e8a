#include "game/rules/PoolRulesQuickFire.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/ConstantData.h"
#include "game/rules/QuickFirePlayer.h"
#include "game/storage/GameStatistics.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"

namespace game {

void PoolRulesQuickFire::SetPlayers(const std::vector<IPlayer*>& players) {
    m_Player = players.empty() ? nullptr : dynamic_cast<QuickFirePlayer*>(players.front());
}

void PoolRulesQuickFire::Start() {
    if (Pools* pools = Pools::Instance()) pools->ResetAllBalls(false, true);
    TurnBegin();
    m_Time = static_cast<float>(ConstantData::TimeLimitQuickFire);
    if (QuickFirePlayer* p = m_Player.Get()) {
        p->SetPlayTime(0.0f);
        p->SetTime(m_Time, true);
    }
    // Never ball in hand: a potted cue ball comes back to its spot.
    m_HandleWhiteball = false;
}

void PoolRulesQuickFire::SetClock(float seconds) {
    m_Time = std::max(0.0f, seconds);
    if (QuickFirePlayer* p = m_Player.Get()) p->SetTime(m_Time, true);
}

void PoolRulesQuickFire::CustomUpdate() {
    QuickFirePlayer* p = m_Player.Get();
    if (m_Time > 0.0f) {
        const float dt = engine::Time::deltaTime();
        m_Time = std::max(0.0f, m_Time - dt);
        if (p) p->SetPlayTime(p->PlayTime() + dt);
    }
    if (p) p->SetTime(m_Time, false);
    if (m_Time <= 0.0f && m_State != GlobalState::GAMEOVER) {
        SetState(GlobalState::GAMEOVER);
        onGameOver.Invoke(p);
    }
}

void PoolRulesQuickFire::PotBall(PoolBall* ball, int pocket) {
    if (!ball) return;
    PoolRulesBase::PotBall(ball, pocket);
    // A ball that drops after the clock has ended the game counts for nothing: the record is
    // already kept, and the result must show what the HUD shows.
    if (ball->ballType == BallType::WHITE || m_State == GlobalState::GAMEOVER) return;
    if (QuickFirePlayer* p = m_Player.Get()) {
        p->AddBall(ball->GetBallID());
        p->AddScore(ConstantData::QuickFireBallPottedPoint);
    }
    m_Time += kPotBonus;
}

engine::Routine PoolRulesQuickFire::CheckResultAndChangeTurn(float waitTime) {
    co_await engine::Wait{waitTime};
    // The multiplier already fell when the cue ball dropped.
    if (m_WhiteBallPotted) m_Time = std::max(0.0f, m_Time - kCueBallPenalty);
    else if (m_PottedBallListThisRound.empty())
        if (QuickFirePlayer* p = m_Player.Get()) p->ComboBreak();
    for (auto& h : m_PottedBallListThisRound)
        if (PoolBall* b = h.Get()) m_PottedBallList[b->GetBallID()] = h;
    m_PottedBallListThisRound.clear();
    // The clock may have run out while the shot was judged: the game is over, no turn follows.
    if (m_State == GlobalState::GAMEOVER) co_return;
    TurnBegin();
}

void PoolRulesQuickFire::TurnBegin() {
    PoolRulesBase::TurnBegin();
    // With one ball left the potted ones come back. Two balls potted with the last shot leave none:
    // they all come back then, or the table would stay empty until the clock ran out.
    if (static_cast<int>(m_PottedBallList.size()) >= kReRackAt) {
        if (Pools* pools = Pools::Instance()) pools->ResetAllBalls(true, true);
        m_PottedBallList.clear();
        if (QuickFirePlayer* p = m_Player.Get()) p->SetRank(p->Rank() + 1);
    }
    GameStatistics::MarkQuickFireHighRound(m_Turn);
}

void PoolRulesQuickFire::Continue() {
    const engine::Handle<PoolRulesQuickFire> self(this);
    auto resume = [self] {
        PoolRulesQuickFire* r = self.Get();
        if (!r) return;
        r->m_Time += static_cast<float>(ConstantData::TimeLimitQuickFire);
        if (QuickFirePlayer* p = r->m_Player.Get()) p->SetTime(r->m_Time, true);
        r->SetState(GlobalState::IDLE);
        r->TurnBegin();
    };
    if (QuickFirePlayer* p = m_Player.Get()) p->ConfirmContinue(static_cast<float>(ConstantData::TimeLimitQuickFire), resume);
    else resume();
}

}  // namespace game
