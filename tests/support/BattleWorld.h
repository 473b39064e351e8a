#pragma once
#include <memory>

#include "game/sim/BattleDriver.h"
#include "tests/support/HeadlessWorld.h"

namespace game {
class Pools;
class PoolRulesBase;
class PoolBall;
}  // namespace game

namespace testsupport {

// The real battle scene, headless (no meshes or textures), with the bare turn cycle as its rules,
// stepped one frame so that everything has started: balls racked, turn 1 begun. A battle driver
// in a fresh data folder; hw() steps the same world.
class BattleWorld {
public:
    BattleWorld();
    ~BattleWorld();
    HeadlessWorld& hw() { return *m_hw; }
    game::BattleDriver& driver() { return *m_driver; }
    game::Pools* pools() const { return m_driver->pools(); }
    game::PoolRulesBase* rules() const { return m_driver->rules(); }
    // Hides every standard ball except the cue ball.
    void ClearTable() { m_driver->HideObjectBalls(); }
    // Puts a ball at (x, z) in world units, at rest.
    void Place(int id, float x, float z) { m_driver->Place(id, x, z); }
    // A turn past the break (so no break rules), aiming, with the table settled.
    void ReadyToAim(int turn = 2) { m_driver->ReadyToAim(turn); }
    // Runs until the shot is judged and the next turn has begun, or the time runs out.
    bool RunUntilNextTurn(float maxSeconds = 30.0f);

private:
    std::unique_ptr<TempDataDir> m_data;
    std::unique_ptr<game::BattleDriver> m_driver;
    std::unique_ptr<HeadlessWorld> m_hw;
};

}  // namespace testsupport
