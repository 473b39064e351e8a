/*
 * Keeps a rigid body's settings on the component and passes everything that moves to the physics
 * world. The world is looked up on waking and cached; most methods use only that cached pointer.
 * Setters store their value first and then tell the world, asking either for a rebuild or for a
 * refresh of settings. Without a world, settings and velocities are still kept, while forces,
 * moves and wake requests are dropped, not queued.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (m_world && m_record) m_world->UnregisterBody(this);
}

// Looks the current world up on first use and keeps it from then on. A null result is not final:
// the next call asks again.
PhysicsWorld* Rigidbody::World() const {
    if (!m_world) const_cast<Rigidbody*>(this)->m_world = PhysicsWorld::Current();
    return m_world;
}

void Rigidbody::Awake() {
    if (PhysicsWorld* w = World()) w->RegisterBody(this);
}
// Uses the cached world, not World(), so enabling a body that has none yet does nothing;
// registration is left to Awake.
void Rigidbody::OnEnable() {
    if (m_world) m_world->StructureChanged();
}
void Rigidbody::OnDisable() {
    if (m_world) m_world->StructureChanged();
}
void Rigidbody::OnDestroy() {
    if (m_world) m_world->UnregisterBody(this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN is refused along with zero and negatives; `mass <= 0`
    // would let NaN through.
    if (!(mass > 0)) {
        LoggerHelper::Warning("Rigidbody mass must be positive; " + name() + " keeps " + std::to_string(m_mass), false);
        return;
    }
    if (mass == m_mass) return;
    m_mass = mass;
    if (m_world) m_world->BodyNeedsRebuild(this);
}

// With a world the live value is read there; m_velocity holds only what was last set or saved.
Vector3 Rigidbody::velocity() const { return m_world ? m_world->BodyVelocity(this, false) : m_velocity; }
void Rigidbody::SetVelocity(const Vector3& v) {
    m_velocity = v;
    if (m_world) m_world->BodySetVelocity(this, v, false);
}
Vector3 Rigidbody::angularVelocity() const { return m_world ? m_world->BodyVelocity(this, true) : m_angularVelocity; }
void Rigidbody::SetAngularVelocity(const Vector3& w) {
    m_angularVelocity = w;
    if (m_world) m_world->BodySetVelocity(this, w, true);
}
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (m_world) return m_world->BodyPointVelocity(this, worldPoint);
    return m_velocity;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == m_isKinematic) return;
    if (kinematic && m_world) {
        // Keep what it had, so turning dynamic again restores it.
        m_velocity = velocity();
        m_angularVelocity = angularVelocity();
    }
    // Changed only after the velocities are read, so the world is asked while the body still
    // counts as dynamic.
    m_isKinematic = kinematic;
    if (m_world) m_world->BodyNeedsRebuild(this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == m_useGravity) return;
    m_useGravity = use;
    if (m_world) m_world->BodySettingsChanged(this);
}

void Rigidbody::SetConstraints(int flags) {
    // Bits outside FreezeAll are dropped before storing.
    m_constraints = flags & RigidbodyConstraints::FreezeAll;
    if (m_world) m_world->BodySettingsChanged(this);
}

void Rigidbody::SetDrag(float drag) {
    // With zero as the first argument, NaN ends up as 0 just as negatives do: -2 is stored as 0.
    m_drag = std::max(0.0f, drag);
    if (m_world) m_world->BodySettingsChanged(this);
}
void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(0.0f, drag);
    if (m_world) m_world->BodySettingsChanged(this);
}
void Rigidbody::SetMaxAngularVelocity(float w) { m_maxAngularVelocity = std::max(0.0f, w); }

bool Rigidbody::IsSleeping() const { return m_world ? m_world->BodySleeping(this) : true; }
void Rigidbody::WakeUp() {
    if (m_world) m_world->BodyWake(this);
}
void Rigidbody::Sleep() {
    // Cleared here too, so a body without a world also reads as still.
    m_velocity = Vector3(0.0f);
    m_angularVelocity = Vector3(0.0f);
    if (m_world) m_world->BodySleep(this);
}
void Rigidbody::SetSleepThresholds(float linear, float angular) {
    m_sleepLinear = std::max(0.0f, linear);
    m_sleepAngular = std::max(0.0f, angular);
    if (m_world) m_world->BodySettingsChanged(this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // The null point means no place of application was given; the last argument tells torque from
    // force.
    if (m_world) m_world->BodyAddForce(this, force, nullptr, mode, false);
}
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (m_world) m_world->BodyAddForce(this, force, &worldPoint, mode, false);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_world) m_world->BodyAddForce(this, torque, nullptr, mode, true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (m_world) m_world->BodyMove(this, &position, nullptr);
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (m_world) m_world->BodyMove(this, nullptr, &rotation);
}

Vector3 Rigidbody::position() const {
    // Starts from the transform, so there is an answer even without a world.
    Vector3 p = transform()->position();
    if (m_world) m_world->BodyPose(this, &p, nullptr);
    return p;
}
Quaternion Rigidbody::rotation() const {
    Quaternion q = transform()->rotation();
    if (m_world) m_world->BodyPose(this, nullptr, &q);
    return q;
}
// The transform is the source of truth between steps; the next sync teleports the body.
void Rigidbody::SetPosition(const Vector3& p) { transform()->SetPosition(p); }
void Rigidbody::SetRotation(const Quaternion& q) { transform()->SetRotation(q); }

Vector3 Rigidbody::inertiaTensor() const { return m_world ? m_world->BodyInertia(this) : Vector3(0.0f); }

void Rigidbody::SetContinuousCollision(float motionThreshold, float sweptSphereRadius) {
    // Predictive contacts need a threshold above zero and a motion per step beyond it: with 0.1
    // and a step of 0.02, a speed above 5. Negative input becomes 0, which leaves them off.
    m_ccdMotionThreshold = std::max(0.0f, motionThreshold);
    m_ccdSweptRadius = std::max(0.0f, sweptSphereRadius);
    if (m_world) m_world->BodySettingsChanged(this);
}

}  // namespace engine
