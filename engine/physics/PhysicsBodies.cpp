/*
 * Turns registered Rigidbody and Collider components into Bullet objects and keeps the two in
 * line. Registering only creates a record and marks the structure dirty; ReconcileNow then decides
 * what takes part, gives colliders their owners, builds static objects and rebuilds changed
 * bodies. While a body is simulated its velocity lives in Bullet, and a dynamic body's is copied
 * back to the component when it leaves. Functions that query or push a body call Reconcile or
 * SyncOne first, and use the component's stored values or do nothing if the body is out of the
 * simulation.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physicsworld;

// Bodies and colliders entering and leaving the simulation, and what the components forward.

namespace {

// The caller owns the returned shape. Sizes are raised to at least 1e-5, so a collider scaled to
// zero still gives Bullet a shape with some extent.
btCollisionShape* MakeShape(const ShapeGeometry& g) {
    if (g.kind == ColliderShape::Sphere) return new btSphereShape(std::max(g.radius, 1e-5f));
    const Vector3 half = glm::max(g.halfExtents, Vector3(1e-5f));
    auto* box = new btBoxShape(Bt(half));
    // A thin box gets a thinner margin: half extents (1, 1, 0.02) allow at most 0.005, so the
    // margin never takes up more than a quarter of the smallest half extent.
    box->setMargin(std::min(kBoxMargin, 0.25f * std::min(half.x, std::min(half.y, half.z))));
    return box;
}

// 4.18879 is 4/3 π. The box factor 8 comes from using half extents on three axes.
float Volume(const ShapeGeometry& g) {
    if (g.kind == ColliderShape::Sphere) return 4.18879f * g.radius * g.radius * g.radius;
    return 8.0f * g.halfExtents.x * g.halfExtents.y * g.halfExtents.z;
}

// Turning a sphere about its centre changes nothing, so its rotation is not compared. RebuildBody
// uses this test to skip the compound shape.
bool IsIdentityPose(const ShapeGeometry& g) {
    return g.center == Vector3(0.0f) && (g.kind == ColliderShape::Sphere || g.rotation == Quaternion(1, 0, 0, 0));
}

}  // namespace

PhysicsBodyRecord* PhysicsWorld::Impl::BodyRec(const Rigidbody* b) const { return b ? b->m_record : nullptr; }

// Only prepares the record. The body stays out of the Bullet world, with an empty shape, until a
// reconcile finds it wanted and RebuildBody fills in shape, mass and pose.
void PhysicsWorld::Impl::AddBody(Rigidbody* body) {
    auto r = std::make_unique<PhysicsBodyRecord>();
    r->serial = nextSerial++;
    r->body = body;
    r->empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo ci(body->m_mass, nullptr, r->empty.get(), btVector3(1, 1, 1));
    ci.m_friction = 0.6f;
    ci.m_restitution = 0.0f;
    r->rb = std::make_unique<btRigidBody>(ci);
    // Bullet keeps this raw pointer. It stays valid as the vector grows, because the vector holds
    // unique_ptrs and the record itself does not move.
    r->rb->setUserPointer(r.get());
    r->rb->setUserIndex(kBodyObject);
    body->m_record = r.get();
    bodies.push_back(std::move(r));
    structureDirty = true;
}

// May be called at any time: a body that is already out is left alone, so its saved velocities are
// not overwritten.
void PhysicsWorld::Impl::RemoveBodyFromWorld(PhysicsBodyRecord& b) {
    if (!b.inSim) return;
    // A kinematic body's velocity is Bullet's own; the component keeps the one it had before.
    if (!b.rb->isKinematicObject()) {
        // RebuildBody gives these back when the body enters again. The Bullet flag tells how the
        // body was simulated until now, even if m_isKinematic has changed since.
        b.body->m_velocity = Gl(b.rb->getLinearVelocity());
        b.body->m_angularVelocity = Gl(b.rb->getAngularVelocity());
    }
    world.removeRigidBody(b.rb.get());
    b.inSim = false;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody* body) {
    PhysicsBodyRecord* b = BodyRec(body);
    if (!b) return;
    RemoveBodyFromWorld(*b);
    // Owner pointers must go before the record is freed below. The colliders themselves stay
    // registered.
    for (auto& c : colliders)
        if (c->owner == b) c->owner = nullptr;
    body->m_record = nullptr;
    bodies.erase(std::find_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; }));
    structureDirty = true;
}

// Nothing enters Bullet yet; the next reconcile decides whether the collider becomes static or
// part of a body.
void PhysicsWorld::Impl::AddCollider(Collider* collider) {
    auto r = std::make_unique<PhysicsColliderRecord>();
    r->serial = nextSerial++;
    r->collider = collider;
    collider->m_record = r.get();
    colliders.push_back(std::move(r));
    structureDirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider* collider) {
    PhysicsColliderRecord* c = collider->m_record;
    if (!c) return;
    // Must come before the erase: the Bullet object, the owner's list and the contact pairs can
    // all still point to this record.
    LeaveSim(*c);
    collider->m_record = nullptr;
    colliders.erase(std::find_if(colliders.begin(), colliders.end(), [c](const auto& p) { return p.get() == c; }));
    structureDirty = true;
}

// Undoes the Watch(true) of BuildStatic on the same transform. Clearing the pointer keeps a second
// call from undoing it twice.
void PhysicsWorld::Impl::Unwatch(PhysicsColliderRecord& c) {
    if (c.watched) c.watched->Watch(false);
    c.watched = nullptr;
}

// Takes one collider out, whether it is static or part of a body. The record and its registration
// remain, so a later reconcile can bring it back.
void PhysicsWorld::Impl::LeaveSim(PhysicsColliderRecord& c) {
    if (c.object) {
        world.removeCollisionObject(c.object.get());
        c.object.reset();
    }
    Unwatch(c);
    if (c.owner) {
        // The body's Bullet shape may be this collider's own shape or contain it. Taking the body
        // out keeps a step from using that shape before RebuildBody sets a new one.
        RemoveBodyFromWorld(*c.owner);
        auto& list = c.owner->colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        c.owner->needsRebuild = true;
        c.owner = nullptr;
    }
    if (c.inSim) DropPairs(c.serial);
    c.inSim = false;
    structureDirty = true;
}

// Reads serials through the pair's record pointers, so it must run while both records still exist.
void PhysicsWorld::Impl::DropPairs(uint32_t serial) {
    auto mentions = [serial](const Pair& p) { return p.a->serial == serial || p.b->serial == serial; };
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), mentions), pairs.end());
    impactTouching.erase(std::remove_if(impactTouching.begin(), impactTouching.end(), mentions), impactTouching.end());
}

// A body waiting to be destroyed counts as unwanted, so it leaves at the next reconcile, ahead of
// its actual removal.
bool PhysicsWorld::Impl::BodyWanted(const Rigidbody* b) {
    return b->gameObject()->activeInHierarchy() && !b->IsDestroyPending();
}

// Runs in three stages that depend on each other: decide which bodies are wanted, give each
// collider its owner, then rebuild bodies from the colliders that now point to them.
void PhysicsWorld::Impl::ReconcileNow() {
    structureDirty = false;
    ++staticsVersion;
    for (auto& b : bodies) b->desired = BodyWanted(b->body);
    for (auto& cp : colliders) {
        PhysicsColliderRecord& c = *cp;
        const bool want = c.collider->isActiveAndEnabled();
        PhysicsBodyRecord* owner = nullptr;
        // Only the nearest body is asked. If it has no record or is unwanted, the collider has no
        // owner, even if another body sits further up.
        if (want)
            if (Rigidbody* rb = c.collider->gameObject()->GetComponentInParent<Rigidbody>())
                if (rb->m_record && rb->m_record->desired) owner = rb->m_record;
        const bool isStatic = c.inSim && !c.owner;
        if (!want) {
            if (c.inSim) LeaveSim(c);
            continue;
        }
        if (c.owner != owner) {
            if (c.owner) LeaveSim(c);
            else if (isStatic) {
                world.removeCollisionObject(c.object.get());
                c.object.reset();
                Unwatch(c);
            }
            if (owner) {
                c.owner = owner;
                owner->needsRebuild = true;
            }
        }
        c.inSim = true;
        if (owner) {
            // A body's shapes are built together in RebuildBody, so a changed child marks the
            // whole body. With refilterAll set, unchanged shapes are rebuilt too.
            if (c.shapeDirty || refilterAll) owner->needsRebuild = true;
            continue;
        }
        // The old object leaves the world before BuildStatic replaces the shape it points to.
        if (c.object && (c.shapeDirty || refilterAll)) {
            world.removeCollisionObject(c.object.get());
            c.object.reset();
        }
        if (!c.object) BuildStatic(c);
    }
    // Comes last because RebuildBody gathers its shapes by the owners set above.
    for (auto& b : bodies)
        if (b->desired != b->inSim || b->needsRebuild || refilterAll) RebuildBody(*b);
    // Cleared only now, since both loops read it.
    refilterAll = false;
}

void PhysicsWorld::Impl::BuildStatic(PhysicsColliderRecord& c) {
    Transform* t = c.collider->transform();
    // Sync looks at the statics only after one of their transforms changed.
    if (!c.watched) {
        c.watched = t;
        t->Watch(true);
    }
    c.pos = t->position();
    c.rot = t->rotation();
    c.scale = t->lossyScale();
    c.layer = c.collider->gameObject()->layer();
    c.trigger = c.collider->isTrigger();
    // Scale goes into the shape itself, while position and rotation are left to StaticPose, so a
    // plain move does not alter the shape.
    c.local = CastGeometry::FromCollider(*c.collider, Vector3(0.0f), Quaternion(1, 0, 0, 0), c.scale);
    c.shape.reset(MakeShape(c.local));
    c.shapeDirty = false;
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(StaticPose(c));
    // The callback flag makes Bullet run its contact-added hook for this object. A trigger also
    // gets the no-response flag: its overlaps are found but push nothing.
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    // Contacts only once touching (or within the collider's offset), or slow balls die on a cushion.
    c.object->setContactProcessingThreshold(c.collider->contactOffset());
    c.object->setUserPointer(&c);
    c.object->setUserIndex(kStaticObject);
    // Static objects are masked out against each other, so two of them never form a pair.
    world.addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Asleep, so resting bodies (asleep too) skip the pair and the box's bounds stay put.
    c.object->forceActivationState(ISLAND_SLEEPING);
}

// The collider's centre is turned with the object before it is added. At (5, 0, 0), turned 90°
// about Y, a centre of (1, 0, 0) puts the shape at (5, 0, -1).
btTransform PhysicsWorld::Impl::StaticPose(const PhysicsColliderRecord& c) {
    return Bt(c.rot * c.local.rotation, c.pos + c.rot * c.local.center);
}

// Rebuilds a body from scratch while it is out of the world: shapes, inertia, settings, pose and
// velocity are all set before it enters again. An unwanted body stops early and stays out.
void PhysicsWorld::Impl::RebuildBody(PhysicsBodyRecord& b) {
    RemoveBodyFromWorld(b);
    b.needsRebuild = false;
    b.colliders.clear();
    if (!b.desired) {
        // Swapped in before the compound is freed, so the Bullet body is not left pointing at a
        // dead shape.
        b.rb->setCollisionShape(b.empty.get());
        b.compound.reset();
        return;
    }
    Rigidbody* body = b.body;
    Transform* t = body->transform();
    b.pos = t->position();
    b.rot = t->rotation();
    b.scale = t->lossyScale();
    b.layer = body->gameObject()->layer();
    const Quaternion invRot = glm::inverse(b.rot);
    for (auto& cp : colliders) {
        PhysicsColliderRecord& c = *cp;
        if (c.owner != &b || !c.inSim) continue;
        // The start values fit a collider on the body's own object. One on a child gets its pose
        // from world positions, which already include the parents' scale. With the body at (1, 0,
        // 0) turned 90° about Y and the child at (3, 0, 0), lp is (0, 0, 2).
        Vector3 lp(0.0f), scale = b.scale;
        Quaternion lq(1, 0, 0, 0);
        if (c.collider->gameObject() != body->gameObject()) {
            Transform* ct = c.collider->transform();
            lp = invRot * (ct->position() - b.pos);
            lq = invRot * ct->rotation();
            scale = ct->lossyScale();
        }
        c.local = CastGeometry::FromCollider(*c.collider, lp, lq, scale);
        c.shape.reset(MakeShape(c.local));
        c.shapeDirty = false;
        c.layer = c.collider->gameObject()->layer();
        c.trigger = c.collider->isTrigger();
        b.colliders.push_back(&c);
    }
    b.compound.reset();
    btCollisionShape* shape = b.empty.get();
    // Bullet takes a body's origin as its centre of mass, here the object's position. A lone
    // centred shape can be used directly; one with an offset needs a compound to hold it away from
    // the origin.
    if (b.colliders.size() == 1 && IsIdentityPose(b.colliders[0]->local)) {
        shape = b.colliders[0]->shape.get();
    } else if (!b.colliders.empty()) {
        // The false turns off the compound's bounding tree, so child shapes are visited in a plain
        // loop.
        b.compound = std::make_unique<btCompoundShape>(false, int(b.colliders.size()));
        for (PhysicsColliderRecord* c : b.colliders)
            b.compound->addChildShape(Bt(c->local.rotation, c->local.center), c->shape.get());
        shape = b.compound.get();
    }
    // One solid collider is enough to make this false. A body without colliders is not counted as
    // all triggers, but gets the no-response flag by its own test below.
    b.allTriggers = !b.colliders.empty();
    for (PhysicsColliderRecord* c : b.colliders) b.allTriggers = b.allTriggers && c->trigger;
    b.inertia = ComputeInertia(b);

    btRigidBody* rb = b.rb.get();
    rb->setCollisionShape(shape);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (body->m_isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.allTriggers || b.colliders.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb->setCollisionFlags(flags);
    // Mass 0 makes a body immovable by forces and impulses in Bullet, so a kinematic one moves
    // only by its pose.
    if (body->m_isKinematic) rb->setMassProps(0, btVector3(0, 0, 0));
    else rb->setMassProps(body->m_mass, Bt(b.inertia));
    ApplySettings(b);
    const btTransform pose = Bt(b.rot, b.pos);
    rb->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between these two poses. If
    // only one were set, the jump from the old place would count as motion.
    rb->setInterpolationWorldTransform(pose);
    if (body->m_isKinematic) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Restores the velocity saved when the body left, or the one set on the component before
        // its first entry, less the frozen axes.
        rb->setLinearVelocity(Bt(MaskLinear(body->m_velocity, body->m_constraints)));
        rb->setAngularVelocity(Bt(MaskAngular(body->m_angularVelocity, body->m_constraints)));
    }
    rb->setInterpolationLinearVelocity(rb->getLinearVelocity());
    rb->setInterpolationAngularVelocity(rb->getAngularVelocity());
    // For a round inertia the gyroscopic term is zero: skip its cost.
    const bool round = b.inertia.x == b.inertia.y && b.inertia.y == b.inertia.z;
    rb->setFlags(round ? rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                       : rb->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // Bullet's world-space inertia depends on the rotation, so it is refreshed after the pose is
    // set.
    rb->updateInertiaTensor();
    rb->clearForces();
    // Before it enters: the pair filter reads it as Bullet makes the body's pairs.
    b.impactSphere = WantsImpactSphere(b);
    // Reads the first collider, so WantsImpactSphere must be true only for a body that has one.
    b.sphereRadius = b.impactSphere ? b.colliders[0]->local.radius : 0.0f;
    b.stepStart = pose.getOrigin();
    world.addRigidBody(rb);
    // Must follow addRigidBody, which can put the world's own gravity on the body.
    ApplyGravity(b);
    if (body->m_isKinematic) {
        // Kinematic bodies are kept from falling asleep. Going back to dynamic needs the forced
        // call as well, because Bullet's plain setActivationState cannot leave
        // DISABLE_DEACTIVATION.
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0);
    }
    b.inSim = true;
    b.teleported = true;  // its contacts are new: look at them after the next step
}

// Shares the mass among the shapes by volume, adds up each one's inertia about the body's origin
// and keeps the diagonal. A sphere of mass 2 and radius 0.5 gives 0.2 on each axis; moved 1 along
// x, it gives (0.2, 2.2, 2.2).
Vector3 PhysicsWorld::Impl::ComputeInertia(const PhysicsBodyRecord& b) const {
    const float m = b.body->m_mass;
    if (b.colliders.empty()) return Vector3(0.1f * m);  // a 0.5-radius sphere
    float total = 0;
    for (const PhysicsColliderRecord* c : b.colliders) total += Volume(c->local);
    glm::mat3 sum(0.0f);
    for (const PhysicsColliderRecord* c : b.colliders) {
        const ShapeGeometry& g = c->local;
        // Spheres of radius 1 and 0.5 have volumes 8 to 1, so a mass of 9 splits into 8 and 1. If
        // all volumes are zero, the shapes share the mass equally instead of dividing by zero.
        const float mi = total > 0 ? m * Volume(g) / total : m / float(b.colliders.size());
        glm::mat3 own(0.0f);
        if (g.kind == ColliderShape::Sphere) {
            own = glm::mat3(0.4f * mi * g.radius * g.radius);
        } else {
            const Vector3 h2 = g.halfExtents * g.halfExtents;
            // Solid box by half extents: mass 3 with (1, 2, 3) gives 13, 10 and 5.
            own[0][0] = mi / 3.0f * (h2.y + h2.z);
            own[1][1] = mi / 3.0f * (h2.x + h2.z);
            own[2][2] = mi / 3.0f * (h2.x + h2.y);
            const glm::mat3 r = glm::mat3_cast(g.rotation);
            // Turns the box's inertia from its own axes into the body's.
            own = r * own * glm::transpose(r);
        }
        const Vector3 d = g.center;
        // Parallel axis theorem: moves the inertia from the shape's centre to the body's origin.
        own += mi * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        sum += own;
    }
    // Bullet takes one value per body axis, so the off-diagonal terms are dropped.
    return Vector3(sum[0][0], sum[1][1], sum[2][2]);
}

// Also runs on a body already in the world, through BodySettingsChanged, so it must not rely on a
// rebuild following.
void PhysicsWorld::Impl::ApplySettings(PhysicsBodyRecord& b) {
    const Rigidbody* body = b.body;
    btRigidBody* rb = b.rb.get();
    using namespace RigidbodyConstraints;
    const int c = body->m_constraints;
    // A zero factor blocks new pushes along an axis but keeps the speed already there; the masking
    // at the end removes that.
    rb->setLinearFactor(btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1,
                                  (c & FreezePositionZ) ? 0 : 1));
    rb->setAngularFactor(btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1,
                                   (c & FreezeRotationZ) ? 0 : 1));
    rb->setDamping(DampingFromDrag(body->m_drag), DampingFromDrag(body->m_angularDrag));
    rb->setSleepingThresholds(body->m_sleepLinear, body->m_sleepAngular);
    rb->setCcdMotionThreshold(body->m_ccdMotionThreshold);
    rb->setCcdSweptSphereRadius(body->m_ccdSweptRadius);
    // Fixed for every body, since friction and bounce belong to the colliders' materials.
    rb->setFriction(0.6f);
    rb->setRestitution(0.0f);
    rb->setRollingFriction(0);
    rb->setSpinningFriction(0);
    if (!body->m_isKinematic) {
        rb->setLinearVelocity(Bt(MaskLinear(Gl(rb->getLinearVelocity()), c)));
        rb->setAngularVelocity(Bt(MaskAngular(Gl(rb->getAngularVelocity()), c)));
    }
}

// The flag matters as much as the value: without it, setting gravity on the Bullet world would
// overwrite the zero given here.
void PhysicsWorld::Impl::ApplyGravity(PhysicsBodyRecord& b) {
    btRigidBody* rb = b.rb.get();
    if (b.body->m_useGravity && !b.body->m_isKinematic) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(Bt(gravity));
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
}

// ---- forwarding from the components ----------------------------------------------------------------

void PhysicsWorld::RegisterBody(Rigidbody* body) {
    // A second registration is ignored, so a component never has two records.
    if (!body->m_record) m_impl->AddBody(body);
}
void PhysicsWorld::UnregisterBody(Rigidbody* body) { m_impl->RemoveBody(body); }
void PhysicsWorld::RegisterCollider(Collider* collider) {
    if (!collider->m_record) m_impl->AddCollider(collider);
}
void PhysicsWorld::UnregisterCollider(Collider* collider) { m_impl->RemoveCollider(collider); }
void PhysicsWorld::StructureChanged() { m_impl->structureDirty = true; }
void PhysicsWorld::ColliderShapeChanged(Collider* collider) {
    // A collider without a record needs no mark: its shape is built from current values when it
    // first takes part.
    if (PhysicsColliderRecord* c = collider->m_record) c->shapeDirty = true;
    m_impl->structureDirty = true;
}

// Only marks the body, so several changes before the next reconcile cost one rebuild.
void PhysicsWorld::BodyNeedsRebuild(Rigidbody* body) {
    if (PhysicsBodyRecord* b = body->m_record) {
        b->needsRebuild = true;
        m_impl->structureDirty = true;
    }
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* body) {
    PhysicsBodyRecord* b = body->m_record;
    // Nothing is lost for a body that is out: RebuildBody reads the settings from the component on
    // entry.
    if (!b || !b->inSim) return;
    if (Impl::WantsImpactSphere(*b) != b->impactSphere) {
        // Frozen axes take a body out of the sphere impacts (or back): its pairs are made anew.
        b->needsRebuild = true;
        m_impl->structureDirty = true;
    }
    m_impl->ApplySettings(*b);
    m_impl->ApplyGravity(*b);
    // A sleeping body would not notice, for example, that gravity was switched on.
    if (!body->m_isKinematic) b->rb->activate(true);
}

// Reconciles first, so a body enabled or disabled just before the call is read from the right
// place.
Vector3 PhysicsWorld::BodyVelocity(const Rigidbody* body, bool angular) {
    m_impl->Reconcile();
    PhysicsBodyRecord* b = body->m_record;
    if (!b || !b->inSim) return angular ? body->m_angularVelocity : body->m_velocity;
    return Gl(angular ? b->rb->getAngularVelocity() : b->rb->getLinearVelocity());
}

void PhysicsWorld::BodySetVelocity(Rigidbody* body, const Vector3& v, bool angular) {
    m_impl->Reconcile();
    PhysicsBodyRecord* b = body->m_record;
    if (!b || !b->inSim || body->m_isKinematic) return;
    btRigidBody* rb = b->rb.get();
    if (angular) rb->setAngularVelocity(Bt(MaskAngular(v, body->m_constraints)));
    else rb->setLinearVelocity(Bt(MaskLinear(v, body->m_constraints)));
    // Wake a sleeper for a real push, but leave an awake body's sleep timer alone.
    if (v != Vector3(0.0f) && !rb->isActive()) rb->activate(true);
}

Vector3 PhysicsWorld::BodyPointVelocity(const Rigidbody* body, const Vector3& worldPoint) {
    m_impl->Reconcile();
    PhysicsBodyRecord* b = body->m_record;
    // Velocity plus spin cross offset: a spin of (0, 2, 0) at a point 1 along x adds (0, 0, -2).
    if (!b || !b->inSim) return body->m_velocity + glm::cross(body->m_angularVelocity, worldPoint - body->transform()->position());
    // Despite its name, Bullet's function expects the offset from the centre of mass in world
    // axes.
    return Gl(b->rb->getVelocityInLocalPoint(Bt(worldPoint) - b->rb->getCenterOfMassPosition()));
}

bool PhysicsWorld::BodySleeping(const Rigidbody* body) {
    m_impl->Reconcile();
    PhysicsBodyRecord* b = body->m_record;
    if (!b || !b->inSim) return true;
    // Kinematic bodies never sleep in Bullet; they count as asleep once left unmoved for a while.
    if (body->m_isKinematic) return m_impl->simTime - b->lastKinematicMove > kSleepTime;
    return b->rb->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::BodyWake(Rigidbody* body) {
    m_impl->Reconcile();
    PhysicsBodyRecord* b = body->m_record;
    if (!b || !b->inSim) return;
    // Restarts the unmoved time that BodySleeping measures.
    if (body->m_isKinematic) b->lastKinematicMove = m_impl->simTime;
    else b->rb->activate(true);
}

void PhysicsWorld::BodySleep(Rigidbody* body) {
    m_impl->Reconcile();
    PhysicsBodyRecord* b = body->m_record;
    if (!b || !b->inSim) return;
    if (body->m_isKinematic) {
        // A time so far back that BodySleeping passes kSleepTime at once.
        b->lastKinematicMove = -1e30;
        return;
    }
    // Otherwise the body would report its old speed while asleep and carry on with it when woken.
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::BodyAddForce(Rigidbody* body, const Vector3& value, const Vector3* worldPoint, ForceMode mode,
                                bool torque) {
    PhysicsBodyRecord* b = body->m_record;
    if (!b) return;
    m_impl->SyncOne(*b);
    if (!b->inSim || body->m_isKinematic) return;
    btRigidBody* rb = b->rb.get();
    rb->activate(true);  // an impulse on a sleeping body would be lost
    const float m = body->m_mass;
    // Instant modes change the velocity now; the others add to a force that acts over the next
    // step.
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    if (torque) {
        btVector3 t = Bt(value);
        // Per-mass torque modes scale by the inertia, as an angular acceleration would.
        if (perMass) {
            // Inertia is stored along the body's axes, so the vector is turned into them, scaled
            // and turned back.
            const glm::mat3 r = glm::mat3_cast(b->rot);
            const Vector3 scaled = r * (b->inertia * (glm::transpose(r) * value));
            t = Bt(scaled);
        }
        if (instant) rb->applyTorqueImpulse(t);
        else rb->applyTorque(t);
        return;
    }
    // Bullet divides by the mass. On a mass of 2, a value of 3 gives a speed change of 1.5 as
    // Impulse, but is first raised to 6 as VelocityChange and gives 3.
    const btVector3 f = Bt(perMass ? value * m : value);
    // Bullet's point versions drop a frozen axis from the torque too; a frozen axis is a
    // constraint at the centre and should leave the spin of the full push.
    const btVector3 rel = worldPoint ? Bt(*worldPoint) - rb->getCenterOfMassPosition() : btVector3(0, 0, 0);
    if (instant) {
        rb->applyCentralImpulse(f);
        if (worldPoint) rb->applyTorqueImpulse(rel.cross(f));
    } else {
        rb->applyCentralForce(f);
        if (worldPoint) rb->applyTorque(rel.cross(f));
    }
}

void PhysicsWorld::BodyMove(Rigidbody* body, const Vector3* position, const Quaternion* rotation) {
    PhysicsBodyRecord* b = body->m_record;
    if (!b) return;
    m_impl->SyncOne(*b);
    if (!b->inSim) return;
    // Starting from the current pose lets a call with only a rotation keep the position, and a
    // position set by an earlier pending call survives. The body itself does not move here.
    if (!b->hasMoveTarget) {
        b->movePos = b->pos;
        b->moveRot = b->rot;
    }
    if (position) b->movePos = *position;
    if (rotation) b->moveRot = glm::normalize(*rotation);
    b->hasMoveTarget = true;
}

// Either output may be null. In the simulation the pose comes from Bullet, otherwise from the
// transform.
void PhysicsWorld::BodyPose(const Rigidbody* body, Vector3* position, Quaternion* rotation) {
    PhysicsBodyRecord* b = body->m_record;
    if (b) m_impl->SyncOne(*b);
    if (!b || !b->inSim) {
        if (position) *position = body->transform()->position();
        if (rotation) *rotation = body->transform()->rotation();
        return;
    }
    const btTransform& t = b->rb->getWorldTransform();
    if (position) *position = Gl(t.getOrigin());
    if (rotation) *rotation = Gl(t.getRotation());
}

// Gives the diagonal along the body's axes, or zero while it is out of the simulation.
Vector3 PhysicsWorld::BodyInertia(const Rigidbody* body) {
    m_impl->Reconcile();
    PhysicsBodyRecord* b = body->m_record;
    if (!b || !b->inSim) return Vector3(0.0f);
    return b->inertia;
}

// Null for a static collider as well as for one without a record.
Rigidbody* PhysicsWorld::ColliderBody(const Collider* collider) {
    m_impl->Reconcile();
    PhysicsColliderRecord* c = collider->m_record;
    return c && c->owner ? c->owner->body : nullptr;
}

}  // namespace engine
