/*
 * A ball that swallows others it touches. A collision either swallows the other ball, with an
 * effect, or falls through to the normal PoolBall handling. Swallowed balls are not destroyed:
 * they are held by handle in m_AbsorbList, also given to TemporarySlot, and switched off
 * physically.
 */
#include "game/table/AbsorbBall.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/table/PocketParts.h"
#include "game/table/Pools.h"
#include "game/table/BallEffectPool.h"

namespace game {

void AbsorbBall::Start() {
    PoolBall::Start();
    BallEffectPool::EnsurePool(m_PoolKey, 5, kEffectTemplate);
}

void AbsorbBall::OnCollisionEnter(const engine::Collision& c) {
    PoolBall* other = c.gameObject && c.gameObject->CompareTag("Ball") ? c.gameObject->GetComponent<PoolBall>() : nullptr;
    // A swallowed absorb ball swallows nothing more.
    const bool eats = other && other->ballType != BallType::WHITE && other->ballType != BallType::JIANGYOU &&
                      m_state == State::ROLL && !IsSwallowed(this) && !IsSwallowed(other) && !other->IsBallDisable();
    // White and JIANGYOU balls, disabled balls and those already swallowed take the ordinary
    // collision path, as does each contact while this ball is not in the ROLL state.
    if (!eats) {
        PoolBall::OnCollisionEnter(c);
        return;
    }
    BallEffectPool::Play(m_PoolKey, transform()->position());
    Swallow(other);
}

void AbsorbBall::Swallow(PoolBall* ball) {
    if (!ball) return;
    m_AbsorbList.emplace_back(ball);
    TemporarySlot::Add(ball);
    // Parked still and out of every contact until it comes back as a pot (or a foul puts it back).
    if (engine::Rigidbody* b = ball->body()) {
        b->SetVelocity(engine::Vector3(0.0f));
        b->SetAngularVelocity(engine::Vector3(0.0f));
        // Velocities are zeroed before the body turns kinematic, so no old motion is left on it.
        b->SetIsKinematic(true);
    }
    if (engine::SphereCollider* sc = ball->sphereCollider()) sc->SetEnabled(false);
}

std::vector<PoolBall*> AbsorbBall::AbsorbList() const {
    std::vector<PoolBall*> out;
    for (const auto& h : m_AbsorbList)
        if (PoolBall* b = h.Get()) out.push_back(b);
    return out;
}

bool AbsorbBall::IsSwallowed(const PoolBall* ball) {
    Pools* pools = Pools::Instance();
    // Refusing null here also keeps an emptied handle from comparing equal to it below.
    if (!pools || !ball) return false;
    // Searches the lists of all absorb balls among the custom balls, so a ball held by one cannot
    // be taken by another.
    for (PoolBall* b : pools->CustomBallsArray())
        if (auto* absorb = dynamic_cast<AbsorbBall*>(b)) {
            const auto& list = absorb->m_AbsorbList;
            if (std::any_of(list.begin(), list.end(), [ball](const auto& h) { return h.Get() == ball; })) return true;
        }
    return false;
}

}  // namespace game
