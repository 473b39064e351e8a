/*
 * Turns a rolling ball's contact with an ordinary ball into an effect, a BallBroken report and a
 * sound; other contacts go to PoolBall's handler.
 */
#include "game/table/SingularityBall.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/rules/TableReport.h"
#include "game/table/BallEffectPool.h"

namespace game {

void SingularityBall::Start() {
    PoolBall::Start();
    AudioManager::Load("Break");
    BallEffectPool::EnsurePool(m_PoolKey, 5, kEffectTemplate);
}

void SingularityBall::OnCollisionEnter(const engine::Collision& c) {
    PoolBall* other = c.gameObject && c.gameObject->CompareTag("Ball") ? c.gameObject->GetComponent<PoolBall>() : nullptr;
    // This ball must be rolling and the other still in play, so a resting ball that gets hit
    // breaks nothing.
    const bool breaks = other && other->ballType != BallType::WHITE && other->ballType != BallType::ABSORB &&
                        other->ballType != BallType::JIANGYOU && m_state == State::ROLL && !other->IsBallDisable();
    if (!breaks) {
        PoolBall::OnCollisionEnter(c);
        return;
    }
    BallEffectPool::Play(m_PoolKey, transform()->position());
    TableReport::Raise(TableReport::Type::BallBroken, other);
    AudioManager::Break();
}

}  // namespace game
