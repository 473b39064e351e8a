/*
 * Adjusts a ball's velocity and spin on each physics step, in three independent corrections. Init
 * reads the body and the settings from the table, and FixedCall then changes the body directly.
 * The body is held by handle, so a correction that outlives its ball does nothing.
 */
#include "game/table/PhysicalCorrections.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/ConstantData.h"
#include "game/table/PhysicalSupportTools.h"

namespace game {

using engine::Vector3;

void PhysicalDrag::Init(const SupportTable& table) {
    engine::Rigidbody* body = TableBody(table);
    m_Body = body;
    // A missing entry means zero, which turns that drag off.
    m_VelocityDrag = TableFloat(table, "VelocityDrag").value_or(0.0f);
    m_AngularVelocityDrag = TableFloat(table, "AngularVelocityDrag").value_or(0.0f);
    if (body) {
        sphereCollider = body->gameObject()->GetComponent<engine::SphereCollider>();
        // The collider's radius is in local units; the x scale turns it into world size, assuming
        // a uniformly scaled ball.
        if (auto* sc = sphereCollider.Get()) m_Radius = sc->radius() * body->transform()->localScale().x;
    }
}

void PhysicalDrag::FixedCall() {
    engine::Rigidbody* body = m_Body.Get();
    if (!body || body->IsSleeping() || body->isKinematic()) return;
    const float dt = engine::Time::fixedDeltaTime();

    // Constant rolling resistance: a clean stop instead of a reversal.
    m_Velocity = body->velocity();
    const float s = engine::Magnitude(m_Velocity);
    // Speed falls by a fixed amount per step: speed 2 with drag 0.5 and a step of 0.002 becomes
    // 1.999.
    const float s2 = s - m_VelocityDrag * dt;
    // The zero case also keeps a ball at rest from being divided by its own zero speed, as long as
    // the drag isn't negative.
    body->SetVelocity(s2 <= 0.0f ? Vector3(0.0f) : m_Velocity / s * s2);

    // Side spin decays; fast spinners in proportion to their whole spin.
    m_AngularVelocity = body->angularVelocity();
    if (m_AngularVelocity.y == 0.0f) return;  // no side spin to decay
    const float wy = std::fabs(m_AngularVelocity.y);
    // From 10 upwards the factor is a tenth of the whole spin: a total of 30 decays three times as
    // fast as a slow spinner. For pure side spin the factor is 1 at exactly 10, so there is no
    // jump.
    const float f = wy < 10.0f ? 1.0f : 0.1f * engine::Magnitude(m_AngularVelocity);
    const float m = wy - f * ConstantData::angularDrag() * dt;
    // Only the size was reduced, so copysign restores the direction; stopping at zero keeps the
    // spin from reversing.
    m_AngularVelocity.y = m <= 0.0f ? 0.0f : std::copysign(m, m_AngularVelocity.y);
    body->SetAngularVelocity(m_AngularVelocity);
}

void MaxSpeedLimit::Init(const SupportTable& table) {
    m_Body = TableBody(table);
    // Without a MaxSpeed entry the limit is zero, which stops the body.
    m_MaxSpeed = TableFloat(table, "MaxSpeed").value_or(0.0f);
}

void MaxSpeedLimit::FixedCall() {
    engine::Rigidbody* body = m_Body.Get();
    if (!body) return;
    const Vector3 v = body->velocity();
    // Comparing squares avoids a root for balls under the limit; a faster ball keeps its
    // direction.
    if (engine::SqrMagnitude(v) > m_MaxSpeed * m_MaxSpeed) body->SetVelocity(engine::Normalized(v) * m_MaxSpeed);
}

void AngularVelocityCorrection::Init(const SupportTable& table) {
    m_Body = TableBody(table);
    m_Radius = TableFloat(table, "Radius").value_or(0.0f);
}

void AngularVelocityCorrection::FixedCall() {
    engine::Rigidbody* body = m_Body.Get();
    // A missing Radius entry reads as zero and so switches this correction off.
    if (!body || body->isKinematic() || m_Radius <= 0.0f) return;
    m_Velocity = body->velocity();
    m_AngularVelocity = body->angularVelocity();
    const Vector3 roll = PhysicalSupportTools::CalculateAngularVelocity(m_Radius, m_Velocity);
    // The spin calculated for the ball's speed replaces a weaker or equal one; a ball already
    // spinning harder keeps its own spin.
    if (engine::SqrMagnitude(m_AngularVelocity) <= engine::SqrMagnitude(roll)) body->SetAngularVelocity(roll);
}

}  // namespace game
