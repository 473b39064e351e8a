/*
 * Runs down the time that OnEnable refills, so switching the object on again starts a full wait.
 */
#include "game/table/BallEffectMonitor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void BallEffectMonitor::Update() {
    m_Left -= engine::Time::deltaTime();
    if (m_Left < 0) gameObject()->SetActive(false);
}

}  // namespace game
