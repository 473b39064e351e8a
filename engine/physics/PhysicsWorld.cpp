#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physicsworld;

// Stepping and transform sync: the world's life, its settings, moving poses between the transforms
// and Bullet, and the step itself. Bodies and colliders entering the simulation are in
// PhysicsBodies.cpp, contacts in PhysicsContacts.cpp, casts and overlaps in PhysicsQueries.cpp.

PhysicsWorld::Impl::Impl() : owner(World::Current()) {
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    dispatcher.setNearCallback(&DynamicsWorld::NearCallback);
    matrix.fill(0xffffffffu);
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(Bt(gravity));
    world.setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_splitImpulse = 1;
    info.m_splitImpulsePenetrationThreshold = 0;  // otherwise head-on hits gain energy
    info.m_numIterations = 10;
    info.m_restitutionVelocityThreshold = 0.2f;
    // Bullet's contact hook is one global for every world: set while any physics world lives.
    ++s_liveWorlds;
    gContactAddedCallback = &ContactAdded;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& b : bodies) {
        if (b->inSim) world.removeRigidBody(b->rb.get());
        b->inSim = false;
        b->body->m_record = nullptr;
        b->body->m_world = nullptr;
    }
    for (auto& c : colliders) {
        if (c->object) world.removeCollisionObject(c->object.get());
        c->collider->m_record = nullptr;
        c->collider->m_world = nullptr;
    }
    if (--s_liveWorlds == 0 && gContactAddedCallback == &ContactAdded) gContactAddedCallback = nullptr;
}

void PhysicsWorld::Impl::Sync() {
    Reconcile();
    for (auto& bp : bodies) {
        PhysicsBodyRecord& b = *bp;
        if (!b.inSim) continue;
        GameObject* go = b.body->gameObject();
        if (go->layer() != b.layer) {
            b.needsRebuild = true;
            structureDirty = true;
        }
        Transform* t = go->transform();
        if (!t->hasChanged) continue;
        t->hasChanged = false;
        if (t->lossyScale() != b.scale) {
            b.needsRebuild = true;  // the rebuild reads the new pose too
            structureDirty = true;
            continue;
        }
        PullPose(b, t);
    }
    // The statics only when one of them moved or changed layer since the last look.
    const uint64_t seen = owner ? owner->watchedChanges() : staticsSeen + 1;
    if (seen == staticsSeen) {
        Reconcile();
        return;
    }
    staticsSeen = seen;
    // Two passes: two static colliders may share an object, and its flag.
    bool anyMoved = false;
    for (auto& cp : colliders) {
        PhysicsColliderRecord& c = *cp;
        c.moved = c.object && c.collider->gameObject()->transform()->hasChanged;
        anyMoved = anyMoved || c.moved;
        if (c.object && c.collider->gameObject()->layer() != c.layer) {
            c.shapeDirty = true;
            structureDirty = true;
        }
    }
    if (anyMoved) {
        for (auto& cp : colliders) {
            PhysicsColliderRecord& c = *cp;
            if (!c.moved) continue;
            Transform* t = c.collider->gameObject()->transform();
            t->hasChanged = false;
            if (t->lossyScale() != c.scale) {
                c.shapeDirty = true;
                structureDirty = true;
                continue;
            }
            const Vector3 p = t->position();
            const Quaternion q = t->rotation();
            if (p != c.pos || q != c.rot) {
                c.pos = p;
                c.rot = q;
                c.object->setWorldTransform(StaticPose(c));
                world.updateSingleAabb(c.object.get());
                ++staticsVersion;
            }
        }
    }
    Reconcile();
}

bool PhysicsWorld::Impl::SamePose(const Vector3& p, const Quaternion& q, const Vector3& bp, const Quaternion& bq) {
    const Vector3 d = glm::abs(p - bp);
    const float tol = 1e-6f * (1.0f + std::max(std::fabs(bp.x), std::max(std::fabs(bp.y), std::fabs(bp.z))));
    if (d.x > tol || d.y > tol || d.z > tol) return false;
    return std::fabs(glm::dot(q, bq)) >= 1.0f - 1e-7f;
}

void PhysicsWorld::Impl::PullPose(PhysicsBodyRecord& b, Transform* t) {
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    if (SamePose(p, q, b.pos, b.rot)) return;
    b.pos = p;
    b.rot = q;
    Teleport(b);
}

void PhysicsWorld::Impl::Teleport(PhysicsBodyRecord& b) {
    btRigidBody* rb = b.rb.get();
    const btTransform pose = Bt(b.rot, b.pos);
    rb->setWorldTransform(pose);
    rb->setInterpolationWorldTransform(pose);
    rb->updateInertiaTensor();
    if (!b.body->m_isKinematic) rb->activate(true);
    world.updateSingleAabb(rb);
    b.teleported = true;
}

void PhysicsWorld::Impl::SyncOne(PhysicsBodyRecord& b) {
    Reconcile();
    if (!b.inSim) return;
    Transform* t = b.body->transform();
    if (!t->hasChanged) return;
    if (t->lossyScale() != b.scale) {
        Sync();
        return;
    }
    t->hasChanged = false;
    PullPose(b, t);
}

bool PhysicsWorld::Impl::IdentityChain(const Transform* t) {
    for (; t; t = t->parent())
        if (t->localPosition() != Vector3(0.0f) || t->localRotation() != Quaternion(1, 0, 0, 0) ||
            t->localScale() != Vector3(1.0f))
            return false;
    return true;
}

void PhysicsWorld::Impl::WriteBack(PhysicsBodyRecord& b) {
    const btTransform& pose = b.rb->getWorldTransform();
    const Vector3 p = Gl(pose.getOrigin());
    const Quaternion q = Gl(pose.getRotation());
    Transform* t = b.body->transform();
    // A body awake but at rest: its transform already says so.
    if (p == b.pos && q == b.rot && !t->hasChanged) return;
    b.pos = p;
    b.rot = q;
    // Under parents that do nothing (the usual "Balls" folder) the world pose is the local one,
    // without the matrix inverse a world-space set costs.
    if (IdentityChain(t->parent())) {
        t->SetLocalPositionAndRotation(b.pos, b.rot);
    } else {
        t->SetPositionAndRotation(b.pos, b.rot);
    }
    t->hasChanged = false;
}

bool PhysicsWorld::Impl::AnythingMoves() const {
    for (const auto& bp : bodies) {
        const PhysicsBodyRecord& b = *bp;
        if (!b.inSim) continue;
        if (b.hasMoveTarget || b.teleported) return true;
        // A kinematic body that is not being moved moves nothing.
        if (!b.body->m_isKinematic && b.rb->isActive()) return true;
    }
    return false;
}

void PhysicsWorld::Impl::Step(float dt) {
    Sync();
    if (!AnythingMoves()) {
        // Every body sleeps: Bullet's step would find the same contacts and move nothing.
        steps += 1;
        lastDt = dt;
        simTime += dt;
        return;
    }
    for (auto& bp : bodies) {
        PhysicsBodyRecord& b = *bp;
        if (!b.inSim) continue;
        btRigidBody* rb = b.rb.get();
        b.preVelocity = Gl(rb->getLinearVelocity());
        b.wasActive = rb->isActive();
        b.stepped = (b.wasActive && !b.body->m_isKinematic) || b.hasMoveTarget || b.teleported;
        b.teleported = false;
        if (b.hasMoveTarget) {
            const btTransform target = Bt(b.moveRot, b.movePos);
            rb->setWorldTransform(target);  // kinematic: Bullet sweeps from the previous pose
            if (!b.body->m_isKinematic) {
                rb->setInterpolationWorldTransform(target);
                rb->activate(true);
            }
            rb->updateInertiaTensor();
            b.lastKinematicMove = simTime;
        }
        if (b.impactSphere) b.stepStart = rb->getWorldTransform().getOrigin();
    }
    const bool forBullet = StepFastLane(dt);
    if (forBullet) {
        world.stepSimulation(dt, 0, dt);
        ++bulletSteps;
    } else {
        // Only the fast lane moves: Bullet's pair bookkeeping still runs, so that pairs come and go
        // as they would had it stepped.
        world.getDispatchInfo().m_timeStep = dt;
        world.getDispatchInfo().m_stepCount = 0;
        world.performDiscreteCollisionDetection();
    }
    fastLaneBodySteps += int64_t(fastLane.size());
    EndFastLane(dt);
    ResolveSphereImpacts(dt);
    steps += 1;
    lastDt = dt;
    simTime += dt;
    for (auto& bp : bodies) {
        PhysicsBodyRecord& b = *bp;
        if (!b.inSim) continue;
        btRigidBody* rb = b.rb.get();
        b.stepped = b.stepped || (rb->isActive() && !b.body->m_isKinematic);  // a sleeper struck awake
        if (b.body->m_isKinematic) {
            if (b.hasMoveTarget) WriteBack(b);
        } else if (b.wasActive || rb->isActive() || b.hasMoveTarget) {
            const float maxW = b.body->m_maxAngularVelocity;
            const btVector3 w = rb->getAngularVelocity();
            if (std::isfinite(maxW) && w.length2() > maxW * maxW) rb->setAngularVelocity(w * (maxW / w.length()));
            // The gyroscopic term ignores the angular factor; keep frozen axes exactly still.
            if (const int c = b.body->m_constraints) {
                rb->setLinearVelocity(Bt(MaskLinear(Gl(rb->getLinearVelocity()), c)));
                rb->setAngularVelocity(Bt(MaskAngular(Gl(rb->getAngularVelocity()), c)));
            }
            WriteBack(b);
        }
        b.hasMoveTarget = false;
    }
    DeliverContacts();
}

namespace physicsworld {

void DynamicsWorld::Describe(SphereContact& c) const {
    const btPersistentManifold* m = c.manifold;
    const btCollisionObject* other = c.sphereFirst ? m->getBody1() : m->getBody0();
    if (m->getNumContacts() != 1 || !other->isStaticObject() || !other->hasContactResponse() ||
        other->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return;
    // A lone point against a static box: the face it lies on (the box axis nearest its normal),
    // and whether it lies on that face rather than on an edge.
    const btManifoldPoint& pt = m->getContactPoint(0);
    const btVector3 toSphere = c.sphereFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
    int axis = 0;
    btScalar nearness = 0;
    c.onBox = true;
    c.face = FaceOf(other, toSphere, &axis, &nearness);
    const btVector3 half = static_cast<const btBoxShape*>(other->getCollisionShape())->getHalfExtentsWithMargin();
    c.offset = c.face.dot(other->getWorldTransform().getOrigin()) + half[axis];
    c.onFace = nearness > btScalar(0.99999);
}

void DynamicsWorld::PrepareSphereContacts(const btContactSolverInfo& info) {
    m_sphereContacts.clear();
    m_rested.clear();
    btDispatcher* d = getDispatcher();
    const int n = d->getNumManifolds();
    auto awakeSphere = [](const btCollisionObject* o) {
        return !o->isStaticOrKinematicObject() && o->isActive() &&
               o->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    };
    auto counted = [](const btPersistentManifold* m) {
        return m->getNumContacts() > 0;
    };
    // First each awake sphere's number of contact points (kept on the sphere for this pass).
    ++m_pass;
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        if (!counted(m)) continue;
        for (int side = 0; side < 2; ++side) {
            btCollisionObject* sphere = const_cast<btCollisionObject*>(side == 0 ? m->getBody0() : m->getBody1());
            if (!awakeSphere(sphere)) continue;
            if (sphere->getUserIndex2() != m_pass) {
                sphere->setUserIndex2(m_pass);
                sphere->setUserIndex3(0);
            }
            sphere->setUserIndex3(sphere->getUserIndex3() + m->getNumContacts());
        }
    }
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        if (!counted(m)) continue;
        const bool predictive = m_predictiveManifolds.findLinearSearch(m) != m_predictiveManifolds.size();
        for (int side = 0; side < 2; ++side) {
            const btCollisionObject* sphere = side == 0 ? m->getBody0() : m->getBody1();
            if (!awakeSphere(sphere)) continue;
            SphereContact c{sphere, sphere->getBroadphaseHandle()->m_uniqueId, 0, m, side == 0, false, btVector3(0, 0, 0), 0, false};
            // The usual case, a ball alone on the cloth: straight to the exact contact.
            if (sphere->getUserIndex3() == 1) {
                if (predictive) continue;
                Describe(c);
                if (c.onFace) RestOnFace(c, info);
                continue;
            }
            if (!predictive) Describe(c);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                c.sequence = int(m_sphereContacts.size());
                c.point = j;
                c.predictive = predictive;
                m_sphereContacts.push_back(c);
            }
        }
    }
    if (m_sphereContacts.empty()) return;
    // Each sphere's contacts side by side (in manifold order within a sphere, so it is repeatable).
    std::sort(m_sphereContacts.begin(), m_sphereContacts.end(), [](const SphereContact& x, const SphereContact& y) {
        return x.sphereOrder != y.sphereOrder ? x.sphereOrder < y.sphereOrder : x.sequence < y.sequence;
    });
    for (size_t first = 0, end = 0; first < m_sphereContacts.size(); first = end) {
        const btCollisionObject* sphere = m_sphereContacts[first].sphere;
        end = first;
        while (end < m_sphereContacts.size() && m_sphereContacts[end].sphere == sphere) ++end;
        // Seams: contacts with boxes whose faces lie in one plane become one, square to it.
        for (size_t a = first; a < end; ++a) {
            SphereContact& p = m_sphereContacts[a];
            if (!p.onBox || p.merged) continue;
            bool seam = false;
            for (size_t b = a + 1; b < end; ++b) {
                SphereContact& q = m_sphereContacts[b];
                if (!q.onBox || q.merged || p.face.dot(q.face) < btScalar(0.99999) || btFabs(p.offset - q.offset) > btScalar(1e-5))
                    continue;
                q.merged = true;
                q.manifold->clearManifold();
                seam = true;
            }
            if (!seam) continue;
            const btTransform& st = sphere->getWorldTransform();
            const btVector3 c = st.getOrigin();
            const btScalar r = static_cast<const btSphereShape*>(sphere->getCollisionShape())->getRadius();
            const btScalar height = p.face.dot(c) - p.offset;
            const btVector3 onPlane = c - p.face * height, onSphere = c - p.face * r;
            btManifoldPoint& pt = p.manifold->getContactPoint(0);
            const btCollisionObject* box = p.sphereFirst ? p.manifold->getBody1() : p.manifold->getBody0();
            pt.m_normalWorldOnB = p.sphereFirst ? p.face : -p.face;
            pt.m_positionWorldOnA = p.sphereFirst ? onSphere : onPlane;
            pt.m_positionWorldOnB = p.sphereFirst ? onPlane : onSphere;
            pt.m_localPointA = (p.sphereFirst ? st : box->getWorldTransform()).invXform(pt.m_positionWorldOnA);
            pt.m_localPointB = (p.sphereFirst ? box->getWorldTransform() : st).invXform(pt.m_positionWorldOnB);
            pt.setDistance(height - r);
            p.onFace = true;
        }
        // A sphere whose one contact is a face under it, pressed or resting (slower than a
        // bounce), needs no solver: that single contact is solved exactly here. A point the solver
        // skips (farther than its pair's processing distance, as a cushion beside a ball on the
        // bed, or against a trigger) does not count.
        const SphereContact* only = nullptr;
        int live = 0;
        for (size_t a = first; a < end; ++a) {
            const SphereContact& c = m_sphereContacts[a];
            if (c.merged) continue;
            const btCollisionObject* other = c.sphereFirst ? c.manifold->getBody1() : c.manifold->getBody0();
            if (!c.predictive && (!other->hasContactResponse() || c.manifold->getContactPoint(c.point).getDistance() >
                                                                      c.manifold->getContactProcessingThreshold()))
                continue;
            only = &c;
            ++live;
        }
        if (live == 1 && only->onFace && !only->predictive) RestOnFace(*only, info);
    }
}

bool DynamicsWorld::SolveOnFace(const btRigidBody* rb, const btVector3& face, btScalar distance, btScalar touching,
                                btScalar friction, const btVector3& totalForce, const btContactSolverInfo& info, FaceRest* out) {
    if (distance > touching) return false;  // not touching
    if (!rb || rb->getInvMass() <= 0) return false;
    // Frozen axes are the solver's to honour.
    if (rb->getLinearFactor() != btVector3(1, 1, 1) || rb->getAngularFactor() != btVector3(1, 1, 1)) return false;
    const btScalar dt = info.m_timeStep;
    // What the solver adds to every body it steps: the external forces (gravity) over the step.
    const btVector3 dv = totalForce * rb->getInvMass() * dt;
    const btVector3& torque = rb->getTotalTorque();
    const btVector3 dw = torque.isZero() ? btVector3(0, 0, 0) : rb->getInvInertiaTensorWorld() * torque * dt;
    btVector3 v = rb->getLinearVelocity() + dv, w = rb->getAngularVelocity() + dw;
    const btVector3& nrm = face;
    // Landing or leaving by itself (faster than a bounce, before this step's gravity): the solver's.
    if (btFabs(rb->getLinearVelocity().dot(nrm)) > info.m_restitutionVelocityThreshold) return false;
    const btScalar vn = v.dot(nrm);
    const btScalar mass = 1 / rb->getInvMass();
    const btScalar invI = rb->getInvInertiaTensorWorld()[0][0];  // a sphere: the same about every axis
    const btScalar r = static_cast<const btSphereShape*>(rb->getCollisionShape())->getRadius();
    // Held up: no normal speed into the face.
    const btScalar jn = vn < 0 ? -vn * mass : 0;
    v += nrm * (jn / mass);
    // Friction: the slip at the contact point is stopped, or limited to μ of the normal impulse.
    const btVector3 arm = -nrm * r;
    btVector3 slip = v + w.cross(arm);
    slip -= nrm * slip.dot(nrm);
    const btScalar s = slip.length();
    if (s > SIMD_EPSILON && jn > 0) {
        const btScalar stop = s / (rb->getInvMass() + r * r * invI);
        const btVector3 imp = slip * (-btMin(friction * jn, stop) / s);
        v += imp * rb->getInvMass();
        w += arm.cross(imp) * invI;
    }
    // Handed back net of what the solver will add.
    out->v = v - dv;
    out->w = w - dw;
    out->jn = jn;
    return true;
}

void DynamicsWorld::RestOnFace(const SphereContact& c, const btContactSolverInfo& info) {
    btRigidBody* rb = btRigidBody::upcast(const_cast<btCollisionObject*>(c.sphere));
    if (!rb) return;
    btManifoldPoint& pt = c.manifold->getContactPoint(0);
    FaceRest rest;
    if (!SolveOnFace(rb, c.face, pt.getDistance(), c.manifold->getContactProcessingThreshold(), pt.m_combinedFriction,
                     rb->getTotalForce(), info, &rest))
        return;
    rb->setLinearVelocity(rest.v);
    rb->setAngularVelocity(rest.w);
    // The sphere sits on the face.
    if (pt.getDistance() != 0) rb->getWorldTransform().getOrigin() -= c.face * pt.getDistance();
    // The solver leaves the point alone (beyond its processing distance); it is put back after.
    m_rested.push_back({c.manifold, rest.jn});
    pt.setDistance(BT_LARGE_FLOAT);
}

void DynamicsWorld::RestoreRestedContacts() {
    for (const Rested& r : m_rested) {
        btManifoldPoint& pt = r.manifold->getContactPoint(0);
        pt.setDistance(0);
        pt.m_appliedImpulse = r.impulse;
    }
    m_rested.clear();
}

}  // namespace physicsworld

// ---- PhysicsWorld ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::Current();
    return w ? w->GetOrAddSubsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::PhysicsStep(float dt) {
    if (!(dt > 0)) return;
    m_impl->Step(dt);
}

Vector3 PhysicsWorld::gravity() const { return m_impl->gravity; }
void PhysicsWorld::SetGravity(const Vector3& g) {
    m_impl->gravity = g;
    m_impl->world.setGravity(Bt(g));
    for (auto& b : m_impl->bodies)
        if (b->inSim) {
            m_impl->ApplyGravity(*b);
            if (!b->body->m_isKinematic) b->rb->activate(true);
        }
}

const SphereImpacts& PhysicsWorld::sphereImpacts() const { return m_impl->impacts; }
void PhysicsWorld::SetSphereImpacts(const SphereImpacts& settings) { m_impl->SetSphereImpacts(settings); }

bool PhysicsWorld::sphereFastLane() const { return m_impl->fastLaneOn; }
void PhysicsWorld::SetSphereFastLane(bool on) { m_impl->fastLaneOn = on; }

int PhysicsWorld::solverIterations() const { return m_impl->world.getSolverInfo().m_numIterations; }
void PhysicsWorld::SetSolverIterations(int n) { m_impl->world.getSolverInfo().m_numIterations = std::max(1, n); }
float PhysicsWorld::restitutionVelocityThreshold() const {
    return m_impl->world.getSolverInfo().m_restitutionVelocityThreshold;
}
void PhysicsWorld::SetRestitutionVelocityThreshold(float speed) {
    m_impl->world.getSolverInfo().m_restitutionVelocityThreshold = std::max(0.0f, speed);
}
float PhysicsWorld::contactSlop() const { return m_impl->slop; }
void PhysicsWorld::SetContactSlop(float distance) { m_impl->slop = std::max(0.0f, distance); }
bool PhysicsWorld::queriesHitTriggers() const { return m_impl->hitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { m_impl->hitTriggers = hit; }

void PhysicsWorld::SyncTransforms() { m_impl->Sync(); }

int64_t PhysicsWorld::stepCount() const { return m_impl->steps; }
int64_t PhysicsWorld::fastLaneBodySteps() const { return m_impl->fastLaneBodySteps; }
int64_t PhysicsWorld::bulletSteps() const { return m_impl->bulletSteps; }
float PhysicsWorld::lastStepDt() const { return m_impl->lastDt; }
int PhysicsWorld::simulatedBodyCount() const {
    m_impl->Reconcile();
    return int(std::count_if(m_impl->bodies.begin(), m_impl->bodies.end(), [](const auto& b) { return b->inSim; }));
}
int PhysicsWorld::simulatedColliderCount() const {
    m_impl->Reconcile();
    return int(
        std::count_if(m_impl->colliders.begin(), m_impl->colliders.end(), [](const auto& c) { return c->inSim; }));
}

}  // namespace engine
