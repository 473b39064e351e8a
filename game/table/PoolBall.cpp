/*
 * Keeps a ball's state, physics and visuals in step during play. Awake gathers the components and
 * attaches the drag; after that Update derives rolling or resting from the body's motion and
 * LateUpdate caps the height. Contacts become sounds and reports to the rules, and each new turn
 * records a spot to which BackToPrevRoundState can return the ball. TakeOffTable and Hide take a
 * ball out of play; ResetState undoes the first and Display the second.
 */
#include "game/table/PoolBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "game/audio/AudioManager.h"
#include "game/rules/PoolRulesBase.h"
#include "game/rules/TableReport.h"
#include "game/storage/GameStatistics.h"
#include "game/table/BallShadowRenderer.h"
#include "game/table/Follower.h"
#include "game/core/GameConfig.h"
#include "game/table/GameManager.h"
#include "game/table/PhysicalSupportTools.h"
#include "game/table/Pools.h"
#include "game/table/PocketParts.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void PoolBall::Awake() {
    m_Body = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* b = m_Body.Get()) b->SetMass(GameConfig::BALL_MASS);
    m_SphereCollider = GetComponent<engine::SphereCollider>();
    m_ShadowRenderer = GetComponent<BallShadowRenderer>();
    if (engine::Transform* t = transform()->Find("RefLight")) m_LightRenderer = t->gameObject()->GetComponent<Follower>();
    if (engine::Transform* t = transform()->Find("Silhouette"))
        m_SilhouetteRenderer = t->gameObject()->GetComponent<Follower>();
    if (engine::SphereCollider* sc = m_SphereCollider.Get()) {
        // Only the x scale is used, so the ball must be scaled evenly: a collider radius of 0.5 at
        // scale 2 gives 1.0.
        m_Radius = sc->radius() * transform()->localScale().x;
        // Kept so that ReversePhysicalMaterial can put it back after RemovePhysicalMaterial has
        // set the collider's material to null.
        m_PhysicMaterial = sc->material();
    }
    m_BallPhysicalDrag =
        PhysicalSupportTools::PhysicalDragTo(gameObject(), GameConfig::VELOCITY_DRAG, GameConfig::ANGULAR_VELOCITY_DRAG);
}

void PoolBall::Start() {
    m_initalRot = transform()->rotation();
    if (engine::Rigidbody* b = m_Body.Get()) b->SetConeFriction(true);
}

void PoolBall::OnEnable() {
    // Paired with the removal in OnDisable. A potted or hidden ball has this component disabled,
    // so it gets no new-turn calls and keeps the last spot recorded while it was in play.
    PoolRulesBase::onNewTurn.Add(this, &PoolBall::OnNewTurn);
    if (BallShadowRenderer* s = m_ShadowRenderer.Get()) s->Open();
}

void PoolBall::OnDisable() { PoolRulesBase::onNewTurn.Remove(this, &PoolBall::OnNewTurn); }

void PoolBall::OnNewTurn(int) {
    // Lets the first rail contact of the new turn be reported again.
    hitWall = false;
    const Vector3 p = transform()->position();
    // The height is replaced by the resting height, so a ball caught off the cloth is not put back
    // in the air.
    m_PrevRoundPosition = Vector3(p.x, m_MaxYAxis, p.z);
    m_PrevRoundRotation = transform()->rotation();
}

bool PoolBall::IsBallDisable() const { return IsDisabled(m_state); }

void PoolBall::Update() {
    PoolRulesBase* rules = GameManager::Rules();
    // After the game is over the state stays frozen, and a potted or hidden ball is not turned
    // back into an idle one.
    if ((rules && rules->State() == GlobalState::GAMEOVER) || IsBallDisable()) return;
    engine::Rigidbody* b = m_Body.Get();
    if (!b) return;
    // Both limits are on squared values, about 0.032 in speed. Both must hold, so a ball spinning
    // on the spot still counts as rolling.
    const bool still = engine::SqrMagnitude(b->velocity()) < 0.001f && engine::SqrMagnitude(b->angularVelocity()) < 0.001f;
    m_state = still ? State::IDLE : State::ROLL;
}

void PoolBall::LateUpdate() {
    if (!yConstrain) return;
    const Vector3 p = transform()->position();
    // Only the top is limited, which leaves the ball free to drop into a pocket. The velocity is
    // not changed.
    if (p.y > m_MaxYAxis) transform()->SetPosition({p.x, m_MaxYAxis, p.z});
}

void PoolBall::PlayHitSound(const engine::Collision&, bool rail) {
    const Vector3 v = m_Body ? m_Body->velocity() : Vector3(0.0f);
    if (rail) AudioManager::BallhitRail(v);
    else AudioManager::BallhitBall(v);
}

void PoolBall::OnCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject) return;
    if (c.gameObject->name().find("Rail") != std::string::npos) {
        PlayHitSound(c, true);
        // The sound plays on each rail contact, but the rules hear of only the first in a turn.
        if (!hitWall) {
            TableReport::Raise(TableReport::Type::BallHitRail, this);
            hitWall = true;
        }
    } else if (c.gameObject->CompareTag("Ball")) {
        PoolBall* other = c.gameObject->GetComponent<PoolBall>();
        // Silent only when both balls are out of play, as when potted balls knock together in the
        // rack.
        if (!(IsBallDisable() && other && other->IsBallDisable())) PlayHitSound(c, false);
    }
}

bool PoolBall::TakeOffTable() {
    engine::Rigidbody* b = m_Body.Get();
    if (!b) return false;
    m_state = State::POTTED;
    b->SetVelocity(Vector3(0.0f));
    b->SetAngularVelocity(Vector3(0.0f));
    CloseRenderer();
    // Only this component is switched off. The collider and body keep working, so the potted ball
    // can still fall and roll.
    SetEnabled(false);
    RemovePhysicalMaterial();
    return true;
}

void PoolBall::Potted(int) {
    // The state is not checked here, so a second call would count the ball twice; PoolRecycler
    // filters out balls already potted.
    if (TakeOffTable()) GameStatistics::MarkPottedBalls(1);
}

void PoolBall::Reset() {
    // A hidden ball stays hidden here. Otherwise the ball keeps its x and z and gets back its
    // resting height and starting rotation.
    if (m_state == State::HIDE) return;
    m_state = State::IDLE;
    if (engine::Rigidbody* b = m_Body.Get()) b->SetIsKinematic(false);
    const Vector3 p = transform()->position();
    ResetState({p.x, m_MaxYAxis, p.z}, m_initalRot);
}

void PoolBall::ResetState(const Vector3& position, const Quaternion& rotation) {
    m_state = State::IDLE;
    engine::Rigidbody* b = m_Body.Get();
    if (b) b->SetIsKinematic(false);
    transform()->SetPositionAndRotation(position, rotation);
    if (b) {
        b->SetConstraints(engine::RigidbodyConstraints::None);
        b->SetVelocity(Vector3(0.0f));
        b->SetAngularVelocity(Vector3(0.0f));
        b->SetUseGravity(true);
    }
    if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(true);
    if (auto* sc = m_SphereCollider.Get()) sc->SetEnabled(true);
    OpenRenderer();
    ReversePhysicalMaterial();
    // The speed cap and RackBallCollision belong to the rack. Left on, they would hold back shots
    // and put the ball to sleep after it touches another ball.
    PhysicalSupportTools::Remove(gameObject(), PhysicalSupportType::MaxSpeedLimit);
    if (auto* rack = GetComponent<RackBallCollision>()) engine::Destroy(rack);
    SetEnabled(true);
}

void PoolBall::BackToPrevRoundState() {
    ResetState(m_PrevRoundPosition, m_PrevRoundRotation);
    // Pools gets a copy, so the recorded position cannot be altered through this call.
    Vector3 p = m_PrevRoundPosition;
    if (Pools* pools = Pools::Instance()) pools->PutBallToThePoint(this, p);
}

void PoolBall::PointAtTarget(const Vector3& target) {
    engine::Rigidbody* b = m_Body.Get();
    if (!b) return;
    const float speed = engine::Magnitude(b->velocity());
    // Speed is kept and only the direction changes, including its vertical part; a ball at rest
    // stays at rest.
    b->SetVelocity(engine::Normalized(target - transform()->position()) * speed);
}

void PoolBall::Hide() {
    if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
    if (auto* sc = m_SphereCollider.Get()) sc->SetEnabled(false);
    // With the collider off and the body kinematic, the hidden ball neither falls nor gets hit.
    if (engine::Rigidbody* b = m_Body.Get()) b->SetIsKinematic(true);
    SetEnabled(false);
    for (const char* child : {"Shadow", "RefLight", "Focus"})
        if (engine::Transform* t = transform()->Find(child)) t->gameObject()->SetActive(false);
    if (BallShadowRenderer* s = m_ShadowRenderer.Get()) s->SetEnabled(false);
    // This state makes Reset return early and keeps Update from overwriting it.
    m_state = State::HIDE;
}

void PoolBall::Display() {
    if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(true);
    if (auto* sc = m_SphereCollider.Get()) sc->SetEnabled(true);
    if (engine::Rigidbody* b = m_Body.Get()) b->SetIsKinematic(false);
    SetEnabled(true);
    for (const char* child : {"Shadow", "RefLight", "Focus"})
        if (engine::Transform* t = transform()->Find(child)) t->gameObject()->SetActive(true);
    if (BallShadowRenderer* s = m_ShadowRenderer.Get()) s->SetEnabled(true);
    // A provisional state: the next Update measures the body, whose position and velocity are not
    // touched here.
    m_state = State::IDLE;
}

void PoolBall::OpenDrag() {
    if (PhysicalSupportTools* d = m_BallPhysicalDrag.Get()) d->SetEnabled(true);
}

void PoolBall::RemovePhysicalMaterial() {
    if (auto* sc = m_SphereCollider.Get()) sc->SetMaterial(nullptr);
}

void PoolBall::ReversePhysicalMaterial() {
    if (auto* sc = m_SphereCollider.Get()) sc->SetMaterial(m_PhysicMaterial);
}

void PoolBall::CloseRenderer() {
    // Closes the light and shadow only. The ball's own renderer is switched in Hide, and the
    // silhouette is left alone.
    if (Follower* f = m_LightRenderer.Get()) f->Close();
    if (BallShadowRenderer* s = m_ShadowRenderer.Get()) s->Close();
}

void PoolBall::OpenRenderer() {
    if (Follower* f = m_LightRenderer.Get()) f->Open();
    if (BallShadowRenderer* s = m_ShadowRenderer.Get()) s->Open();
}

Vector3 PoolBall::position() const { return transform()->position(); }

}  // namespace game
