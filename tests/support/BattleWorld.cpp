/*
 * Ties a temporary data folder, a battle driver and a frame stepper over the driver's world into
 * one test fixture.
 */
#include "tests/support/BattleWorld.h"

#include "game/rules/PoolRulesBase.h"

namespace testsupport {

BattleWorld::BattleWorld()
    : m_data(std::make_unique<TempDataDir>()),
      m_driver(std::make_unique<game::BattleDriver>()),
      m_hw(std::make_unique<HeadlessWorld>(m_driver->world(), m_driver->dt())) {}

BattleWorld::~BattleWorld() {
    // The stepper points into the driver's world, so it goes first; the folder outlives both.
    m_hw.reset();
    m_driver.reset();
    m_data.reset();
}

bool BattleWorld::RunUntilNextTurn(float maxSeconds) {
    const int startTurn = rules()->turn();
    return m_driver->RunUntil([&] { return rules()->turn() > startTurn; }, static_cast<int>(maxSeconds / m_driver->dt()));
}

}  // namespace testsupport
