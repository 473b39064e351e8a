#include "tests/support/BattleWorld.h"

#include "engine/core/GameObject.h"
#include "game/core/GameTypes.h"
#include "game/rules/PoolRulesBase.h"
#include "game/scenes/GameScenes.h"
#include "game/table/GameManager.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/core/TableGeometry.h"

namespace testsupport {

BattleWorld::BattleWorld() : m_data(std::make_unique<TempDataDir>()), m_hw(std::make_unique<HeadlessWorld>()) {
    game::SetSceneVisuals(false);
    game::RegisterScenes();
    game::GameManager::GType = game::GameType::Free;
    m_hw->LoadScene(game::kBattleScene);
    m_hw->Step();
}

BattleWorld::~BattleWorld() {
    m_hw.reset();
    m_data.reset();
}

game::Pools* BattleWorld::pools() const { return game::Pools::Instance(); }
game::PoolRulesBase* BattleWorld::rules() const { return game::GameManager::Rules(); }

void BattleWorld::ClearTable() {
    for (game::PoolBall* b : pools()->BallsArray())
        if (b && b->GetBallID() != 0) b->Hide();
}

void BattleWorld::Place(int id, float x, float z) {
    game::PoolBall* b = pools()->Ball(id);
    if (b->BallState() == game::PoolBall::State::HIDE) b->Display();
    b->ResetState({x, game::TableGeometry::BallRadius, z}, b->transform()->rotation());
}

void BattleWorld::ReadyToAim(int turn) {
    rules()->SetTurn(turn);
    rules()->SetState(game::GlobalState::IDLE);
    m_hw->Step();
}

bool BattleWorld::RunUntilNextTurn(float maxSeconds) {
    const int startTurn = rules()->turn();
    return m_hw->RunUntil([&] { return rules()->turn() > startTurn; }, static_cast<int>(maxSeconds * 60));
}

}  // namespace testsupport
