/*
 * Decides which collision objects may form a pair, reads the touching pairs out of Bullet's
 * manifolds after a step, and turns the changes since the last step into collision and trigger
 * callbacks. ShouldPair filters by layer and kind. TouchingNow builds one entry per collider pair
 * in touching, sorted by key, and DeliverContacts compares that list with pairs, the list kept
 * from the last call. The comparison walks both lists side by side, so it depends on both being
 * sorted with unique keys. Events carry handles rather than pointers, because a callback may
 * destroy what a later event refers to.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physicsworld;

// Which pairs meet (layers, kinds), which touch after a step, and the callbacks for them.

namespace physicsworld {

// The user index tells what the user pointer holds: a collider record for a static object, a body
// record for a body. The child index picks a collider only in a compound body; a negative or
// out-of-range index, or a plain body, falls back to the first collider. The result is null for a
// null object, another user index or a body without colliders, so callers must check it.
PhysicsColliderRecord* Resolve(const btCollisionObject* obj, int childIndex) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kStaticObject) return static_cast<PhysicsColliderRecord*>(obj->getUserPointer());
    if (obj->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<PhysicsBodyRecord*>(obj->getUserPointer());
    if (b->colliders.empty()) return nullptr;
    if (b->compound && childIndex >= 0 && size_t(childIndex) < b->colliders.size()) return b->colliders[size_t(childIndex)];
    return b->colliders[0];
}

// The pair's friction and restitution follow the two materials' combine rules.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int, int index1) {
    const PhysicsColliderRecord* a = Resolve(w0->getCollisionObject(), index0);
    const PhysicsColliderRecord* b = Resolve(w1->getCollisionObject(), index1);
    const PhysicMaterial* ma = a ? a->collider->material().get() : nullptr;
    const PhysicMaterial* mb = b ? b->collider->material().get() : nullptr;
    // PlanOnFace makes this same friction call for balls it steps itself, so a change to the rule
    // here has to be made there too, or the two paths give different motion.
    cp.m_combinedFriction = PhysicMaterial::CombinedFriction(ma, mb);
    cp.m_combinedRestitution = PhysicMaterial::CombinedBounciness(ma, mb);
    cp.m_combinedRollingFriction = 0;
    cp.m_combinedSpinningFriction = 0;
    return true;
}

}  // namespace physicsworld

// A body counts as a trigger only through allTriggers, so one that mixes solid and trigger
// colliders is paired as solid here, and TouchingNow sorts out its contacts collider by collider.
PhysicsWorld::Impl::Kind PhysicsWorld::Impl::KindOf(const btCollisionObject* o) {
    Kind k;
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const PhysicsBodyRecord*>(o->getUserPointer());
        k.layer = b->layer;
        k.hasBody = true;
        k.dynamic = !b->body->isKinematic();
        k.trigger = b->allTriggers;
        k.impactSphere = b->impactSphere;
    } else if (o->getUserIndex() == kStaticObject) {
        auto* c = static_cast<const PhysicsColliderRecord*>(o->getUserPointer());
        k.layer = c->layer;
        k.trigger = c->trigger;
    }
    return k;
}

// Row a of the matrix holds one bit per layer b, 32 in all. A layer outside 0 to 31 has no row or
// bit, so it collides with everything.
bool PhysicsWorld::Impl::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (matrix[size_t(a)] >> unsigned(b)) & 1u;
}

bool PhysicsWorld::Impl::ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
    const Kind k0 = KindOf(o0), k1 = KindOf(o1);
    if (!LayersCollide(k0.layer, k1.layer)) return false;
    if (impacts.enabled && k0.impactSphere && k1.impactSphere) return false;  // solved at the touch instead
    // One dynamic side is enough. Otherwise a trigger must be involved and at least one side must
    // have a body: a kinematic body meets a static trigger, but two kinematic solids, or two
    // statics, never pair.
    if (k0.dynamic || k1.dynamic) return true;
    return (k0.trigger || k1.trigger) && (k0.hasBody || k1.hasBody);
}

// The first serial fills the high half, so keys sort by it and then by the second: serials 3 and 7
// give 3 * 4294967296 + 7 = 12884901895.
uint64_t PhysicsWorld::Impl::Key(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

bool PhysicsWorld::Impl::OwnerDynamic(const PhysicsColliderRecord* c) {
    return c->owner && !c->owner->body->m_isKinematic;
}

void PhysicsWorld::Impl::TouchingNow() {
    scratch.clear();
    // Whether an object could have moved in the step (statics never do).
    auto stepped = [](const btCollisionObject* o) {
        return o->getUserIndex() == kBodyObject && static_cast<const PhysicsBodyRecord*>(o->getUserPointer())->stepped;
    };
    auto steppedRecord = [](const PhysicsColliderRecord* c) { return c->owner && c->owner->stepped; };
    // Between things that stood still, what touched still touches: kept as it was.
    for (const Pair& p : pairs)
        if (!p.spheres && !steppedRecord(p.a) && !steppedRecord(p.b)) scratch.push_back(p);
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Pairs where neither side stepped were already carried over from the last list; reading
        // their manifold as well would list them twice and add their impulses together.
        if (!stepped(o0) && !stepped(o1)) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            PhysicsColliderRecord* c0 = Resolve(o0, pt.m_index0);
            PhysicsColliderRecord* c1 = Resolve(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->inSim || !c1->inSim) continue;
            const bool trigger = c0->trigger || c1->trigger;
            const float dist = pt.getDistance();
            // A trigger needs real overlap, a negative distance. A solid contact counts below
            // slop, or at any distance if the solver applied an impulse, so a bounce that has
            // already parted is still reported.
            const bool touching = trigger ? dist < 0 : (dist < slop || pt.getAppliedImpulse() > 0);
            if (!touching) continue;
            if (trigger ? !(c0->owner || c1->owner) : !(OwnerDynamic(c0) || OwnerDynamic(c1))) continue;
            Pair p;
            // The lower serial becomes a, so a pair has the same key whichever way round Bullet
            // reports it. Serials 7 and 3 are swapped to a = 3, b = 7, and the normal is flipped
            // with them so that it points from b towards a.
            const bool swap = c0->serial > c1->serial;
            p.a = swap ? c1 : c0;
            p.b = swap ? c0 : c1;
            p.key = Key(p.a->serial, p.b->serial);
            p.trigger = trigger;
            p.point = Gl((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 towards body 0.
            p.normal = swap ? -Gl(pt.m_normalWorldOnB) : Gl(pt.m_normalWorldOnB);
            p.impulse = pt.getAppliedImpulse();
            p.depth = dist;
            scratch.push_back(p);
        }
    }
    scratch.insert(scratch.end(), impactTouching.begin(), impactTouching.end());
    // Ordered by pair, deepest point first, through small keys rather than the pairs themselves.
    order.clear();
    for (size_t k = 0; k < scratch.size(); ++k) order.push_back({scratch[k].key, scratch[k].depth, uint32_t(k)});
    // Overlap is negative distance, so ascending depth puts the deepest point first. The index
    // breaks ties, since std::sort alone does not keep equal entries in a fixed order.
    std::sort(order.begin(), order.end(), [](const PairOrder& x, const PairOrder& y) {
        if (x.key != y.key) return x.key < y.key;
        if (x.depth != y.depth) return x.depth < y.depth;
        return x.index < y.index;
    });
    touching.clear();
    // The first entry of each key supplies point, normal and depth, and the rest only add impulse:
    // points at depth -0.02 with impulse 1 and -0.01 with impulse 3 become one pair at -0.02 with
    // impulse 4.
    for (const PairOrder& o : order) {
        const Pair& p = scratch[o.index];
        if (!touching.empty() && touching.back().key == p.key) touching.back().impulse += p.impulse;
        else touching.push_back(p);
    }
}

Vector3 PhysicsWorld::Impl::PreVelocity(const PhysicsColliderRecord* c) {
    return c->owner ? c->owner->preVelocity : Vector3(0.0f);
}

PhysicsWorld::Impl::Event PhysicsWorld::Impl::MakeEvent(EventKind kind, const Pair& p) {
    Event e{kind, Handle<Collider>(p.a->collider), Handle<Collider>(p.b->collider),
            Handle<Rigidbody>(p.a->owner ? p.a->owner->body : nullptr),
            Handle<Rigidbody>(p.b->owner ? p.b->owner->body : nullptr)};
    e.point = p.point;
    e.normal = p.normal;
    // Velocity of a relative to b, from the stored preVelocity values; a collider without a body
    // counts as standing still.
    e.relativeVelocity = PreVelocity(p.a) - PreVelocity(p.b);
    e.impulse = p.impulse;
    return e;
}

void PhysicsWorld::Impl::DeliverContacts() {
    TouchingNow();
    // A reference, not a copy: after the swap below it names the old list.
    const std::vector<Pair>& now = touching;
    events.clear();
    // Exits first, so a ball moving from one trigger into the next leaves before it enters.
    size_t i = 0, j = 0;
    // With old keys 5 and 9 and new keys 5 and 12, this pass finds 9 gone and the next finds 12
    // new, while 5 raises nothing. Only triggers report an exit; a solid pair just drops out.
    while (i < pairs.size()) {
        while (j < now.size() && now[j].key < pairs[i].key) ++j;
        if ((j >= now.size() || now[j].key != pairs[i].key) && pairs[i].trigger)
            events.push_back(MakeEvent(EventKind::TriggerExit, pairs[i]));
        ++i;
    }
    i = 0;
    j = 0;
    while (j < now.size()) {
        while (i < pairs.size() && pairs[i].key < now[j].key) ++i;
        if (i >= pairs.size() || pairs[i].key != now[j].key)
            events.push_back(MakeEvent(now[j].trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, now[j]));
        ++j;
    }
    // Swapped before any callback runs, so pairs already describes the present contacts during
    // delivery.
    pairs.swap(touching);
    if (events.empty()) return;
    // Callbacks may step nothing but can query, move or switch things: deliver from a copy.
    std::vector<Event> batch;
    batch.swap(events);
    for (const Event& e : batch) Deliver(e);
    batch.clear();
    if (events.empty()) events.swap(batch);  // keep the buffer
}

std::vector<Handle<Component>> PhysicsWorld::Impl::Receivers(Collider* c, Rigidbody* body) {
    std::vector<Handle<Component>> out;
    auto add = [&out](GameObject* go) {
        for (const auto& comp : go->components()) out.emplace_back(comp.get());
    };
    add(c->gameObject());
    // The body may sit on another object than the collider, and then both get the callback; the
    // test keeps a shared object from being called twice.
    if (body && body->gameObject() != c->gameObject()) add(body->gameObject());
    return out;
}

void PhysicsWorld::Impl::Deliver(const Event& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) return;
    Rigidbody* ra = e.bodyA.Get();
    Rigidbody* rb = e.bodyB.Get();
    // Both lists are gathered before the first callback, so components added by a callback do not
    // receive this event.
    const auto toA = Receivers(a, ra);
    const auto toB = Receivers(b, rb);
    if (e.kind == EventKind::CollisionEnter) {
        Collision ca;
        ca.collider = b;
        ca.gameObject = b->gameObject();
        ca.rigidbody = rb;
        ca.thisCollider = a;
        ca.point = e.point;
        ca.normal = e.normal;
        ca.relativeVelocity = e.relativeVelocity;
        ca.impulse = e.impulse;
        // The same contact seen from b: the two sides trade places and the normal and relative
        // velocity change sign, while point and impulse stay.
        Collision cb = ca;
        cb.collider = a;
        cb.gameObject = a->gameObject();
        cb.rigidbody = ra;
        cb.thisCollider = b;
        cb.normal = -e.normal;
        cb.relativeVelocity = -e.relativeVelocity;
        for (const auto& h : toA)
            if (Component* c = h.Get(); c && !c->IsDestroyPending()) c->OnCollisionEnter(ca);
        // Callbacks on a's side may have destroyed either collider, so both handles are asked
        // again before b's side is called.
        if (!e.b.Get() || !e.a.Get()) return;
        for (const auto& h : toB)
            if (Component* c = h.Get(); c && !c->IsDestroyPending()) c->OnCollisionEnter(cb);
        return;
    }
    const bool enter = e.kind == EventKind::TriggerEnter;
    for (const auto& h : toA)
        if (Component* c = h.Get(); c && !c->IsDestroyPending()) enter ? c->OnTriggerEnter(b) : c->OnTriggerExit(b);
    if (!e.b.Get() || !e.a.Get()) return;
    for (const auto& h : toB)
        if (Component* c = h.Get(); c && !c->IsDestroyPending()) enter ? c->OnTriggerEnter(a) : c->OnTriggerExit(a);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        LoggerHelper::Warning("IgnoreLayerCollision: layer out of range", false);
        return;
    }
    auto& m = m_impl->matrix;
    // LayersCollide reads only the row of its first argument, so both rows must change together.
    // For layers 2 and 5, row 2 changes bit 5 (value 32) and row 5 changes bit 2 (value 4).
    const uint32_t ba = 1u << unsigned(a), bb = 1u << unsigned(b);
    if (ignore) {
        m[size_t(a)] &= ~bb;
        m[size_t(b)] &= ~ba;
    } else {
        m[size_t(a)] |= bb;
        m[size_t(b)] |= ba;
    }
    m_impl->refilterAll = true;  // existing pairs are re-judged when the objects are re-added
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return m_impl->LayersCollide(a, b); }

}  // namespace engine
