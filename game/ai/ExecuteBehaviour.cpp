/*
 * Carries out the steps of the computer's act: carrying the cue ball, turning the cue, pulling it
 * back and releasing it. Carries and turns both keep their tween in the one slot s_Motion, which
 * ComputerMotionDone reads so that later steps can wait for it. Aim, placement and power come from
 * the shared DecidedMessage.
 */
#include "game/ai/ExecuteBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "game/ai/AIControls.h"
#include "game/ai/AIPlayer.h"
#include "game/control/PoolCue.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/GameManager.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::Vector3;

namespace {

// The motion running now, in the current world.
engine::WorldLocal<engine::TweenPtr> s_Motion;

// Moves the cue ball over the cloth without shoving the balls it passes; it lands at rest.
void MoveCueBall(const Vector3& to, float duration) {
    Pools* pools = Pools::Instance();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    if (!cue) return;
    engine::Transform* t = cue->transform();
    engine::Tweens::Kill(t);
    // Keeps the ball's present height, so only x and z are carried.
    const Vector3 target(to.x, cue->position().y, to.z);
    engine::SphereCollider* col = cue->sphereCollider();
    if (col) col->SetEnabled(false);
    // The callback fires when the tween ends, by which time the ball may be gone; a handle can
    // tell, a raw pointer could not.
    const auto handle = engine::Handle<WhiteBall>(cue);
    s_Motion = engine::Tweens::Move(t, target, duration)->OnComplete([handle] {
        WhiteBall* c = handle.Get();
        if (!c) return;
        if (engine::SphereCollider* sc = c->sphereCollider()) sc->SetEnabled(true);
        if (engine::Rigidbody* b = c->body()) {
            b->SetVelocity(Vector3(0.0f));
            b->SetAngularVelocity(Vector3(0.0f));
        }
    });
}

}  // namespace

bool ComputerMotionDone() {
    // With no motion started yet the slot is empty, which counts as done.
    const engine::TweenPtr& m = s_Motion.Get();
    return !m || !m->IsActive() || m->IsComplete();
}

void FinishComputerMotion() {
    // The local copy keeps the tween alive once the slot is cleared.
    engine::TweenPtr m = s_Motion.Get();
    s_Motion = nullptr;
    if (m && m->IsActive()) m->Complete();
}

bool ExecuteThink::Preparing() {
    // The executor polls only the front step, so the pause starts counting when the steps before
    // it are gone.
    m_ThinkTime -= engine::Time::deltaTime();
    return m_ThinkTime <= 0;
}

void ExecuteDragThink::Do() {
    const Vector3 wobble(engine::Random::Range(0.0f, 0.5f), 0, engine::Random::Range(0.0f, 0.5f));
    MoveCueBall(msg->cueballPosition + wobble, 2.0f);
}

// The decision was made for the cue ball on its spot: the last carry ends there.
void ExecuteDrag::Do() { MoveCueBall(msg->cueballPosition, 1.0f); }

void ExecuteDrop::Do() {
    if (PoolRulesBase* rules = GameManager::Rules(); rules && rules->State() == GlobalState::DRAG_WHITEBALL)
        rules->SetState(GlobalState::IDLE);
}

void TurnCueTowards(const Vector3& point) {
    Pools* pools = Pools::Instance();
    PoolCue* stick = pools ? pools->Cue() : nullptr;
    if (!stick) return;
    // The angle is added to the present yaw, so it acts as a relative turn: a yaw of 30 and an
    // angle of 15 end at 45.
    const float angle = AIControls::GetRotationAngleAtWorld(point);
    const float yaw = engine::EulerFromQuat(stick->transform()->rotation()).y;
    engine::Tweens::Kill(stick->transform());
    s_Motion = engine::Tweens::Rotate(stick->transform(), Vector3(0, angle + yaw, 0), 1.0f);
}

void ExecuteAimThink::Do() {
    aimPoint = msg->hitPoint;
    // Each swing draws a new direction; without a target ball it aims at the exact hit point.
    if (msg->targetBall) aimPoint += engine::Random::onUnitSphere() * msg->targetBall->GetRadius();
    TurnCueTowards(aimPoint);
}

void ExecuteAim::Do() {
    if (PoolRulesBase* rules = GameManager::Rules()) rules->SetState(GlobalState::IDLE);
    TurnCueTowards(msg->hitPoint);
}

bool ExecuteFire::Preparing() {
    // Tested only before the pull starts; once time has been added, the pull runs through.
    if (_Time == 0 && !ComputerMotionDone()) return false;  // the cue settles before it is drawn back
    // The strength grows evenly with time: 0.1 s into a 0.2 s pull at power 0.8 it is 0.4.
    m_Strength = engine::Mathf::Lerp(0.0f, msg->powerScale, _Time / m_Time);
    AIControls::AdjustingChange(m_Strength);
    _Time += engine::Time::deltaTime();
    return _Time > m_Time;
}

// The cue as the swings left it, struck at the strength of the last pull.
void ExecuteFire::Do() {
    PoolCue* stick = Pools::CurrentCue();
    if (!stick) return;
    ShotParams shot = stick->CurrentShot();
    shot.strength = m_Strength;
    AIControls::Release(shot);
}

}  // namespace game
