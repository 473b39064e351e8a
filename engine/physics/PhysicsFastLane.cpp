#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physicsworld;

// The fast lane. Most of a game is balls rolling or resting on the cloth, each touching nothing but
// the face under it. Bullet steps such a ball through its whole pipeline (bounds, pairs, islands,
// solver set-up, integration), yet all that decides its step is one sphere-box test and the exact
// face contact of DynamicsWorld::RestOnFace. Here those balls are stepped by the same calls and
// the same arithmetic, in the order Bullet applies them, and kept out of its islands, solver and
// integration; when no other body moves, only Bullet's pair bookkeeping runs. Their bounds and
// their other pairs still go through Bullet's broadphase and dispatcher at the usual moment, so
// pairs and contacts come and go as they would: the result is Bullet's to the bit. A ball over the
// seam of two pieces of cloth (beside every long cushion) is stepped on the one plane they make,
// as the solver's merge of the two contacts has it. A ball that could touch anything else (a
// cushion within touching distance, a pocket, a trigger), on a slope, fast enough for continuous
// collision, or about to fall asleep, stays with Bullet.

namespace {

// Bounds grown by Bullet's contact distance: beyond them no contact point can form.
void Grow(btVector3& lo, btVector3& hi) {
    const btVector3 g(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= g;
    hi += g;
}

bool Overlap(const btVector3& alo, const btVector3& ahi, const btVector3& blo, const btVector3& bhi) {
    return alo.x() <= bhi.x() && blo.x() <= ahi.x() && alo.y() <= bhi.y() && blo.y() <= ahi.y() && alo.z() <= bhi.z() &&
           blo.z() <= ahi.z();
}

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi) {
    return lo.x() >= outerLo.x() && lo.y() >= outerLo.y() && lo.z() >= outerLo.z() && hi.x() <= outerHi.x() &&
           hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

void StaticBounds(const btCollisionObject* o, btVector3& lo, btVector3& hi) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    lo = p->m_aabbMin;
    hi = p->m_aabbMax;
    Grow(lo, hi);
}

// Whether the sphere's centre lies within its radius, the box's margin and more than any contact
// distance of the box's core: where Bullet's sphere-box test could report a contact.
bool WithinReach(PhysicsBodyRecord& b, const btCollisionObject* box) {
    const btRigidBody* rb = b.rb.get();
    const btBoxShape* shape = static_cast<const btBoxShape*>(box->getCollisionShape());
    const btVector3& half = shape->getHalfExtentsWithoutMargin();
    const btVector3 rel = box->getWorldTransform().invXform(rb->getWorldTransform().getOrigin());
    const btVector3 closest(btMax(-half.x(), btMin(half.x(), rel.x())), btMax(-half.y(), btMin(half.y(), rel.y())),
                            btMax(-half.z(), btMin(half.z(), rel.z())));
    const btCollisionShape* sphere = rb->getCollisionShape();
    // The sphere's contact distance, worked out once per shape.
    if (b.spareShape != sphere) {
        b.spareShape = sphere;
        b.spare = btMax(gContactBreakingThreshold, sphere->getContactBreakingThreshold(gContactBreakingThreshold)) +
                  btScalar(0.01);
    }
    const btScalar reach = static_cast<const btSphereShape*>(sphere)->getRadius() + shape->getMargin() + b.spare;
    return (rel - closest).length2() <= reach * reach;
}

// Whether Bullet's test of the pair, run on the poses as they stand, leaves its solver nothing:
// the sphere apart from the box by more than the pair's processing distance (with room for the
// test's rounding, either body first), on a face that cannot be merged with a level face under it
// (a box whose contact lies on an upward face is left to Bullet).
bool OutOfTouch(const btRigidBody* rb, const btCollisionObject* box) {
    btScalar distance = 0;
    btVector3 normal;
    if (!physicsworld::DynamicsWorld::FaceDistance(rb, box, BT_LARGE_FLOAT, &distance, &normal)) return false;
    const btScalar processing = btMin(rb->getContactProcessingThreshold(), box->getContactProcessingThreshold());
    if (!(distance > processing + btScalar(1e-4))) return false;
    int axis = 0;
    btScalar nearness = 0;
    const btVector3 face = physicsworld::FaceOf(box, normal, &axis, &nearness);
    const btVector3& g = rb->getGravity();
    return !(face.dot(g) < -btScalar(0.9) * g.length());
}

}  // namespace

namespace physicsworld {

namespace {
// A body the fast lane holds out of Bullet's step (nothing else uses this state).
bool HeldOut(const btCollisionObject* o) { return o->getActivationState() == DISABLE_SIMULATION; }
}  // namespace

bool DynamicsWorld::FaceDistance(const btRigidBody* rb, const btCollisionObject* box, btScalar breaking, btScalar* out,
                                 btVector3* normalOut) {
    // Bullet's sphere-box test and its manifold's refresh, in their arithmetic: the closest point
    // of the box (its core, the margin added back along the normal), the point on the sphere,
    // both in their bodies' frames and back, and the gap between them along the normal.
    const btBoxShape* shape = static_cast<const btBoxShape*>(box->getCollisionShape());
    const btVector3& half = shape->getHalfExtentsWithoutMargin();
    const btScalar margin = shape->getMargin();
    const btTransform& bt = box->getWorldTransform();
    const btTransform& st = rb->getWorldTransform();
    const btScalar radius = static_cast<const btSphereShape*>(rb->getCollisionShape())->getRadius();
    // A box lying square to the axes (the bed's pieces): turning by its basis changes no value, so
    // only the moves to and from its origin are worked out.
    const btMatrix3x3& basis = bt.getBasis();
    const bool square = basis[0] == btVector3(1, 0, 0) && basis[1] == btVector3(0, 1, 0) && basis[2] == btVector3(0, 0, 1);
    const btVector3 rel = square ? st.getOrigin() - bt.getOrigin() : bt.invXform(st.getOrigin());
    btVector3 closest = rel;
    closest.setX(btMin(half.getX(), closest.getX()));
    closest.setX(btMax(-half.getX(), closest.getX()));
    closest.setY(btMin(half.getY(), closest.getY()));
    closest.setY(btMax(-half.getY(), closest.getY()));
    closest.setZ(btMin(half.getZ(), closest.getZ()));
    closest.setZ(btMax(-half.getZ(), closest.getZ()));
    const btScalar intersection = radius + margin;
    const btScalar reach = intersection + breaking;
    btVector3 normal = rel - closest;
    const btScalar dist2 = normal.length2();
    if (dist2 > reach * reach || dist2 <= SIMD_EPSILON) return false;  // apart, or the centre inside
    const btScalar length = normal.length();
    normal /= length;
    const btVector3 onBox = square ? (closest + normal * margin) + bt.getOrigin() : bt(closest + normal * margin);
    const btScalar depth = length - intersection;
    const btVector3 n = square ? normal : basis * normal;
    if (depth > breaking) return false;
    const btVector3 onSphere = onBox + n * depth;
    const btVector3 a = st(st.invXform(onSphere));
    const btVector3 b = square ? (onBox - bt.getOrigin()) + bt.getOrigin() : bt(bt.invXform(onBox));
    const btScalar distance = (a - b).dot(n);
    if (distance > breaking) return false;
    *out = distance;
    *normalOut = n;
    return true;
}

namespace {

// The manifold of the sphere's pair with `box`, when the pair has exactly one.
btPersistentManifold* OnlyManifold(btOverlappingPairCache* cache, btManifoldArray& scratch, btRigidBody* rb,
                                   const btCollisionObject* box) {
    btBroadphasePair* pair = cache->findPair(rb->getBroadphaseHandle(), const_cast<btCollisionObject*>(box)->getBroadphaseHandle());
    if (!pair || !pair->m_algorithm) return nullptr;
    scratch.resize(0);
    pair->m_algorithm->getAllContactManifolds(scratch);
    return scratch.size() == 1 ? scratch[0] : nullptr;
}

bool Level(const btRigidBody* rb, const btVector3& face) {
    const btVector3& g = rb->getGravity();
    return face.dot(g) < -btScalar(0.99999) * g.length();
}

}  // namespace

bool DynamicsWorld::PlanAloneOnFace(btRigidBody* rb, const btCollisionObject* box, btScalar dt,
                                    FacePlan* plan) {
    btPersistentManifold* m = OnlyManifold(getPairCache(), m_pairManifolds, rb, box);
    if (!m) return false;
    // Touching as Bullet's last test of the pair found it (the sphere the manifold's first body).
    if (m->getNumContacts() != 1 || m->getBody0() != rb) return false;
    btScalar distance = 0;
    btVector3 normal;
    if (!FaceDistance(rb, box, m->getContactBreakingThreshold(), &distance, &normal)) return false;
    int axis = 0;
    btScalar nearness = 0;
    const btVector3 face = FaceOf(box, normal, &axis, &nearness);
    if (!(nearness > btScalar(0.99999))) return false;  // on an edge
    // A level face only (the bed): on a slope the ball is Bullet's.
    if (!Level(rb, face)) return false;
    plan->emptied = nullptr;
    plan->retest = false;
    return PlanOnFace(rb, box, m, face, distance, dt, plan);
}

bool DynamicsWorld::PlanOnSeam(btRigidBody* rb, const btCollisionObject* a, const btCollisionObject* b, btScalar dt,
                               FacePlan* plan) {
    btPersistentManifold* ma = OnlyManifold(getPairCache(), m_pairManifolds, rb, a);
    btPersistentManifold* mb = OnlyManifold(getPairCache(), m_pairManifolds, rb, b);
    if (!ma || !mb) return false;
    btScalar da = 0, db = 0;
    btVector3 na, nb;
    const bool touchA = FaceDistance(rb, a, ma->getContactBreakingThreshold(), &da, &na);
    const bool touchB = FaceDistance(rb, b, mb->getContactBreakingThreshold(), &db, &nb);
    if (!touchA && !touchB) return false;
    if (touchA != touchB) {
        // Near the seam, on one piece only: that face alone, once Bullet's test of the other
        // (which runs as usual) finds nothing where nothing was.
        if ((touchA ? mb : ma)->getNumContacts() != 0) return false;
        return PlanAloneOnFace(rb, touchA ? a : b, dt, plan);
    }
    // The merge keeps the contact met first (in the dispatcher's order) and empties the other.
    if (mb->m_index1a < ma->m_index1a) {
        std::swap(a, b);
        std::swap(ma, mb);
        std::swap(na, nb);
    }
    // The other was emptied by the last step's merge, and Bullet's test of the pair gives it one
    // point again. The kept one holds its point (then it is kept out of Bullet's test, as a face's
    // contact in the fast lane is) or gets its first from that test.
    if (mb->getNumContacts() != 0 || ma->getNumContacts() > 1 || ma->getBody0() != rb) return false;
    // One plane: the faces and their heights as Describe works them out, compared as the merge does.
    int axisA = 0, axisB = 0;
    btScalar nearA = 0, nearB = 0;
    const btVector3 faceA = FaceOf(a, na, &axisA, &nearA), faceB = FaceOf(b, nb, &axisB, &nearB);
    const btVector3 halfA = static_cast<const btBoxShape*>(a->getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 halfB = static_cast<const btBoxShape*>(b->getCollisionShape())->getHalfExtentsWithMargin();
    const btScalar offsetA = faceA.dot(a->getWorldTransform().getOrigin()) + halfA[axisA];
    const btScalar offsetB = faceB.dot(b->getWorldTransform().getOrigin()) + halfB[axisB];
    if (faceA.dot(faceB) < btScalar(0.99999) || btFabs(offsetA - offsetB) > btScalar(1e-5)) return false;
    if (!Level(rb, faceA)) return false;
    // The merged point, square to the plane, in the merge's arithmetic.
    const btTransform& st = rb->getWorldTransform();
    const btVector3 c = st.getOrigin();
    const btScalar r = static_cast<const btSphereShape*>(rb->getCollisionShape())->getRadius();
    const btScalar height = faceA.dot(c) - offsetA;
    const btVector3 onPlane = c - faceA * height, onSphere = c - faceA * r;
    plan->emptied = mb;
    plan->retest = ma->getNumContacts() == 0;
    plan->normalOnB = faceA;
    plan->onA = onSphere;
    plan->onB = onPlane;
    plan->localA = st.invXform(onSphere);
    plan->localB = a->getWorldTransform().invXform(onPlane);
    return PlanOnFace(rb, a, ma, faceA, height - r, dt, plan);
}

bool DynamicsWorld::PlanOnFace(btRigidBody* rb, const btCollisionObject* box, btPersistentManifold* m,
                               const btVector3& face, btScalar distance, btScalar dt, FacePlan* plan) {
    // The pair's friction, as the contact hook sets it.
    const PhysicsColliderRecord* ra = Resolve(rb, -1);
    const PhysicsColliderRecord* rbox = Resolve(box, -1);
    const btScalar friction = PhysicMaterial::CombinedFriction(ra ? ra->collider->material().get() : nullptr,
                                                               rbox ? rbox->collider->material().get() : nullptr);
    const btVector3& centre = rb->getWorldTransform().getOrigin();

    // The world's gravity for this step, as its applyGravity adds it; taken back if the step is not ours.
    const btVector3 force0 = rb->getTotalForce(), torque0 = rb->getTotalTorque();
    rb->applyGravity();
    auto undo = [&] {
        rb->clearForces();
        rb->applyCentralForce(force0);
        rb->applyTorque(torque0);
        return false;
    };
    btContactSolverInfo& info = getSolverInfo();
    info.m_timeStep = dt;
    FaceRest rest;
    if (!SolveOnFace(rb, face, distance, m->getContactProcessingThreshold(), friction, rb->getTotalForce(), info, &rest))
        return undo();
    btVector3 origin = centre;
    if (distance != 0) origin -= face * distance;
    // The solver's hand-back to a body with no constraint of its own: its (nil) velocity change,
    // then the external forces over the step.
    const btVector3 v = (rest.v + btVector3(0, 0, 0)) + rb->getTotalForce() * rb->getInvMass() * dt;
    const btVector3 w = (rest.w + btVector3(0, 0, 0)) + rb->getTotalTorque() * rb->getInvInertiaTensorWorld() * dt;
    // Fast enough for the continuous-collision sweep: Bullet's.
    const btScalar ccd = rb->getCcdSquareMotionThreshold();
    if (getDispatchInfo().m_useContinuous && ccd != 0 && ccd < ((origin + v * dt) - origin).length2()) return undo();
    plan->box = box;
    plan->manifold = m;
    plan->v = v;
    plan->w = w;
    plan->origin = origin;
    plan->impulse = rest.jn;
    return true;
}

void DynamicsWorld::CommitAloneOnFace(btRigidBody* rb, const FacePlan& plan, btScalar dt) {
    rb->setLinearVelocity(plan.v);
    rb->setAngularVelocity(plan.w);
    rb->getWorldTransform().setOrigin(plan.origin);
    btManifoldPoint& pt = plan.manifold->getContactPoint(0);
    if (plan.emptied) {
        // Over a seam: the kept point square to the plane, the other contact emptied, as the merge leaves them.
        pt.m_normalWorldOnB = plan.normalOnB;
        pt.m_positionWorldOnA = plan.onA;
        pt.m_positionWorldOnB = plan.onB;
        pt.m_localPointA = plan.localA;
        pt.m_localPointB = plan.localB;
        plan.emptied->clearManifold();
    }
    pt.setDistance(0);
    pt.m_appliedImpulse = plan.impulse;
    rb->setHitFraction(1);
    btTransform next;
    rb->predictIntegratedTransform(dt, next);
    rb->proceedToTransform(next);
    // The world's sleep bookkeeping.
    rb->updateDeactivation(dt);
    if (rb->wantsSleeping()) {
        if (rb->getActivationState() == ACTIVE_TAG) rb->setActivationState(WANTS_DEACTIVATION);
    } else if (rb->getActivationState() != DISABLE_DEACTIVATION) {
        rb->setActivationState(ACTIVE_TAG);
    }
    rb->clearForces();
}

void DynamicsWorld::updateAabbs() {
    const btScalar threshold = gContactBreakingThreshold;
    const btVector3 contact(threshold, threshold, threshold);
    const bool sweep = getDispatchInfo().m_useContinuous;
    if (m_movableStale) {
        m_movable.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (!o->isStaticObject() || o->isActive()) m_movable.push_back(o);
        }
        m_movableStale = false;
    }
    const int count = m_forceUpdateAllAabbs ? m_collisionObjects.size() : int(m_movable.size());
    for (int i = 0; i < count; ++i) {
        btCollisionObject* o = m_forceUpdateAllAabbs ? m_collisionObjects[i] : m_movable[size_t(i)];
        if (!(m_forceUpdateAllAabbs || o->isActive() || HeldOut(o))) continue;
        // A moving sphere, every ball every step: its bounds as updateSingleAabb works them out
        // (the pose and the predicted pose, each grown by the radius and the contact distance),
        // without its calls through the shape.
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE || !sweep ||
            o->getInternalType() != btCollisionObject::CO_RIGID_BODY || o->isStaticOrKinematicObject()) {
            updateSingleAabb(o);
            continue;
        }
        const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
        const btVector3 extent(r, r, r);
        const btVector3& at = o->getWorldTransform().getOrigin();
        const btVector3& next = o->getInterpolationWorldTransform().getOrigin();
        btVector3 lo = (at - extent) - contact, hi = (at + extent) + contact;
        lo.setMin((next - extent) - contact);
        hi.setMax((next + extent) + contact);
        if ((hi - lo).length2() < btScalar(1e12)) m_broadphasePairCache->setAabb(o->getBroadphaseHandle(), lo, hi, m_dispatcher1);
        else updateSingleAabb(o);  // Bullet's handling of a body flung away
    }
}

void DynamicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    btCollisionObject* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    btCollisionObject* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool held0 = HeldOut(o0), held1 = HeldOut(o1);
    if (!held0 && !held1) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // Its face: the fast lane's.
    const auto* held = static_cast<const PhysicsBodyRecord*>((held0 ? o0 : o1)->getUserPointer());
    if (held->plan.box == (held0 ? o1 : o0) && !held->plan.retest) return;
    // Anything else, as for an awake body: awake it is for the test (an algorithm made for a body
    // at rest would never get a manifold, and the pair would never touch).
    btCollisionObject* body = held0 ? o0 : o1;
    body->forceActivationState(ACTIVE_TAG);
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    body->forceActivationState(DISABLE_SIMULATION);
}

}  // namespace physicsworld

const btCollisionObject* PhysicsWorld::Impl::LoneSupport(PhysicsBodyRecord& b, const btVector3& lo, const btVector3& hi,
                                                         const btCollisionObject** seam) {
    *seam = nullptr;
    // The statics near the sphere, looked up again once it leaves the region they were found for.
    if (b.nearVersion != staticsVersion || !Inside(lo, hi, b.nearMin, b.nearMax)) {
        const btVector3 reach(0.5f, 0.5f, 0.5f);
        b.nearMin = lo - reach;
        b.nearMax = hi + reach;
        b.nearVersion = staticsVersion;
        b.nearStatics.clear();
        for (auto& cp : colliders) {
            const btCollisionObject* o = cp->object.get();
            if (!o || !cp->inSim || !ShouldPair(b.rb.get(), o)) continue;
            PhysicsBodyRecord::NearStatic near{o, {}, {}};
            StaticBounds(o, near.lo, near.hi);
            if (Overlap(near.lo, near.hi, b.nearMin, b.nearMax)) b.nearStatics.push_back(near);
        }
    }
    // Of the statics its bounds meet, the ones it could touch now: a box only within Bullet's
    // contact distance of it (with room to spare), so a ball beside a cushion still rests on one
    // face alone. Two boxes may be the two pieces of cloth of a seam; more are Bullet's.
    const btCollisionObject* support = nullptr;
    int met = 0;
    for (const PhysicsBodyRecord::NearStatic& near : b.nearStatics)
        if (Overlap(near.lo, near.hi, lo, hi)) {
            support = near.object;
            ++met;
        }
    if (met > 1) {
        support = nullptr;
        const btCollisionObject* apart = nullptr;  // the first box within reach but out of touch
        for (const PhysicsBodyRecord::NearStatic& near : b.nearStatics) {
            if (!Overlap(near.lo, near.hi, lo, hi)) continue;
            if (near.object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                if (!WithinReach(b, near.object)) continue;
                if (OutOfTouch(b.rb.get(), near.object)) {
                    if (!apart) apart = near.object;
                    continue;
                }
            }
            if (!support) {
                support = near.object;
            } else if (!*seam) {
                *seam = near.object;
            } else {
                return nullptr;
            }
        }
        // Beside a box and over none: the ball is off the bed's faces, Bullet's.
        if (!support) return nullptr;
    }
    auto solidBox = [](const btCollisionObject* o) {
        return o->hasContactResponse() && o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    };
    if (!support || !solidBox(support) || (*seam && !solidBox(*seam))) return nullptr;
    return support;
}

bool PhysicsWorld::Impl::StepFastLane(float dt) {
    fastLane.clear();
    bool forBullet = false;
    // Continuous-collision contacts of the last step are Bullet's to release; other dynamic bodies
    // share islands with the spheres near them.
    bool open = fastLaneOn && !world.HasPredictiveContacts();
    for (auto& bp : bodies)
        if (open && bp->inSim && !bp->impactSphere && !bp->body->m_isKinematic) open = false;
    // Kinematic bodies: the spheres whose bounds meet theirs stay with Bullet.
    kinematicBounds.clear();
    if (open)
        for (auto& bp : bodies) {
            PhysicsBodyRecord& k = *bp;
            if (!k.inSim || k.impactSphere) continue;
            btVector3 lo, hi;
            k.rb->getCollisionShape()->getAabb(k.rb->getWorldTransform(), lo, hi);
            lo.setMin(k.rb->getBroadphaseHandle()->m_aabbMin);
            hi.setMax(k.rb->getBroadphaseHandle()->m_aabbMax);
            Grow(lo, hi);
            kinematicBounds.push_back({lo, hi});
        }
    for (auto& bp : bodies) {
        PhysicsBodyRecord& b = *bp;
        if (!b.inSim) continue;
        btRigidBody* rb = b.rb.get();
        const bool candidate = open && b.impactSphere && b.stepped && !b.hasMoveTarget &&
                               rb->getActivationState() == ACTIVE_TAG && rb->getLinearDamping() == 0 &&
                               rb->getAngularDamping() == 0;
        if (!candidate) {
            forBullet = forBullet || b.stepped;
            continue;
        }
        // Too fast for a plain step: Bullet sweeps it.
        const btVector3 move = rb->getLinearVelocity() * dt;
        const btScalar ccd = rb->getCcdSquareMotionThreshold();
        // Its bounds over the step, as Bullet's broadphase takes them (a sphere's reach is its margin).
        const btVector3& now = rb->getWorldTransform().getOrigin();
        const btScalar reach = rb->getCollisionShape()->getMargin();
        const btVector3 extent(reach, reach, reach);
        btVector3 lo = now, hi = now;
        lo.setMin(now + move);
        hi.setMax(now + move);
        lo -= extent;
        hi += extent;
        Grow(lo, hi);
        bool clear = !(ccd > 0 && ccd < move.length2());
        for (const auto& kb : kinematicBounds) clear = clear && !Overlap(lo, hi, kb.first, kb.second);
        const btCollisionObject* seam = nullptr;
        const btCollisionObject* support = clear ? LoneSupport(b, lo, hi, &seam) : nullptr;
        const bool planned = support && (seam ? world.PlanOnSeam(rb, support, seam, dt, &b.plan)
                                              : world.PlanAloneOnFace(rb, support, dt, &b.plan));
        if (!planned) {
            b.plan = {};
            forBullet = true;
            continue;
        }
        b.fastLane = true;
        // Where Bullet's motion prediction puts it, for its bounds.
        rb->setInterpolationWorldTransform(btTransform(rb->getWorldTransform().getBasis(), now + move));
        // Out of Bullet's step: skipped by its islands, solver and integration.
        b.heldActivation = rb->getActivationState();
        b.heldDeactivation = rb->getDeactivationTime();
        rb->forceActivationState(DISABLE_SIMULATION);
        fastLane.push_back(&b);
    }
    return forBullet;
}

void PhysicsWorld::Impl::EndFastLane(float dt) {
    for (PhysicsBodyRecord* b : fastLane) {
        btRigidBody* rb = b->rb.get();
        rb->forceActivationState(b->heldActivation);
        rb->setDeactivationTime(b->heldDeactivation);
        physicsworld::DynamicsWorld::CommitAloneOnFace(rb, b->plan, dt);
        b->fastLane = false;
        b->plan = {};
    }
    fastLane.clear();
}

}  // namespace engine
