#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;
enum class ForceMode;

// The physics of one World, on Bullet: made by the first body or collider (or the first use of
// Physics), stepped by the frame loop once per fixed step with exactly Time::fixedDeltaTime.
// A step: pending enables/disables and transform moves go into the simulation, one Bullet step of
// dt, poses go back to the transforms, then contact and trigger callbacks for that step.
// Moves by code are found through Transform::hasChanged, which physics reads and clears on the
// objects that carry its bodies and colliders (its own pose writes leave it clear). Colliders on
// children of a body keep the offset they had when the body was last rebuilt (an enable, disable,
// trigger, size or scale change rebuilds it).
//
// Contacts: OnCollisionEnter reaches every component (disabled ones too) of both objects (and of
// the bodies' objects when the colliders sit on children) once when a pair starts touching, when
// at least one of the two is a dynamic body. OnTriggerEnter/Exit reach both sides when a trigger
// starts/stops overlapping a collider, when at least one side has a body. Callbacks come in pair
// order (creation order of the colliders) and may destroy, disable or move anything. A pair whose
// collider leaves the simulation is forgotten without an exit.
class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current World's physics, made on first use; null when there is no World.
    static PhysicsWorld* Current();

    void PhysicsStep(float dt) override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    int solverIterations() const;
    void SetSolverIterations(int n);
    const SphereImpacts& sphereImpacts() const;
    void SetSphereImpacts(const SphereImpacts& settings);
    float restitutionVelocityThreshold() const;
    void SetRestitutionVelocityThreshold(float speed);
    // Two colliders count as touching (for OnCollisionEnter) while they are closer than this.
    float contactSlop() const;
    void SetContactSlop(float distance);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;

    void SyncTransforms();

    // Queries (Physics forwards here).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

    // Spheres that roll or rest alone on a level face are stepped outside Bullet's pipeline (the
    // fast lane), to the bit as Bullet steps them. On by default; off is for comparison.
    bool sphereFastLane() const;
    void SetSphereFastLane(bool on);

    // Diagnostics.
    int64_t stepCount() const;
    // Body steps taken by the fast lane, and world steps in which Bullet itself stepped.
    int64_t fastLaneBodySteps() const;
    int64_t bulletSteps() const;
    float lastStepDt() const;
    int simulatedBodyCount() const;
    int simulatedColliderCount() const;

private:
    friend class Rigidbody;
    friend class Collider;

    // What Rigidbody and Collider forward to; everything Bullet stays in the .cpp.
    void RegisterBody(Rigidbody* body);
    void UnregisterBody(Rigidbody* body);
    void RegisterCollider(Collider* collider);
    void UnregisterCollider(Collider* collider);
    void StructureChanged();
    void ColliderShapeChanged(Collider* collider);
    void BodyNeedsRebuild(Rigidbody* body);
    void BodySettingsChanged(Rigidbody* body);
    Vector3 BodyVelocity(const Rigidbody* body, bool angular);
    void BodySetVelocity(Rigidbody* body, const Vector3& v, bool angular);
    Vector3 BodyPointVelocity(const Rigidbody* body, const Vector3& worldPoint);
    bool BodySleeping(const Rigidbody* body);
    void BodyWake(Rigidbody* body);
    void BodySleep(Rigidbody* body);
    void BodyAddForce(Rigidbody* body, const Vector3& value, const Vector3* worldPoint, ForceMode mode, bool torque);
    void BodyMove(Rigidbody* body, const Vector3* position, const Quaternion* rotation);
    void BodyPose(const Rigidbody* body, Vector3* position, Quaternion* rotation);
    Vector3 BodyInertia(const Rigidbody* body);
    Rigidbody* ColliderBody(const Collider* collider);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
