#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physicsworld;

// Sphere impacts: contacts between dynamic spheres solved at the moment of touch. Bullet never
// sees these pairs (the pair filter drops them); after its step every such body has moved along a
// straight path from where it started to where Bullet put it, and the touches are found on those
// paths in time order. A blow takes the first touch and every other that begins within the
// contact time, solves their normal impulses together, then each one's friction, and bends the
// paths of its bodies from that moment on. A touch that only begins because of a blow is the
// next blow: a ball frozen to another passes the blow on as real balls do, instead of moving
// with it as one double-mass body.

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
    if (!impacts.enabled) {
        impactTouching.clear();
        return;
    }
    std::vector<ImpactBody>& bs = impactBodies;
    const double dt = stepDt, perSecond = 1.0 / dt;
    bool anyAwake = false;
    double fastest2 = 0;
    size_t n = 0;
    for (auto& bp : bodies) {
        PhysicsBodyRecord& b = *bp;
        if (!b.inSim || !b.impactSphere) continue;
        btRigidBody* rb = b.rb.get();
        if (n == bs.size()) bs.emplace_back();
        ImpactBody& ib = bs[n++];
        ib.rec = &b;
        ib.at = D(b.stepStart);
        ib.awake = rb->isActive();
        ib.since = 0;
        ib.radius = b.sphereRadius;
        ib.hit = ib.loaded = false;
        if (!ib.awake) {  // a sleeper has not moved
            ib.end = ib.at;
            ib.move = glm::dvec3(0.0);
            continue;
        }
        ib.end = D(rb->getWorldTransform().getOrigin());
        ib.move = (ib.end - ib.at) * perSecond;
        anyAwake = true;
        fastest2 = std::max(fastest2, glm::dot(ib.move, ib.move));
    }
    bs.resize(n);
    // Nothing moves: what touched still touches.
    if (!anyAwake) return;
    // Two sleepers that stay asleep keep touching as they did; the pairs with a body awake (now or
    // by a blow within the step) are looked at afresh.
    std::vector<Pair>& before = impactBefore;
    before.clear();
    for (const Pair& t : impactTouching)
        if (!t.a->owner->rb->isActive() && !t.b->owner->rb->isActive()) before.push_back(t);
    impactTouching.clear();
    if (n < 2) return;

    // The pairs that can meet within the step: their paths' bounds overlap, grown by what a blow
    // within the step could still carry either of them (a struck body is at most about twice as
    // fast as the faster of the two bodies of the blow).
    std::vector<ImpactPair>& pairs = impactPairs;
    pairs.clear();
    // The bodies by the low end of their bounds along x, starting from the last step's order
    // (any order of them sweeps to the same pairs; the last one is nearly sorted already).
    std::vector<uint32_t>& order = impactOrder;
    if (order.size() != n) {
        order.resize(n);
        for (size_t i = 0; i < n; ++i) order[i] = uint32_t(i);
    }
    const double margin = 3.0 * std::sqrt(fastest2) * (dt + std::max(0.0f, impacts.contactTime));
    for (size_t i = 0; i < n; ++i) {
        ImpactBody& x = bs[i];
        const double grow = x.radius + margin;
        x.lo = glm::min(x.at, x.end) - grow;
        x.hi = glm::max(x.at, x.end) + grow;
    }
    for (size_t k = 1; k < n; ++k) {
        const uint32_t v = order[k];
        size_t m = k;
        for (; m > 0 && bs[order[m - 1]].lo.x > bs[v].lo.x; --m) order[m] = order[m - 1];
        order[m] = v;
    }
    for (size_t k = 0; k < n; ++k) {
        const ImpactBody& a = bs[order[k]];
        for (size_t m = k + 1; m < n && bs[order[m]].lo.x <= a.hi.x; ++m) {
            const ImpactBody& b = bs[order[m]];
            if (!a.awake && !b.awake) continue;  // until a blow wakes one of them
            if (b.lo.y > a.hi.y || a.lo.y > b.hi.y || b.lo.z > a.hi.z || a.lo.z > b.hi.z) continue;
            if (!LayersCollide(a.rec->layer, b.rec->layer)) continue;
            ImpactPair p;
            p.i = std::min(order[k], order[m]);
            p.j = std::max(order[k], order[m]);
            pairs.push_back(p);
        }
    }
    // In body order, so that ties fall the same way whatever the bounds.
    std::sort(pairs.begin(), pairs.end(), [](const ImpactPair& a, const ImpactPair& b) {
        return a.i != b.i ? a.i < b.i : a.j < b.j;
    });

    const double window = std::max(0.0f, impacts.contactTime);
    // The first moment at or after `now` when the pair touches while closing in, or kNever.
    // Two sleepers stay where they are.
    auto timeOfImpact = [&](const ImpactPair& p, double now) {
        const ImpactBody& a = bs[p.i];
        const ImpactBody& b = bs[p.j];
        if ((!a.awake && !b.awake) || p.resting) return kNever;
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
        return t <= dt + window ? t : kNever;  // a touch just past the step may join a blow within it
    };
    for (ImpactPair& p : pairs) p.toi = timeOfImpact(p, 0.0);

    // What only a blow needs is read when one comes.
    auto Load = [](ImpactBody& x) {
        if (x.loaded) return;
        const btRigidBody* rb = x.rec->rb.get();
        x.v = D(rb->getLinearVelocity());
        x.w = D(rb->getAngularVelocity());
        x.invMass = rb->getInvMass();
        x.invInertia = x.rec->inertia.x > 0 ? 1.0 / double(x.rec->inertia.x) : 0.0;
        x.loaded = true;
    };
    const double threshold = world.getSolverInfo().m_restitutionVelocityThreshold;
    const bool curve = impacts.frictionBase != 0.0f || impacts.frictionPeak != 0.0f;
    // A cluster passes a blow along in a few rounds; the cap only guards against a pathological pile.
    const size_t maxTouches = 16 * n;
    size_t touches = 0;
    std::vector<BlowContact>& blow = impactBlow;
    std::vector<uint32_t>& moved = impactMoved;
    std::vector<uint32_t>& woken = impactWoken;
    for (uint32_t round = 1; touches < maxTouches; ++round) {
        double now = kNever;
        for (const ImpactPair& p : pairs)
            if (p.toi <= dt && p.toi < now) now = p.toi;
        if (now > dt) break;
        woken.clear();
        // Every touch that begins within the contact time of the first is part of this blow.
        blow.clear();
        for (ImpactPair& p : pairs) {
            if (p.toi > now + window) continue;
            ImpactBody& a = bs[p.i];
            ImpactBody& b = bs[p.j];
            const double touch = p.toi;
            p.toi = kNever;
            Load(a);
            Load(b);
            // The line of centres where this pair touches.
            const glm::dvec3 between = (b.at + b.move * (touch - b.since)) - (a.at + a.move * (touch - a.since));
            const double dist = glm::length(between);
            if (dist <= 1e-12) continue;
            const glm::dvec3 nrm = between / dist;  // from a towards b
            const double approach = glm::dot(a.v - b.v, nrm);
            if (approach <= kMinApproach) continue;
            // A push slower than a bounce (a pile pressed together by gravity) is taken once per
            // step: passed back and forth along the pile it would only creep towards rest.
            if (approach < threshold) p.resting = true;
            const PhysicMaterial* ma = SphereOf(*a.rec)->collider->material().get();
            const PhysicMaterial* mb = SphereOf(*b.rec)->collider->material().get();
            const double e = approach >= threshold ? PhysicMaterial::CombinedBounciness(ma, mb) : 0.0;
            p.round = round;
            blow.push_back({&p, nrm, e * approach, 0.0});
        }
        if (blow.empty()) continue;
        touches += blow.size();
        // Every body of the blow at `now`, with its velocity before it.
        moved.clear();
        for (const BlowContact& c : blow)
            for (uint32_t k : {c.pair->i, c.pair->j}) {
                if (std::find(moved.begin(), moved.end(), k) != moved.end()) continue;
                moved.push_back(k);
                ImpactBody& x = bs[k];
                x.at += x.move * (now - x.since);
                x.since = now;
                x.v0 = x.v;
            }
        // The normal impulses together, each pair parting at its own bounce speed (Gauss-Seidel:
        // one round for a lone pair, a few for a cluster).
        for (int iteration = 0; iteration < 64; ++iteration) {
            double change = 0, total = 0;
            for (BlowContact& c : blow) {
                ImpactBody& a = bs[c.pair->i];
                ImpactBody& b = bs[c.pair->j];
                const double parting = glm::dot(b.v - a.v, c.normal);
                const double jn = std::max(0.0, c.jn + (c.parting - parting) / (a.invMass + b.invMass));
                const double dj = jn - c.jn;
                c.jn = jn;
                a.v -= c.normal * (dj * a.invMass);
                b.v += c.normal * (dj * b.invMass);
                change = std::max(change, std::fabs(dj));
                total += jn;
            }
            if (blow.size() == 1 || change <= 1e-9 * total) break;
        }
        // Then each pair's friction: the slip at its contact is stopped, or limited to μ of its
        // normal impulse, μ falling with the slip speed.
        for (BlowContact& c : blow) {
            ImpactPair& p = *c.pair;
            ImpactBody& a = bs[p.i];
            ImpactBody& b = bs[p.j];
            const glm::dvec3 ra = c.normal * a.radius, rb = -c.normal * b.radius;
            glm::dvec3 slip = (a.v + glm::cross(a.w, ra)) - (b.v + glm::cross(b.w, rb));
            slip -= c.normal * glm::dot(slip, c.normal);
            const double s = glm::length(slip);
            if (s > 1e-9 && c.jn > 0) {
                const PhysicMaterial* ma = SphereOf(*a.rec)->collider->material().get();
                const PhysicMaterial* mb = SphereOf(*b.rec)->collider->material().get();
                const double mu = curve ? impacts.frictionBase + impacts.frictionPeak * std::exp(-impacts.frictionFalloff * s)
                                        : PhysicMaterial::CombinedFriction(ma, mb);
                // The impulse that would stop the slip outright.
                const double k = a.invMass + b.invMass + a.radius * a.radius * a.invInertia + b.radius * b.radius * b.invInertia;
                const glm::dvec3 onA = -(slip / s) * std::min(std::max(0.0, mu) * c.jn, s / k);
                a.v += onA * a.invMass;
                a.w += glm::cross(ra, onA) * a.invInertia;
                b.v -= onA * b.invMass;
                b.w -= glm::cross(rb, onA) * b.invInertia;
            }
            if (c.jn <= 0) {
                p.round = 0;  // it took no part after all: it may still meet later
                continue;
            }
            if (!p.struck) {
                p.struck = true;
                p.point = a.at + ra;
                p.normal = -c.normal;
            }
            p.impulse += c.jn;
        }
        for (uint32_t k : moved) {
            ImpactBody& x = bs[k];
            x.move += x.v - x.v0;
            x.hit = true;
            if (!x.awake) {
                x.awake = true;
                x.rec->rb->activate(true);
                woken.push_back(k);
            }
        }
        // A sleeper struck awake can now meet the others near it: those pairs join.
        for (uint32_t k : woken) {
            const ImpactBody& a = bs[k];
            for (uint32_t j = 0; j < n; ++j) {
                const ImpactBody& b = bs[j];
                if (j == k || b.lo.x > a.hi.x || a.lo.x > b.hi.x || b.lo.y > a.hi.y || a.lo.y > b.hi.y || b.lo.z > a.hi.z ||
                    a.lo.z > b.hi.z || !LayersCollide(a.rec->layer, b.rec->layer))
                    continue;
                const uint32_t lo = std::min(k, j), hi = std::max(k, j);
                bool known = false;
                for (const ImpactPair& p : pairs) known = known || (p.i == lo && p.j == hi);
                if (known) continue;
                ImpactPair p;
                p.i = lo;
                p.j = hi;
                pairs.push_back(p);  // its time is worked out just below, with the others of k
            }
        }
        // Their paths changed from now on: so did every meeting of theirs still to come. The
        // pairs of the blow part (or rest) now; only a later blow brings them back.
        auto bent = [&moved](uint32_t k) { return std::find(moved.begin(), moved.end(), k) != moved.end(); };
        for (ImpactPair& p : pairs)
            if (p.round != round && (bent(p.i) || bent(p.j))) p.toi = timeOfImpact(p, now);
    }

    // Where each touched body ends the step.
    for (ImpactBody& x : bs) {
        if (!x.hit) continue;
        x.end = x.at + x.move * (dt - x.since);
    }
    // Overlaps the paths could not avoid (bodies placed into each other, a pile pressed together):
    // push the pair apart along the line of centres, moving only what is awake.
    for (const ImpactPair& p : pairs) {
        ImpactBody& a = bs[p.i];
        ImpactBody& b = bs[p.j];
        if (!a.awake && !b.awake) continue;
        const glm::dvec3 between = b.end - a.end;
        const double dist = glm::length(between);
        const double overlap = a.radius + b.radius - dist;
        if (overlap <= 1e-6 || dist <= 1e-12) continue;
        Load(a);
        Load(b);
        const double wa = a.awake ? a.invMass : 0.0, wb = b.awake ? b.invMass : 0.0;
        const glm::dvec3 push = between / dist * overlap;
        a.end -= push * (wa / (wa + wb));
        b.end += push * (wb / (wa + wb));
        a.hit = a.hit || wa > 0;
        b.hit = b.hit || wb > 0;
    }

    for (ImpactBody& x : bs) {
        if (!x.hit) continue;
        btRigidBody* rb = x.rec->rb.get();
        btTransform pose = rb->getWorldTransform();
        pose.setOrigin(B(x.end));
        rb->setWorldTransform(pose);
        rb->setInterpolationWorldTransform(pose);
        rb->setLinearVelocity(B(x.v));
        rb->setAngularVelocity(B(x.w));
        world.updateSingleAabb(rb);
    }

    // The pairs that count as touching after the step: struck within it, or closer than the slop
    // and not closing in (a pair closing in is struck in the next step: it starts to touch there,
    // with the blow).
    for (const ImpactPair& p : pairs) {
        const ImpactBody& a = bs[p.i];
        const ImpactBody& b = bs[p.j];
        const double gap = glm::length(b.end - a.end) - (a.radius + b.radius);
        const glm::dvec3 va = a.loaded ? a.v : a.move, vb = b.loaded ? b.v : b.move;
        if (!p.struck && !(gap < slop && glm::dot(va - vb, b.end - a.end) <= 0)) continue;
        PhysicsColliderRecord* ca = a.rec->colliders[0];
        PhysicsColliderRecord* cb = b.rec->colliders[0];
        Pair t;
        const bool swap = ca->serial > cb->serial;
        t.a = swap ? cb : ca;
        t.b = swap ? ca : cb;
        t.key = Key(t.a->serial, t.b->serial);
        glm::dvec3 point = p.point, normal = p.normal;  // normal from j towards i
        if (!p.struck) {
            normal = glm::normalize(a.end - b.end);
            point = b.end + normal * b.radius;
        }
        t.point = Vector3(point);
        t.normal = Vector3(swap ? -normal : normal);
        t.impulse = float(p.impulse);
        t.depth = float(gap);
        t.spheres = true;
        impactTouching.push_back(t);
    }
    for (const Pair& t : before)
        if (!t.a->owner->rb->isActive() && !t.b->owner->rb->isActive()) impactTouching.push_back(t);
}

}  // namespace engine
