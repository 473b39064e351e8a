#pragma once
#include <map>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/core/GameTypes.h"

namespace game {

class IPlayer;
class PoolBall;
struct TableReport;

// The turn cycle every mode shares: wait for the shot, wait until every ball rests, let the mode
// judge after a short pause, begin the next turn. Collects what happened during the shot from the
// table's reports and raises the game's four turn events.
class PoolRulesBase : public engine::Component {
public:
    ~PoolRulesBase() override;

    // The turn events of the current world's battle.
    static inline engine::WorldLocal<engine::Delegate1Args<int>> onNewTurn;
    static inline engine::WorldLocal<engine::Delegate0Args> onFireBall;
    static inline engine::WorldLocal<engine::Delegate1Args<IPlayer*>> onGameOver;
    static inline engine::WorldLocal<engine::Delegate0Args> onCueballPotted;

    GlobalState State() const { return m_State; }
    void SetState(GlobalState s);
    GlobalState PrevState() const { return m_PrevState; }
    int turn() const { return m_Turn; }
    bool firstRound() const { return m_Turn == 1; }
    bool HandleWhiteBall() const { return m_HandleWhiteball; }
    void SetHandleWhiteBall(bool v) { m_HandleWhiteball = v; }
    const std::map<int, engine::Handle<PoolBall>>& PottedBallList() const { return m_PottedBallList; }
    const std::vector<engine::Handle<PoolBall>>& PottedBallListThisRound() const { return m_PottedBallListThisRound; }
    const std::set<int>& HittedRailBallsThisRound() const { return m_HittedRailBallsThisRound; }
    bool whiteBallPotted() const { return m_WhiteBallPotted; }
    bool whiteHitBall() const { return m_WhiteHitBall; }
    // Tools and tests set up a position mid-game ("turn 2" means not the break).
    void SetTurn(int turn) { m_Turn = turn; }

    // The table's reports reach the rules from creation to destruction.
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    virtual void PotBall(PoolBall* ball, int pocket);
    virtual void OnBallFired();
    virtual void TurnBegin();
    virtual engine::Routine CheckResultAndChangeTurn(float waitTime);
    virtual void WhiteBallHitBall(PoolBall* ball);
    virtual void BallHitRail(PoolBall* ball);
    virtual void Continue() {}
    // The special balls' reports (broken, exploded, the blast's game over); the modes without
    // special balls ignore them.
    virtual void SpecialBallReport(const TableReport& report) {}
    virtual void CueBallHitRail() = 0;
    virtual void SetPlayers(const std::vector<IPlayer*>& players) = 0;
    virtual void CustomUpdate() = 0;
    virtual void CallPocket() = 0;
    virtual bool HandleFouls() = 0;
    virtual bool CheckGameOver() = 0;

    // True while any standard or custom ball rolls.
    static bool AnyBallRolling();

private:
    void OnTableReport(const TableReport& report);

protected:
    GlobalState m_State = GlobalState::NONE;
    GlobalState m_PrevState = GlobalState::NONE;
    int m_Turn = 0;
    bool m_WhiteBallPotted = false;
    bool m_WhiteHitBall = false;
    float m_Time = 0;
    bool m_TimeOut = false;
    std::map<int, engine::Handle<PoolBall>> m_PottedBallList;
    std::vector<engine::Handle<PoolBall>> m_PottedBallListThisRound;
    std::set<int> m_HittedRailBallsThisRound;
    bool m_HandleWhiteball = true;
};

}  // namespace game
