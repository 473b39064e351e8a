/*
 * Handles the contacts of a ball on its way from the pocket's edge to the storage rack.
 * PocketMouth and CornerCollision steer it towards the hole by rewriting its velocity.
 * PoolRecycler then turns entry into its box into a pot: it reports the ball, passes it to the
 * rack and clears its id from the list shared with PocketTrigger. RackBallCollision and
 * StorageBottom bring balls to rest there, while TemporarySlot separately parks a ball at its own
 * position.
 */
#include "game/table/PocketParts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/rules/PoolRulesBase.h"
#include "game/rules/TableReport.h"
#include "game/table/BallStorageRack.h"
#include "game/table/GameManager.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"

namespace game {

using engine::Vector3;

void PocketMouth::OnTriggerEnter(engine::Collider* other) {
    engine::Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    if (!body || body->isKinematic()) return;
    const float s2 = engine::SqrMagnitude(body->velocity());
    if (s2 > m_SpeedThreshold) return;
    // The factor is 1/16, so squared speeds from 0 to the default threshold of 16 span the whole
    // blend. A ball at speed 2 has s2 = 4, a blend of 0.25, and leaves at 0.6 + 0.25 * 1.4 = 0.95.
    // A changed threshold does not change this factor.
    const float speed = engine::Mathf::Lerp(m_SpeedLow, m_SpeedHigh, s2 * 0.0625f);
    // The old direction is dropped entirely, so the trigger's forward axis must point away from
    // the hole.
    body->SetVelocity(-engine::Normalized(transform()->forward()) * speed);
}

void CornerCollision::OnCollisionEnter(const engine::Collision& c) {
    engine::Rigidbody* body = c.rigidbody;
    PocketTrigger* pocket = m_TargetPocket.Get();
    if (!body || body->isKinematic() || !pocket || !c.gameObject || !c.gameObject->CompareTag("Ball")) return;
    const Vector3 v = body->velocity();
    const float speed = engine::Magnitude(v);
    const Vector3 p = engine::Normalized(pocket->transform()->position() - body->position());
    // The pull has a fixed size, so slow balls bend more: at right angles to the hole, strength
    // 0.3 turns a ball at speed 3 by about 6 degrees and one at speed 0.3 by 45.
    body->SetVelocity(engine::Normalized(v + p * m_Strength) * speed);
}

void PoolRecycler::SetTrigger(PocketTrigger* pocket) { m_RefTrigger = pocket; }

void PoolRecycler::Start() { m_boxCollider = GetComponent<engine::BoxCollider>(); }

Vector3 PoolRecycler::getPosition() const {
    const engine::BoxCollider* box = m_boxCollider.Get();
    return box ? box->bounds().center : transform()->position();
}

void PoolRecycler::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Ball")) return;
    PoolBall* ball = other->gameObject()->GetComponent<PoolBall>();
    PocketTrigger* pocket = m_RefTrigger.Get();
    // A ball already marked potted is ignored, so entering the box again does not report a second
    // pot.
    if (!ball || ball->BallState() == PoolBall::State::POTTED) return;
    const int index = pocket ? pocket->PocketIndex() : 0;
    // The rules take the ball off the table when they record the pot; without rules it goes anyway.
    TableReport::Raise(TableReport::Type::PotBall, ball, index);
    if (!GameManager::Rules()) ball->Potted(index);
    if (ball->ballType == BallType::JIANGYOU) {
        engine::Destroy(ball->gameObject());
        return;
    }
    if (Pools* pools = Pools::Instance())
        if (BallStorageRack* rack = pools->StorageRack()) rack->Add(ball);
    // The list holds collider ids, as PocketTrigger stores them. Once the id is gone, the ball can
    // sound in a pocket again.
    auto& list = *PocketTrigger::pocketTriggerBallList;
    list.erase(std::remove(list.begin(), list.end(), other->GetInstanceID()), list.end());
}

void RackBallCollision::OnCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject) return;
    if (c.gameObject->name().find("Destination") != std::string::npos || c.gameObject->CompareTag("Ball"))
        StartRoutine(StopNextStep());
}

engine::Routine RackBallCollision::StopNextStep() {
    co_await engine::NextPhysicsStep{};
    // Settled means asleep: a ball left awake in the rack keeps the physics busy, and counts as
    // a moving ball for the table's choice of step.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->Sleep();
}

void StorageBottom::OnCollisionEnter(const engine::Collision& c) {
    if (!c.rigidbody || !c.gameObject || !c.gameObject->CompareTag("Ball")) return;
    c.rigidbody->SetVelocity(Vector3(0.0f));
    c.rigidbody->SetAngularVelocity(Vector3(0.0f));
}

void TemporarySlot::Add(PoolBall* ball) {
    TemporarySlot* slot = Instance();
    if (!slot || !ball) return;
    // Velocity and ball state are left as they are; without a slot in the world the ball does not
    // move at all.
    if (engine::Rigidbody* b = ball->body()) b->SetPosition(slot->transform()->position());
    else ball->transform()->SetPosition(slot->transform()->position());
    ball->CloseRenderer();
}

}  // namespace game
