/*
 * Holds potted balls in a first-in, first-out queue and sends them down the rack at intervals. Add
 * freezes and hides a ball at the entry and queues its body; Update counts the time down, takes
 * bodies from the front and hands them to Release, which gives the ball its physics and picture
 * back and pushes it towards the force point. Add and Release mirror each other: whatever one
 * switches off, the other has to switch on.
 */
#include "game/table/BallStorageRack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/table/Follower.h"
#include "game/table/PhysicalSupportTools.h"
#include "game/table/PocketParts.h"
#include "game/table/PoolBall.h"

namespace game {

using engine::Vector3;

namespace {
Follower* LightFollower(PoolBall* ball) {
    engine::Transform* t = ball->transform()->Find("RefLight");
    return t ? t->gameObject()->GetComponent<Follower>() : nullptr;
}
}  // namespace

// A null ball, or one without a body, is ignored. The motion is cleared and the body made
// kinematic before the move, so the ball waits at the entry without falling, and with its collider
// off nothing can bump it.
void BallStorageRack::Add(PoolBall* ball) {
    engine::Rigidbody* body = ball ? ball->body() : nullptr;
    if (!body) return;
    if (Follower* f = LightFollower(ball)) f->Close();
    const Vector3 at = m_InitTrans ? m_InitTrans->position() : transform()->position();
    body->SetVelocity(Vector3(0.0f));
    body->SetAngularVelocity(Vector3(0.0f));
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    ball->transform()->SetPosition(at);
    if (auto* c = ball->GetComponent<engine::Collider>()) c->SetEnabled(false);
    if (auto* r = ball->GetComponent<engine::Renderer>()) r->SetEnabled(false);
    m_BallQueue.emplace_back(body);
}

void BallStorageRack::Remove(PoolBall* ball) {
    // The queue entry stays behind; Update takes it out when it reaches the front.
    if (ball) ball->Reset();
}

void BallStorageRack::Update() {
    // The clock stands still while the queue is empty. With an interval of 1, a ball added long
    // after the last release still waits a full second.
    if (m_BallQueue.empty()) return;
    m_Time -= engine::Time::deltaTime();
    while (m_Time < 0 && !m_BallQueue.empty()) {
        engine::Rigidbody* body = m_BallQueue.front().Get();
        m_BallQueue.pop_front();
        // The handle is empty once the body is destroyed; such an entry is dropped without using
        // up an interval.
        PoolBall* ball = body ? body->gameObject()->GetComponent<PoolBall>() : nullptr;
        if (!ball) continue;
        // The rules already put the ball back on the table (the cue ball, or a mission's pots undone
        // by a foul): skip it and let the next ball follow at once.
        if (ball->BallState() != PoolBall::State::POTTED) {
            break;
        }
        Release(ball);
        m_Time = m_TimeInterval;
    }
}

void BallStorageRack::Release(PoolBall* ball) {
    engine::Rigidbody* body = ball->body();
    if (Follower* f = LightFollower(ball)) f->Open();
    if (auto* c = ball->GetComponent<engine::Collider>()) c->SetEnabled(true);
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    const Vector3 from = m_InitTrans ? m_InitTrans->position() : transform()->position();
    // Without a force point there is no direction to push in, as both ends are then the same spot.
    const Vector3 to = m_ForcePointTrans ? m_ForcePointTrans->position() : from;
    body->SetVelocity(engine::Normalized(to - from) * m_BallInitForceStrength);
    if (auto* r = ball->GetComponent<engine::Renderer>()) r->SetEnabled(true);
    ball->gameObject()->AddComponent<RackBallCollision>();
    PhysicalSupportTools::MaxSpeedLimitTo(ball->gameObject(), m_BallMaxSpeed);
}

}  // namespace game
