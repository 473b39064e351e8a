/*
 * Derives the shrunken placement boxes and picks one by asking the current rules whether this is
 * the first round.
 */
#include "game/table/Constraint.h"

#include "game/rules/PoolRulesBase.h"
#include "game/table/GameManager.h"

namespace game {

using engine::Vector3;

// Works from the authored boxes, so a second call replaces the first margin instead of adding to
// it. With a = 0.25 the x range -12.63 to -2.56 becomes -12.38 to -2.81; y is untouched.
void Constraint::SetAdjustment(float a) {
    m_Adjustment = a;
    m_RealMin = Vector3(m_Min.x + a, m_Min.y, m_Min.z + a);
    m_RealMax = Vector3(m_Max.x - a, m_Max.y, m_Max.z - a);
    m_FirstRoundRealMin = Vector3(m_FirstRoundMin.x + a, m_FirstRoundMin.y, m_FirstRoundMin.z + a);
    m_FirstRoundRealMax = Vector3(m_FirstRoundMax.x - a, m_FirstRoundMax.y, m_FirstRoundMax.z - a);
}

static bool InFirstRound() {
    PoolRulesBase* rules = GameManager::Rules();
    // Without rules the normal box applies.
    return rules && rules->firstRound();
}

Vector3 Constraint::min() const { return InFirstRound() ? m_FirstRoundRealMin : m_RealMin; }
Vector3 Constraint::max() const { return InFirstRound() ? m_FirstRoundRealMax : m_RealMax; }

}  // namespace game
