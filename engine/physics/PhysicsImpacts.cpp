#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physicsworld;

// Sphere impacts: contacts between dynamic spheres solved at the moment of touch. Bullet never
// sees these pairs (the pair filter drops them); after its step every such body has moved along a
// straight path from where it started to where Bullet put it, and the impacts are found on those
// paths in time order. Each changes the two velocities and bends the two paths from that moment
// on, so a body hit twice in one step is hit twice, one after the other: a ball frozen to another
// passes the blow on as real balls do instead of moving with it as one double-mass body.

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// Slower approaches than this are no impact (a pair resting against each other).
constexpr double kMinApproach = 1e-7;

inline glm::dvec3 D(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btVector3 B(const glm::dvec3& v) { return btVector3(btScalar(v.x), btScalar(v.y), btScalar(v.z)); }

const PhysicsColliderRecord* SphereOf(const PhysicsBodyRecord& b) { return b.colliders.empty() ? nullptr : b.colliders[0]; }

}  // namespace

bool PhysicsWorld::Impl::WantsImpactSphere(const PhysicsBodyRecord& b) {
    if (b.body->m_isKinematic || b.body->m_constraints != RigidbodyConstraints::None) return false;
    if (b.colliders.size() != 1) return false;
    const PhysicsColliderRecord& c = *b.colliders[0];
    return !c.trigger && c.local.kind == ColliderShape::Sphere && c.local.center == Vector3(0.0f);
}

void PhysicsWorld::Impl::SetSphereImpacts(const SphereImpacts& settings) {
    const bool refilter = settings.enabled != impacts.enabled;
    impacts = settings;
    if (refilter) {
        // Pairs already in Bullet's cache were judged under the old setting.
        refilterAll = true;
        Reconcile();
    }
}

void PhysicsWorld::Impl::ResolveSphereImpacts(float stepDt) {
    impactTouching.clear();
    if (!impacts.enabled) return;
    std::vector<ImpactBody>& bs = impactBodies;
    bs.clear();
    const double dt = stepDt;
    for (auto& bp : bodies) {
        PhysicsBodyRecord& b = *bp;
        if (!b.inSim || !b.impactSphere) continue;
        btRigidBody* rb = b.rb.get();
        ImpactBody ib;
        ib.rec = &b;
        ib.at = D(b.stepStart);
        ib.move = (D(rb->getWorldTransform().getOrigin()) - ib.at) / dt;
        ib.v = D(rb->getLinearVelocity());
        ib.w = D(rb->getAngularVelocity());
        ib.radius = b.sphereRadius;
        ib.invMass = rb->getInvMass();
        ib.invInertia = b.inertia.x > 0 ? 1.0 / double(b.inertia.x) : 0.0;
        ib.awake = rb->isActive();
        bs.push_back(ib);
    }
    const size_t n = bs.size();
    if (n < 2) return;

    auto meet = [&](size_t i, size_t j) { return LayersCollide(bs[i].rec->layer, bs[j].rec->layer); };
    // Two sleepers stay where they are.
    auto collide = [&](size_t i, size_t j) { return (bs[i].awake || bs[j].awake) && meet(i, j); };
    // The first moment at or after `now` when the pair touches while closing in, or kNever.
    auto timeOfImpact = [&](size_t i, size_t j, double now) {
        const ImpactBody& a = bs[i];
        const ImpactBody& b = bs[j];
        if (!collide(i, j)) return kNever;
        const glm::dvec3 d = (a.at + a.move * (now - a.since)) - (b.at + b.move * (now - b.since));
        const glm::dvec3 w = a.move - b.move;
        const double dw = glm::dot(d, w);
        if (dw >= 0) return kNever;  // parting or keeping their distance
        const double reach = a.radius + b.radius;
        const double c = glm::dot(d, d) - reach * reach;
        if (c <= 0) return now;  // touching or overlapping and closing in: now
        const double ww = glm::dot(w, w);
        const double disc = dw * dw - ww * c;
        if (disc < 0) return kNever;
        const double t = now + (-dw - std::sqrt(disc)) / ww;
        return t <= dt ? t : kNever;
    };

    std::vector<double>& toi = impactTimes;
    toi.assign(n * n, kNever);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) toi[i * n + j] = timeOfImpact(i, j, 0.0);

    struct Hit {
        size_t i, j;
        glm::dvec3 point, normal;  // normal from j towards i
        double impulse;
    };
    std::vector<Hit> hits;
    const double threshold = world.getSolverInfo().m_restitutionVelocityThreshold;
    const bool curve = impacts.frictionBase != 0.0f || impacts.frictionPeak != 0.0f;
    // A cluster passes a blow along in a few rounds; the cap only guards against a pathological pile.
    const size_t maxHits = 16 * n;
    while (hits.size() < maxHits) {
        size_t bi = 0, bj = 0;
        double best = kNever;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j)
                if (toi[i * n + j] < best) {
                    best = toi[i * n + j];
                    bi = i;
                    bj = j;
                }
        if (best > dt) break;
        ImpactBody& a = bs[bi];
        ImpactBody& b = bs[bj];
        const double now = best;
        const glm::dvec3 pa = a.at + a.move * (now - a.since);
        const glm::dvec3 pb = b.at + b.move * (now - b.since);
        const glm::dvec3 between = pb - pa;
        const double dist = glm::length(between);
        toi[bi * n + bj] = kNever;
        if (dist <= 1e-12) continue;
        const glm::dvec3 nrm = between / dist;  // from a towards b
        const double approach = glm::dot(a.v - b.v, nrm);
        if (approach <= kMinApproach) continue;

        const PhysicMaterial* ma = SphereOf(*a.rec)->collider->material().get();
        const PhysicMaterial* mb = SphereOf(*b.rec)->collider->material().get();
        const double e = approach >= threshold ? PhysicMaterial::CombinedBounciness(ma, mb) : 0.0;
        const double jn = (1.0 + e) * approach / (a.invMass + b.invMass);

        // Slip of the two surfaces at the contact point, before the blow (the normal impulse
        // does not change it).
        const glm::dvec3 ra = nrm * a.radius, rb = -nrm * b.radius;
        glm::dvec3 slip = (a.v + glm::cross(a.w, ra)) - (b.v + glm::cross(b.w, rb));
        slip -= nrm * glm::dot(slip, nrm);
        const double s = glm::length(slip);
        double jt = 0;
        glm::dvec3 along(0.0);
        if (s > 1e-9) {
            const double mu = curve ? impacts.frictionBase + impacts.frictionPeak * std::exp(-impacts.frictionFalloff * s)
                                    : PhysicMaterial::CombinedFriction(ma, mb);
            // The impulse that would stop the slip outright; friction gives at most μ·jn of it.
            const double k = a.invMass + b.invMass + a.radius * a.radius * a.invInertia + b.radius * b.radius * b.invInertia;
            jt = std::min(std::max(0.0, mu) * jn, s / k);
            along = slip / s;
        }
        const glm::dvec3 onA = -nrm * jn - along * jt;  // on b: the opposite
        for (int side = 0; side < 2; ++side) {
            ImpactBody& x = side == 0 ? a : b;
            const glm::dvec3 imp = side == 0 ? onA : -onA;
            const glm::dvec3 arm = side == 0 ? ra : rb;
            const glm::dvec3 dv = imp * x.invMass;
            x.at = side == 0 ? pa : pb;
            x.since = now;
            x.v += dv;
            x.move += dv;
            x.w += glm::cross(arm, imp) * x.invInertia;
            x.hit = true;
            if (!x.awake) {
                x.awake = true;
                x.rec->rb->activate(true);
            }
        }
        hits.push_back({bi, bj, pa + ra, -nrm, jn});
        // Their paths changed from now on: so did every meeting of theirs still to come.
        for (size_t k = 0; k < n; ++k) {
            for (size_t x : {bi, bj}) {
                if (k == x) continue;
                const size_t lo = std::min(k, x), hi = std::max(k, x);
                if (lo == bi && hi == bj) continue;  // they part: only a third body brings them back
                toi[lo * n + hi] = timeOfImpact(lo, hi, now);
            }
        }
    }

    // Where each touched body ends the step.
    for (ImpactBody& x : bs) {
        if (!x.hit) continue;
        x.at += x.move * (dt - x.since);
        x.since = dt;
    }
    // Overlaps the paths could not avoid (bodies placed into each other, a pile pressed together):
    // push the pair apart along the line of centres, moving only what is awake.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            ImpactBody& a = bs[i];
            ImpactBody& b = bs[j];
            if (!collide(i, j)) continue;
            const glm::dvec3 pa = a.hit ? a.at : D(a.rec->rb->getWorldTransform().getOrigin());
            const glm::dvec3 pb = b.hit ? b.at : D(b.rec->rb->getWorldTransform().getOrigin());
            const glm::dvec3 between = pb - pa;
            const double dist = glm::length(between);
            const double overlap = a.radius + b.radius - dist;
            if (overlap <= 1e-6 || dist <= 1e-12) continue;
            const double wa = a.awake ? a.invMass : 0.0, wb = b.awake ? b.invMass : 0.0;
            if (wa + wb <= 0) continue;
            const glm::dvec3 push = between / dist * overlap;
            a.at = pa - push * (wa / (wa + wb));
            b.at = pb + push * (wb / (wa + wb));
            a.hit = b.hit = true;
        }

    for (ImpactBody& x : bs) {
        if (!x.hit) continue;
        btRigidBody* rb = x.rec->rb.get();
        btTransform pose = rb->getWorldTransform();
        pose.setOrigin(B(x.at));
        rb->setWorldTransform(pose);
        rb->setInterpolationWorldTransform(pose);
        rb->setLinearVelocity(B(x.v));
        rb->setAngularVelocity(B(x.w));
        world.updateSingleAabb(rb);
    }

    // The pairs that count as touching after the step: struck within it, or closer than the slop.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const ImpactBody& a = bs[i];
            const ImpactBody& b = bs[j];
            double impulse = 0;
            const Hit* first = nullptr;
            for (const Hit& h : hits)
                if (h.i == i && h.j == j) {
                    if (!first) first = &h;
                    impulse += h.impulse;
                }
            const glm::dvec3 pa = a.hit ? a.at : D(a.rec->rb->getWorldTransform().getOrigin());
            const glm::dvec3 pb = b.hit ? b.at : D(b.rec->rb->getWorldTransform().getOrigin());
            const double gap = glm::length(pb - pa) - (a.radius + b.radius);
            // A pair closing in at the end of the step is struck in the next one: it starts to
            // touch there, with the blow.
            if (!first && !(gap < slop && meet(i, j) && glm::dot(a.v - b.v, pb - pa) <= 0)) continue;
            PhysicsColliderRecord* ca = a.rec->colliders[0];
            PhysicsColliderRecord* cb = b.rec->colliders[0];
            Pair p;
            const bool swap = ca->serial > cb->serial;
            p.a = swap ? cb : ca;
            p.b = swap ? ca : cb;
            p.key = Key(p.a->serial, p.b->serial);
            glm::dvec3 point, normal;  // normal from b towards a of the pair as found
            if (first) {
                point = first->point;
                normal = first->normal;
            } else {
                normal = glm::normalize(pa - pb);
                point = pb + normal * b.radius;
            }
            p.point = Vector3(point);
            p.normal = Vector3(swap ? -normal : normal);
            p.impulse = float(impulse);
            p.depth = float(gap);
            impactTouching.push_back(p);
        }
}

}  // namespace engine
