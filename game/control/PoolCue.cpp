/*
 * Keeps the cue on the cue ball, casts a sphere along the aim to find what the shot would meet,
 * and turns a ShotParams into an impulse on the cue ball. A released shot waits for kStrikeDelay
 * and then reaches Strike, which aims, places the tip, tilts the fire point, refreshes the target
 * and fires, in that order. Aim lives in the cue's own transform, elevation in the fire point and
 * spin in the siding point below it, so each later step builds on the pose the earlier ones left.
 */
#include "game/control/PoolCue.h"

#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "game/core/Headless.h"
#include "game/control/ICueGuidelines.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesBase.h"
#include "game/storage/GameStatistics.h"
#include "game/table/GameManager.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::Vector3;

void PoolCue::Awake() {
    m_CueTrans = transform();
    m_SidingPointOffset = m_SidingPointRange.x;
    // A second cue is reported but still takes over the registration: the last one to wake is the
    // current cue.
    if (PoolCue* other = Pools::CurrentCue(); other && other != this)
        engine::LoggerHelper::Error("the number of the cue is not explicit in the scene, please debug the code", false);
    Pools::SetCue(this);
}

void PoolCue::OnDestroy() {
    // Only the registered cue clears the slot, so destroying an older cue does not drop the one
    // that replaced it.
    if (Pools::CurrentCue() == this) Pools::SetCue(nullptr);
}

void PoolCue::LateUpdate() {
    Pools* pools = Pools::Instance();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    if (cue) transform()->SetPosition(cue->position());
    // While the balls roll nobody aims: the cast only moves the guide lines, and a headless table
    // draws none. The first frame after the roll casts afresh, before anyone can shoot.
    if (!WorldDraws()) {
        PoolRulesBase* rules = GameManager::Rules();
        if (rules && rules->State() == GlobalState::ROLLING) return;
    }
    HandleRotate();
}

void PoolCue::HandleRotate() {
    Pools* pools = Pools::Instance();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    if (!cue || !cue->sphereCollider()) return;
    // The cast sphere is thinner than the ball by m_R, so a ball that the full width would barely
    // graze may not count as hit.
    const float radius = cue->GetRadius() - m_R - FLT_MIN;
    engine::RaycastHit hit;
    // A miss returns before the target is reset, so the previous target and guide lines stay.
    if (!engine::Physics::SphereCast(cue->position(), radius, transform()->forward(), hit, 1000.0f, layerMask)) return;
    const Vector3 fireDir = m_FirePoint ? m_FirePoint->forward() : transform()->forward();
    if (m_Guidelines) m_Guidelines->GuidePointerAt(hit.point, hit.transform, hit.normal, fireDir);
    m_targetBall.Reset();
    engine::GameObject* other = hit.gameObject();
    if (other && other->CompareTag("Ball")) {
        m_targetBall = other->GetComponent<PoolBall>();
        // The normal points from the hit ball back at the cast sphere, so subtracting its flat
        // part gives a point beyond the contact, along the push. Contact x = 2 with normal (-1, 0,
        // 0) gives x = 3.
        m_targetPos = hit.point - Vector3(hit.normal.x, 0.0f, hit.normal.z);
    }
    if (!m_Guidelines) return;
    bool forbidden = false;
    PoolBall* target = m_targetBall.Get();
    // With no group yet only the black is forbidden; with a group, every ball of another type is.
    // A cushion leaves the target null and so counts as allowed.
    if (static_cast<int>(GameManager::BattleType()) > 2 && target && BattleHooks::currentPlayerGroup) {
        const BallType group = BattleHooks::currentPlayerGroup();
        forbidden = (group == BallType::NONE && target->ballType == BallType::BLACK) ||
                    (group != BallType::NONE && group != target->ballType);
    }
    if (forbidden) m_Guidelines->Forbidden();
    else m_Guidelines->Allow();
}

void PoolCue::Rotate(float angle) {
    if (!std::isfinite(angle)) return;  // a turn from zero-length vectors: keep the aim
    // The stored angle is wrapped to one turn: 350 + 30 becomes 20, and 0 - 10 becomes 350. The
    // transform below turns by the unwrapped step, since it rotates relative to where it stands.
    m_CurRotAngle += angle;
    while (m_CurRotAngle >= 360.0f) m_CurRotAngle -= 360.0f;
    while (m_CurRotAngle < 0.0f) m_CurRotAngle += 360.0f;
    Pools* pools = Pools::Instance();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    const Vector3 pivot = cue ? cue->position() : transform()->position();
    transform()->RotateAround(pivot, engine::Vec3::up, angle);
}

void PoolCue::VerticalRotate(float angle) {
    m_Elevation = angle;
    engine::Transform* fp = m_FirePoint.Get();
    if (!fp) return;
    // The elevation is absolute, so the fire point returns to its rest pose first. Without this,
    // 30 followed by 45 would add up to 75 degrees.
    fp->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    fp->SetLocalPosition({0.0f, 0.0f, -0.013f});
    Pools* pools = Pools::Instance();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    const Vector3 pivot = cue ? cue->position() : transform()->position();
    // Tilting the tip up about the cue's right axis points the stroke down into the cloth.
    fp->RotateAround(pivot, transform()->right(), angle);
    // The tip's reach grows with elevation: with the default range it is 0.006 at 0 degrees, 0.008
    // at 45 and 0.01 at 90. Siding is called again because the offset already placed used the old
    // reach.
    m_SidingPointOffset =
        engine::Mathf::LerpUnclamped(m_SidingPointRange.x, m_SidingPointRange.y, engine::Mathf::Clamp01(angle / 90.0f));
    Siding({m_CurrentSidingOffset.x, m_CurrentSidingOffset.y});
}

void PoolCue::Siding(const engine::Vector2& sideOffset) {
    m_CurrentSidingOffset = Vector3(sideOffset.x, sideOffset.y, 0.0f);
    if (engine::Transform* sp = m_SidingPoint.Get()) sp->SetLocalPosition(m_CurrentSidingOffset * m_SidingPointOffset);
}

// Casts from the siding point along the stroke, against the "WhiteBall" layer alone, so other
// balls in the way cannot take the hit. When a handle is empty or the ray misses, it reports a
// message and returns the world origin.
Vector3 PoolCue::GetHitPoint() {
    engine::Transform* sp = m_SidingPoint.Get();
    engine::Transform* fp = m_FirePoint.Get();
    engine::RaycastHit hit;
    if (sp && fp &&
        engine::Physics::Raycast(sp->position(), fp->forward(), hit, engine::Physics::Infinity,
                                 engine::LayerMask::GetMask("WhiteBall")))
        return hit.point;
    if (BattleHooks::showMessage) BattleHooks::showMessage("The ray can not cast the white ball. need debug it");
    return Vector3(0.0f);
}

void PoolCue::Strike(const ShotParams& shot) {
    Pools* pools = Pools::Instance();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    if (!cue) return;
    // A stroke that lands after the game has ended (quick fire's clock ran out while the cue
    // swung) strikes nothing: the result is already shown.
    if (PoolRulesBase* rules = GameManager::Rules(); rules && rules->State() == GlobalState::GAMEOVER) return;
    const bool aimed = shot.aimed();
    if (aimed) {
        // The cue follows the ball after the frame's updates; a ball placed this frame is aimed
        // from where it lies.
        transform()->SetPosition(cue->position());
        if (shot.aimPoint) AimAtWorld(*shot.aimPoint);
        else AimAlong(*shot.aimDirection);
    }
    // Spin goes in before elevation: VerticalRotate places the stored spin again at the new reach,
    // and when it is skipped the current reach still holds.
    Siding(shot.spin);
    // The fire point is tilted afresh after a turn or for a new elevation; otherwise it already
    // stands as set, and tilting it again would move it by a rounding error.
    if (aimed || shot.elevation != m_Elevation) VerticalRotate(shot.elevation);
    m_powerScalar = shot.strength;
    if (aimed) HandleRotate();  // the ball the new aim meets

    // For an unaimed shot this is the target found by the last cast that hit something, normally
    // the one made in LateUpdate.
    cue->setTarget(m_targetBall.Get(), m_targetPos);
    float power = m_powerScalar;
    PoolRulesBase* rules = GameManager::Rules();
    // On turn 1, outside Mission, the stroke gets a random boost: strength 0.8 lands between 0.8
    // and 1.2. Only the local power changes, so m_powerScalar and the shot passed to onStrike keep
    // the chosen strength.
    if (rules && rules->turn() == 1 && GameManager::BattleType() != GameType::Mission) power *= engine::Random::Range(1.0f, 1.5f);
    const Vector3 dir = m_FirePoint ? m_FirePoint->forward() : transform()->forward();
    cue->fireBall(power, dir, GetHitPoint());
    m_state = State::ROLL;
    transform()->SetParent(nullptr);
    GameStatistics::MarkShot(1);
    onStrike.Invoke(shot);
}

// Sets neither aim field, so Strike keeps the cue's heading, and the elevation matches
// m_Elevation, so the fire point is not tilted again.
ShotParams PoolCue::CurrentShot() const {
    ShotParams shot;
    shot.strength = m_powerScalar;
    shot.spin = engine::Vector2(m_CurrentSidingOffset.x, m_CurrentSidingOffset.y);
    shot.elevation = m_Elevation;
    return shot;
}

void PoolCue::Fire() { Strike(CurrentShot()); }

void PoolCue::Release(const ShotParams& shot) {
    if (m_Releasing) return;
    // Set before the listeners run, so a release made from inside onRelease is ignored too.
    m_Releasing = true;
    onRelease.Invoke(shot);
    // The shot is captured by value, because the caller's reference may be gone when the delay
    // ends. The flag drops before Strike, so an onStrike listener can already release again.
    engine::Tweens::DelayedCall(kStrikeDelay, [this, shot] {
        m_Releasing = false;
        Strike(shot);
    }, this);
}

void PoolCue::Reset() { transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f}); }

void PoolCue::Hide() {
    gameObject()->SetActive(false);
    if (m_Guidelines) m_Guidelines->SetActive(false);
}

void PoolCue::Show() {
    gameObject()->SetActive(true);
    if (m_Guidelines) m_Guidelines->SetActive(true);
}

void PoolCue::AimAtWorld(const Vector3& point) {
    Pools* pools = Pools::Instance();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    if (!cue) return;
    AimAlong(point - cue->position());
}

void PoolCue::AimAlong(const Vector3& direction) {
    Vector3 d = direction;
    d.y = 0;
    // A direction shorter than about 1e-6 on the table, such as a point straight above the cue
    // ball, has no usable heading, so the aim stays.
    if (engine::SqrMagnitude(d) < 1e-12f) return;
    const Vector3 f = transform()->forward();
    const float angle = engine::SignedAngle(Vector3(f.x, 0, f.z), d, engine::Vec3::up);
    Rotate(angle);
}

}  // namespace game
