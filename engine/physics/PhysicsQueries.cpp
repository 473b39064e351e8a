/*
 * Answers raycasts, sphere casts and sphere overlaps by testing colliders one by one in a linear
 * walk. The public calls forward to the Impl, where a ray is simply a sweep of radius zero. Casts
 * and overlaps share one walk, which syncs first, filters by simulation state, layer and trigger
 * setting, then hands each remaining collider with its world-space shape to a callback. The
 * callbacks decide what to keep: the nearest hit, every hit sorted by distance, or the overlapping
 * colliders.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physicsworld;

// Casts and overlaps: against the colliders' own geometry, not Bullet's broadphase.

ShapeGeometry PhysicsWorld::Impl::WorldGeometry(const PhysicsColliderRecord& c) const {
    // A collider with an owner takes the body's pose, one without uses its own. The local centre
    // is turned before it is shifted: with the pose at (10,0,0), turned 90° about z, a local
    // centre of (1,0,0) lands at (10,1,0).
    ShapeGeometry g = c.local;
    const Vector3& p = c.owner ? c.owner->pos : c.pos;
    const Quaternion& q = c.owner ? c.owner->rot : c.rot;
    g.center = p + q * c.local.center;
    g.rotation = q * c.local.rotation;
    return g;
}

template <class Fn>
void PhysicsWorld::Impl::ForEachQueried(int mask, QueryTriggerInteraction triggers, Fn&& fn) {
    Sync();
    // UseGlobal defers to the world's hitTriggers; any value other than these two leaves triggers
    // out.
    const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                              (triggers == QueryTriggerInteraction::UseGlobal && hitTriggers);
    for (auto& cp : colliders) {
        PhysicsColliderRecord& c = *cp;
        if (!c.inSim) continue;
        const int layer = c.collider->gameObject()->layer();
        // The range test must come before the shift, which is undefined for 32 or more. Mask 5
        // lets layers 0 and 2 through, and -1 all 32.
        if (layer < 0 || layer > 31 || !((unsigned(mask) >> unsigned(layer)) & 1u)) continue;
        if (c.collider->isTrigger() && !withTriggers) continue;
        fn(c, WorldGeometry(c));
    }
}

RaycastHit PhysicsWorld::Impl::MakeHit(const PhysicsColliderRecord& c, const CastGeometry::Result& r) {
    RaycastHit h;
    h.point = r.point;
    h.normal = r.normal;
    h.distance = r.distance;
    h.collider = c.collider;
    h.transform = c.collider->transform();
    h.rigidbody = c.owner ? c.owner->body : nullptr;
    return h;
}

bool PhysicsWorld::Impl::CastFirst(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                   int mask, QueryTriggerInteraction triggers, RaycastHit* hit) {
    const Vector3 d = Normalized(direction);
    // Written as a negated >= so that a NaN distance is refused too; zero is accepted.
    if (d == Vector3(0.0f) || !(maxDistance >= 0)) return false;
    bool found = false;
    RaycastHit best;
    ForEachQueried(mask, triggers, [&](PhysicsColliderRecord& c, const ShapeGeometry& g) {
        CastGeometry::Result r;
        // The sweep shrinks to the best hit so far. With hits at 8, 5 and 5 in collider order, the
        // second replaces the first and the third is dropped.
        const float limit = found ? best.distance : maxDistance;
        // StartsInside counts as a miss here, unlike in CastAll with a radius.
        if (CastGeometry::Sweep(g, origin, d, radius, limit, &r) != CastGeometry::Outcome::Hit) return;
        if (found && r.distance >= best.distance) return;  // ties go to the older collider
        best = MakeHit(c, r);
        found = true;
    });
    // On a miss the caller's hit is left untouched, and a null hit just asks yes or no.
    if (found && hit) *hit = best;
    return found;
}

std::vector<RaycastHit> PhysicsWorld::Impl::CastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, int mask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const Vector3 d = Normalized(direction);
    if (d == Vector3(0.0f) || !(maxDistance >= 0)) return hits;
    ForEachQueried(mask, triggers, [&](PhysicsColliderRecord& c, const ShapeGeometry& g) {
        CastGeometry::Result r;
        const auto outcome = CastGeometry::Sweep(g, origin, d, radius, maxDistance, &r);
        if (outcome == CastGeometry::Outcome::Hit) {
            hits.push_back(MakeHit(c, r));
        } else if (outcome == CastGeometry::Outcome::StartsInside && radius > 0) {
            // A sphere that begins in a collider has no moment of touch, so the hit is made up:
            // distance 0 and a normal facing back along the cast. A ray starting inside reports
            // nothing.
            r.distance = 0;
            r.normal = -d;
            r.point = CastGeometry::ClosestPoint(g, origin);
            hits.push_back(MakeHit(c, r));
        }
    });
    // Stable, so equal distances, such as several overlaps at 0, stay in collider order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    return m_impl->CastFirst(origin, 0.0f, direction, maxDistance, layerMask, triggers, hit);
}
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    return m_impl->CastAll(origin, 0.0f, direction, maxDistance, layerMask, triggers);
}
bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) {
    // A negative radius becomes 0, which turns the cast into a plain ray.
    return m_impl->CastFirst(origin, std::max(0.0f, radius), direction, maxDistance, layerMask, triggers, hit);
}
std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, int layerMask,
                                                    QueryTriggerInteraction triggers) {
    return m_impl->CastAll(origin, std::max(0.0f, radius), direction, maxDistance, layerMask, triggers);
}
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    m_impl->ForEachQueried(layerMask, triggers, [&](PhysicsColliderRecord& c, const ShapeGeometry& g) {
        if (CastGeometry::OverlapsSphere(g, position, radius)) out.push_back(c.collider);
    });
    return out;
}

}  // namespace engine
