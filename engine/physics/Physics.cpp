/*
 * Static front for the physics of the current world. It holds no settings itself: each call looks
 * up the world, forwards its arguments and hands back the answer. Without a world a warning is
 * logged, queries find nothing, getters return fixed defaults and setters have no effect, so
 * settings must be made once a world is running.
 */
#include "engine/physics/Physics.h"

#include "engine/core/LoggerHelper.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Looked up anew for each call and not cached, so a change of world is picked up at once. The
// result may be null, and callers must check it.
PhysicsWorld* Current() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) LoggerHelper::Warning("Physics used without a running world", false);
    return w;
}


}  // namespace

// A default RaycastHit, as after a miss, has no transform and so gives null.
GameObject* RaycastHit::gameObject() const { return transform ? transform->gameObject() : nullptr; }

// With no world the && stops before the call, and hit keeps what the caller had in it.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

// The null result pointer asks only whether something was hit.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w && w->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w && w->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w ? w->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers)
             : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w ? w->OverlapSphere(position, radius, layerMask, triggers) : std::vector<Collider*>{};
}

// Gathers the whole overlap list just to see if it is empty. The default masks differ:
// CheckSphere(p, r) skips the "Ignore Raycast" layer, while OverlapSphere(p, r) includes it.
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

// The fallback equals the documented default, so code that reads gravity before a world runs still
// gets a plausible value.
Vector3 Physics::gravity() {
    PhysicsWorld* w = Current();
    return w ? w->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}
void Physics::SetGravity(const Vector3& g) {
    if (PhysicsWorld* w = Current()) w->SetGravity(g);
}
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = Current()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}
// The world answers whether the layers collide, so the result is inverted. Without a world it is
// false: nothing counts as ignored.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = Current();
    return w && !w->LayersCollide(layerA, layerB);
}
bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = Current();
    return w && w->queriesHitTriggers();
}
// Affects queries passed UseGlobal; Ignore and Collide state their own choice.
void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = Current()) w->SetQueriesHitTriggers(hit);
}
float Physics::bounceThreshold() {
    PhysicsWorld* w = Current();
    return w ? w->restitutionVelocityThreshold() : 0.2f;
}
void Physics::SetBounceThreshold(float speed) {
    if (PhysicsWorld* w = Current()) w->SetRestitutionVelocityThreshold(speed);
}
// Returns a copy. To change one field, read the settings, edit them and pass them back to
// SetSphereImpacts. Without a world the copy has enabled set to false.
SphereImpacts Physics::sphereImpacts() {
    PhysicsWorld* w = Current();
    return w ? w->sphereImpacts() : SphereImpacts{};
}
void Physics::SetSphereImpacts(const SphereImpacts& settings) {
    if (PhysicsWorld* w = Current()) w->SetSphereImpacts(settings);
}
int Physics::defaultSolverIterations() {
    PhysicsWorld* w = Current();
    return w ? w->solverIterations() : 10;
}
void Physics::SetDefaultSolverIterations(int iterations) {
    if (PhysicsWorld* w = Current()) w->SetSolverIterations(iterations);
}
// Needed only when something must see moved transforms before the next query or step.
void Physics::SyncTransforms() {
    if (PhysicsWorld* w = Current()) w->SyncTransforms();
}

}  // namespace engine
