/*
 * Runs a game's turn cycle: idle, rolling, a pause, then the next turn. Table reports come in
 * through OnTableReport and are handed on to the handlers; a fired ball sets ROLLING, and Update
 * watches for the balls to stop. It then starts CheckResultAndChangeTurn, which files the turn's
 * pots and calls TurnBegin. The handlers leave their findings in members that the turn change
 * picks up.
 */
#include "game/rules/PoolRulesBase.h"

#include "engine/core/GameObject.h"
#include "game/core/ConstantData.h"
#include "game/table/GameManager.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/TableReport.h"
#include "game/storage/GameStatistics.h"
#include "game/core/GameConfig.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

PoolRulesBase::~PoolRulesBase() = default;

void PoolRulesBase::SetState(GlobalState s) {
    m_PrevState = m_State;
    m_State = s;
    if (BattleHooks::changeOperationType) BattleHooks::changeOperationType(s);
}

void PoolRulesBase::Awake() { TableReport::onReport.Add(this, &PoolRulesBase::OnTableReport); }

void PoolRulesBase::OnDestroy() { TableReport::onReport.Remove(this, &PoolRulesBase::OnTableReport); }

void PoolRulesBase::OnTableReport(const TableReport& r) {
    switch (r.type) {
        case TableReport::Type::WhiteBallHitBall: WhiteBallHitBall(r.ball); break;
        case TableReport::Type::BallHitRail: BallHitRail(r.ball); break;
        case TableReport::Type::CueBallHitRail: CueBallHitRail(); break;
        case TableReport::Type::PotBall: PotBall(r.ball, r.pocket); break;
        case TableReport::Type::BallFired: OnBallFired(); break;
        case TableReport::Type::BallBroken:
        case TableReport::Type::BombExploded:
        case TableReport::Type::BombGameOver: SpecialBallReport(r); break;
    }
}

void PoolRulesBase::Start() {
    if (Pools* pools = Pools::Instance()) pools->ResetAllBalls(false, true);
    TurnBegin();
}

// Without a table nothing counts as rolling, so a ROLLING state ends on the next Update.
bool PoolRulesBase::AnyBallRolling() {
    Pools* pools = Pools::Instance();
    if (!pools) return false;
    // Asked every frame while balls roll: the two lists read in place, with the balls
    // BallsArray and CustomBallsArray would give.
    const auto rolling = [](const engine::Handle<PoolBall>& h) {
        const PoolBall* b = h.Get();
        return b && b->BallState() == PoolBall::State::ROLL;
    };
    // Entries of Balls() count only with ids from 0 to size - 1: with 16 entries, ids 0 to 15 are
    // looked at and an id 20 is passed over.
    const int slots = static_cast<int>(pools->Balls().size());
    for (const auto& [id, h] : pools->Balls())
        if (id >= 0 && id < slots && rolling(h)) return true;
    for (const auto& [id, h] : pools->CustomBalls())
        if (rolling(h)) return true;
    return false;
}

void PoolRulesBase::Update() {
    if (m_State == GlobalState::ROLLING && !AnyBallRolling()) {
        // Leaving ROLLING first keeps the next frames from starting a second routine while this
        // one waits.
        SetState(GlobalState::NONE);
        StartRoutine(CheckResultAndChangeTurn(ConstantData::TurnWaitTime));
    }
    CustomUpdate();
}

void PoolRulesBase::PotBall(PoolBall* ball, int pocket) {
    if (!ball) return;
    ball->Potted(pocket);
    const BallType type = ball->ballType;
    // These two kinds are potted on the table but enter neither the turn's list nor the cue ball's
    // flag.
    if (type == BallType::JIANGYOU || type == BallType::DEMON) return;
    if (type == BallType::WHITE) {
        m_WhiteBallPotted = true;
        onCueballPotted.Invoke();
    } else {
        m_PottedBallListThisRound.emplace_back(ball);
    }
}

void PoolRulesBase::OnBallFired() {
    // The state changes before the event, so listeners already find the rules in ROLLING.
    SetState(GlobalState::ROLLING);
    onFireBall.Invoke();
}

void PoolRulesBase::TurnBegin() {
    ConstantData::SetAngularDrag(GameConfig::ANGULAR_VELOCITY_DRAG);
    m_Turn += 1;
    SetState(GlobalState::IDLE);
    if (BattleHooks::enableItemToolBar) BattleHooks::enableItemToolBar();
    // The potted cue ball is put back here, which is why its flag is cleared only further down.
    if (m_WhiteBallPotted)
        if (Pools* pools = Pools::Instance())
            if (WhiteBall* cue = pools->CueBall()) cue->Reset();
    if (m_WhiteHitBall) GameStatistics::MarkCueballHitNoBall();
    m_WhiteBallPotted = false;
    m_WhiteHitBall = false;
    m_TimeOut = false;
    // Comes last, so listeners see the new turn number, the IDLE state and the flags above
    // cleared.
    onNewTurn.Invoke(m_Turn);
}

engine::Routine PoolRulesBase::CheckResultAndChangeTurn(float waitTime) {
    co_await engine::Wait{waitTime};
    // Stored by ball id, so a ball potted again replaces its entry; balls that no longer exist are
    // dropped.
    for (auto& h : m_PottedBallListThisRound)
        if (PoolBall* b = h.Get()) m_PottedBallList[b->GetBallID()] = h;
    m_PottedBallListThisRound.clear();
    TurnBegin();
}

void PoolRulesBase::WhiteBallHitBall(PoolBall*) { m_WhiteHitBall = true; }

void PoolRulesBase::BallHitRail(PoolBall* ball) {
    if (ball) m_HittedRailBallsThisRound.insert(ball->GetBallID());
}

}  // namespace game
