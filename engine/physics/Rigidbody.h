#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBodyRecord;

enum class ForceMode {
    Force = 0,           // mass·distance/s², integrated over the next step
    Impulse = 1,         // mass·distance/s, applied now
    VelocityChange = 2,  // distance/s, applied now, whatever the mass
    Acceleration = 5,    // distance/s², integrated over the next step, whatever the mass
};

// Bit flags; the axes are world axes.
namespace RigidbodyConstraints {
enum : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
}  // namespace RigidbodyConstraints

// A simulated body. Its shape is made of the enabled colliders on its object and on child objects
// (a compound when there is more than one, or when one sits off the body's origin). The centre of
// mass is the object's origin. Moving the object's transform teleports the body (keeping its
// velocity); MovePosition sweeps a kinematic one. After every step the body's pose is written
// back to the transform. Deactivating the object takes the body out of the simulation (the
// component's own enabled switch does not).
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return m_mass; }
    void SetMass(float mass);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vector3& w);
    // Velocity of a world point that moves with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // A kinematic body has infinite mass in the solver and follows its transform; it gets its
    // mass, inertia and the velocity it had back when it becomes dynamic again.
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    int constraints() const { return m_constraints; }
    void SetConstraints(int flags);

    // Exponential damping per second (0 = none): v shrinks by about drag·v·dt each step.
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    // Spin is clamped to this after every step; unlimited by default.
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float w);
    // Recorded for the game; Bullet's friction is isotropic already.
    bool coneFriction() const { return m_coneFriction; }
    void SetConeFriction(bool on) { m_coneFriction = on; }

    bool IsSleeping() const;
    void WakeUp();
    // Puts the body to sleep now with zero velocities (a touch by a moving body wakes it).
    void Sleep();
    // Below both speeds for two seconds, a body falls asleep (Bullet's defaults: 0.8 and 1.0).
    void SetSleepThresholds(float linear, float angular);
    float sleepLinearThreshold() const { return m_sleepLinear; }
    float sleepAngularThreshold() const { return m_sleepAngular; }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // `worldPoint` is a point in world space; off the centre of mass the push also spins the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Kinematic bodies sweep to the pose during the next step (pushing what is in the way);
    // dynamic bodies are teleported.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // The body's pose as the simulation holds it (synchronised with a moved transform first).
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);

    Vector3 centerOfMass() const { return Vector3(0.0f); }  // in the body's frame
    Vector3 worldCenterOfMass() const { return position(); }
    // Principal moments of inertia in the body's frame, from its colliders and mass; kept while
    // the body is kinematic.
    Vector3 inertiaTensor() const;

    // Continuous collision as a safety net: active when the body moves more than `motionThreshold`
    // in a step, sweeping a sphere of `sweptSphereRadius`. 0 switches it off (the default).
    void SetContinuousCollision(float motionThreshold, float sweptSphereRadius);
    float ccdMotionThreshold() const { return m_ccdMotionThreshold; }
    float ccdSweptSphereRadius() const { return m_ccdSweptRadius; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* World() const;

    float m_mass = 1.0f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    int m_constraints = RigidbodyConstraints::None;
    float m_drag = 0.0f;
    float m_angularDrag = 0.0f;
    float m_maxAngularVelocity = std::numeric_limits<float>::infinity();
    bool m_coneFriction = false;
    float m_sleepLinear = 0.8f;
    float m_sleepAngular = 1.0f;
    float m_ccdMotionThreshold = 0.0f;
    float m_ccdSweptRadius = 0.0f;
    // Kept here while the body is out of the simulation.
    Vector3 m_velocity{0.0f};
    Vector3 m_angularVelocity{0.0f};

    PhysicsWorld* m_world = nullptr;
    PhysicsBodyRecord* m_record = nullptr;
};

}  // namespace engine
