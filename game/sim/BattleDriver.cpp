/*
 * Builds a battle in its own world and steps it by a fixed frame time. Accessors and set-up calls
 * make that world current for as long as they need it. The run calls step frames until a condition
 * on the rules holds or a frame limit is reached.
 */
#include "game/sim/BattleDriver.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/control/PoolCue.h"
#include "game/core/SceneIndex.h"
#include "game/core/TableGeometry.h"
#include "game/rules/PoolRulesBase.h"
#include "game/scenes/GameScenes.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

BattleDriver::BattleDriver() : BattleDriver(Options{}) {}

// The order matters: the seed comes before anything that may draw random numbers, and the type,
// mode and beforeBuild hook before the load, since the scene is built from them.
BattleDriver::BattleDriver(Options o) : m_dt(o.dt), m_world(std::make_unique<engine::World>()) {
    engine::WorldScope scope(*m_world);
    if (o.seed) engine::Random::InitState(*o.seed);
    RegisterScenes();
    SetWorldSceneVisuals(false);
    GameManager::SetBattleType(o.type);
    if (o.mode) GameManager::OverrideMode(o.type, *o.mode);
    if (o.beforeBuild) o.beforeBuild();
    m_world->LoadSceneNow(kBattleScene);
    m_world->Frame(m_dt);
}

BattleDriver::~BattleDriver() = default;

Pools* BattleDriver::pools() const {
    engine::WorldScope scope(*m_world);
    return Pools::Instance();
}

PoolRulesBase* BattleDriver::rules() const {
    engine::WorldScope scope(*m_world);
    return GameManager::Rules();
}

WhiteBall* BattleDriver::cueBall() const {
    Pools* p = pools();
    return p ? p->CueBall() : nullptr;
}

PoolCue* BattleDriver::cue() const {
    Pools* p = pools();
    return p ? p->Cue() : nullptr;
}

// Worth asking before HideObjectBalls, Place or ReadyToAim, which use the table or the rules
// without a null check.
bool BattleDriver::Built() const { return pools() && rules() && cueBall() && cue(); }

void BattleDriver::HideObjectBalls() {
    engine::WorldScope scope(*m_world);
    for (PoolBall* b : pools()->BallsArray())
        if (b && b->GetBallID() != 0) b->Hide();
}

// An id without a ball is ignored. A hidden ball is displayed before its state is reset, and its
// centre goes one radius above the bed at height 0.
void BattleDriver::Place(int id, float x, float z) {
    engine::WorldScope scope(*m_world);
    PoolBall* b = pools()->Ball(id);
    if (!b) return;
    if (b->BallState() == PoolBall::State::HIDE) b->Display();
    b->ResetState({x, TableGeometry::BallRadius, z}, b->transform()->rotation());
}

void BattleDriver::ReadyToAim(int turn) {
    engine::WorldScope scope(*m_world);
    rules()->SetTurn(turn);
    rules()->SetState(GlobalState::IDLE);
    Step();
}

void BattleDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_world->Frame(m_dt);
}

// The condition is asked once more after the last frame, so one met by that frame still counts;
// with maxFrames 0 it is asked once and nothing moves.
bool BattleDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
    auto holds = [&] {
        engine::WorldScope scope(*m_world);
        return done();
    };
    for (int i = 0; i < maxFrames; ++i) {
        if (holds()) return true;
        m_world->Frame(m_dt);
    }
    return holds();
}

// Returns true without stepping if the rules are not in ROLLING when called. The limit is turned
// into frames: 60 s at 1/60 s is about 3600.
bool BattleDriver::RunUntilRest(float maxSeconds) {
    PoolRulesBase* r = rules();
    if (!r) return false;
    return RunUntil([r] { return r->State() != GlobalState::ROLLING; }, static_cast<int>(maxSeconds / m_dt));
}

// The turn is noted at the call, so call it before the shot is judged: started in turn 2, it ends
// when turn 3 begins.
bool BattleDriver::RunUntilJudged(float maxSeconds) {
    PoolRulesBase* r = rules();
    if (!r) return false;
    const int startTurn = r->turn();
    return RunUntil([r, startTurn] { return r->turn() > startTurn || r->State() == GlobalState::GAMEOVER; },
                    static_cast<int>(maxSeconds / m_dt));
}

float BattleDriver::time() const {
    engine::WorldScope scope(*m_world);
    return engine::Time::time();
}

// The records are copies and do not follow later frames; without a table the list is empty.
std::vector<BattleDriver::BallRecord> BattleDriver::Balls() const {
    std::vector<BallRecord> out;
    if (Pools* p = pools())
        for (PoolBall* b : p->BallsArray())
            if (b) out.push_back({b->GetBallID(), b->position(), b->BallState()});
    return out;
}

}  // namespace game
