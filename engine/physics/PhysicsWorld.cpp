#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/World.h"
#include "engine/physics/CastGeometry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr int kBodyObject = 1;
constexpr int kStaticObject = 2;
// Boxes get nearly sharp edges (Bullet's default margin would round them by 0.04).
constexpr float kBoxMargin = 0.005f;
// Bullet's time below the sleep thresholds before a body sleeps.
constexpr double kSleepTime = 2.0;

btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion Bt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Vector3 Gl(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
Quaternion Gl(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform Bt(const Quaternion& q, const Vector3& p) { return btTransform(Bt(q), Bt(p)); }

Vector3 MaskLinear(const Vector3& v, int constraints) {
    using namespace RigidbodyConstraints;
    return Vector3((constraints & FreezePositionX) ? 0.0f : v.x, (constraints & FreezePositionY) ? 0.0f : v.y,
                   (constraints & FreezePositionZ) ? 0.0f : v.z);
}
Vector3 MaskAngular(const Vector3& v, int constraints) {
    using namespace RigidbodyConstraints;
    return Vector3((constraints & FreezeRotationX) ? 0.0f : v.x, (constraints & FreezeRotationY) ? 0.0f : v.y,
                   (constraints & FreezeRotationZ) ? 0.0f : v.z);
}

float DampingFromDrag(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

}  // namespace

struct PhysicsBodyRecord;

struct PhysicsColliderRecord {
    uint32_t serial = 0;
    Collider* collider = nullptr;
    bool inSim = false;
    PhysicsBodyRecord* owner = nullptr;
    bool shapeDirty = true;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders only
    // Shape relative to its holder: its own object when static, the body otherwise.
    ShapeGeometry local;
    // Pose and scale of the own object when last seen (statics).
    Vector3 pos{0.0f};
    Quaternion rot{1, 0, 0, 0};
    Vector3 scale{1.0f};
    int layer = 0;
    bool trigger = false;
    bool moved = false;  // scratch of Sync
};

struct PhysicsBodyRecord {
    uint32_t serial = 0;
    Rigidbody* body = nullptr;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<PhysicsColliderRecord*> colliders;  // in creation order; compound child i = colliders[i]
    bool desired = false;
    bool inSim = false;
    bool needsRebuild = true;
    bool allTriggers = false;
    Vector3 inertia{0.0f};
    Vector3 pos{0.0f};
    Quaternion rot{1, 0, 0, 0};
    Vector3 scale{1.0f};
    int layer = 0;
    bool hasMoveTarget = false;
    Vector3 movePos{0.0f};
    Quaternion moveRot{1, 0, 0, 0};
    double lastKinematicMove = -1e30;
    Vector3 preVelocity{0.0f};
    bool wasActive = false;
};

namespace {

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
    cp.m_combinedFriction = PhysicMaterial::CombinedFriction(ma, mb);
    cp.m_combinedRestitution = PhysicMaterial::CombinedBounciness(ma, mb);
    cp.m_combinedRollingFriction = 0;
    cp.m_combinedSpinningFriction = 0;
    return true;
}

// A sphere touches a box at one point. Bullet's sphere-box test keeps the points of earlier steps
// in its manifold (up to four for a rolling ball), each a solver constraint pulling at a spot the
// ball has left; start every test from an empty manifold instead, as its sphere-sphere test does.
class SphereBoxOnePoint : public btSphereBoxCollisionAlgorithm {
public:
    using btSphereBoxCollisionAlgorithm::btSphereBoxCollisionAlgorithm;
    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        static thread_local btManifoldArray manifolds;
        manifolds.resize(0);
        getAllContactManifolds(manifolds);
        if (manifolds.size()) manifolds[0]->clearManifold();
        btSphereBoxCollisionAlgorithm::processCollision(body0, body1, info, out);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override {
            // Same size as the base class: the dispatcher's pool slots are sized for Bullet's own.
            static_assert(sizeof(SphereBoxOnePoint) == sizeof(btSphereBoxCollisionAlgorithm));
            void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxOnePoint));
            return new (mem) SphereBoxOnePoint(nullptr, ci, body0, body1, m_swapped);
        }
    };
};

// Bullet predicts every body's next pose a third time per step just to see whether it moves far
// enough for continuous collision; only bodies fast enough (v·dt past their threshold) need it.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // The predicted pose only widens the bounds the broadphase uses; a centred sphere's bounds
    // ignore its turning, so it needs the position only. Damping of zero changes nothing.
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            if (body->getLinearDamping() != 0 || body->getAngularDamping() != 0) body->applyDamping(dt);
            const btTransform& now = body->getWorldTransform();
            if (body->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
                body->setInterpolationWorldTransform(
                    btTransform(now.getBasis(), now.getOrigin() + body->getLinearVelocity() * dt));
            else
                body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }

    void createPredictiveContacts(btScalar dt) override {
        releasePredictiveContacts();
        m_fast.resize(0);
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            body->setHitFraction(1.f);
            if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
            const btScalar threshold = body->getCcdSquareMotionThreshold();
            if (threshold > 0 && threshold < (body->getLinearVelocity() * dt).length2()) m_fast.push_back(body);
        }
        if (m_fast.size()) createPredictiveContactsInternal(&m_fast[0], m_fast.size(), dt);
    }

private:
    btAlignedObjectArray<btRigidBody*> m_fast;
};

btCollisionShape* MakeShape(const ShapeGeometry& g) {
    if (g.kind == ColliderShape::Sphere) return new btSphereShape(std::max(g.radius, 1e-5f));
    const Vector3 half = glm::max(g.halfExtents, Vector3(1e-5f));
    auto* box = new btBoxShape(Bt(half));
    box->setMargin(std::min(kBoxMargin, 0.25f * std::min(half.x, std::min(half.y, half.z))));
    return box;
}

float Volume(const ShapeGeometry& g) {
    if (g.kind == ColliderShape::Sphere) return 4.18879f * g.radius * g.radius * g.radius;
    return 8.0f * g.halfExtents.x * g.halfExtents.y * g.halfExtents.z;
}

bool IsIdentityPose(const ShapeGeometry& g) {
    return g.center == Vector3(0.0f) && (g.kind == ColliderShape::Sphere || g.rotation == Quaternion(1, 0, 0, 0));
}

}  // namespace

struct PhysicsWorld::Impl {
    struct PairFilter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    struct Pair {
        uint64_t key = 0;
        PhysicsColliderRecord* a = nullptr;  // lower serial
        PhysicsColliderRecord* b = nullptr;
        bool trigger = false;
        Vector3 point{0.0f};
        Vector3 normal{0.0f};  // from b towards a
        float impulse = 0.0f;
        float depth = 0.0f;
    };

    enum class EventKind { CollisionEnter, TriggerEnter, TriggerExit };
    struct Event {
        EventKind kind;
        Handle<Collider> a, b;
        Handle<Rigidbody> bodyA, bodyB;
        Vector3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
        float impulse = 0.0f;
    };

    btDefaultCollisionConfiguration config;
    // Bullet leaves its exact sphere-box test switched off and runs GJK instead: slower, and
    // it rounds the box by the margin differently from the casts.
    SphereBoxOnePoint::CreateFunc sphereBox, boxSphere;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<PhysicsBodyRecord>> bodies;         // creation order
    std::vector<std::unique_ptr<PhysicsColliderRecord>> colliders;  // creation order
    uint32_t nextSerial = 1;
    bool structureDirty = true;
    bool refilterAll = false;
    std::array<uint32_t, 32> matrix{};
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    float slop = 1e-5f;
    bool hitTriggers = false;
    std::vector<Pair> pairs;  // touching after the last step, sorted by key
    std::vector<Pair> touching, scratch;
    std::vector<Event> events;
    int64_t steps = 0;
    float lastDt = 0.0f;
    double simTime = 0.0;

    Impl() {
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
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
        gContactAddedCallback = &ContactAdded;
    }

    ~Impl() {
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
        if (gContactAddedCallback == &ContactAdded) gContactAddedCallback = nullptr;
    }

    // ---- pair rules ---------------------------------------------------------------------------

    struct Kind {
        int layer = 0;
        bool hasBody = false, dynamic = false, trigger = false;
    };
    static Kind KindOf(const btCollisionObject* o) {
        Kind k;
        if (o->getUserIndex() == kBodyObject) {
            auto* b = static_cast<const PhysicsBodyRecord*>(o->getUserPointer());
            k.layer = b->layer;
            k.hasBody = true;
            k.dynamic = !b->body->isKinematic();
            k.trigger = b->allTriggers;
        } else if (o->getUserIndex() == kStaticObject) {
            auto* c = static_cast<const PhysicsColliderRecord*>(o->getUserPointer());
            k.layer = c->layer;
            k.trigger = c->trigger;
        }
        return k;
    }

    bool LayersCollide(int a, int b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31) return true;
        return (matrix[size_t(a)] >> unsigned(b)) & 1u;
    }

    bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
        const Kind k0 = KindOf(o0), k1 = KindOf(o1);
        if (!LayersCollide(k0.layer, k1.layer)) return false;
        if (k0.dynamic || k1.dynamic) return true;
        return (k0.trigger || k1.trigger) && (k0.hasBody || k1.hasBody);
    }

    // ---- records ------------------------------------------------------------------------------

    PhysicsBodyRecord* BodyRec(const Rigidbody* b) const { return b ? b->m_record : nullptr; }

    void AddBody(Rigidbody* body) {
        auto r = std::make_unique<PhysicsBodyRecord>();
        r->serial = nextSerial++;
        r->body = body;
        r->empty = std::make_unique<btEmptyShape>();
        btRigidBody::btRigidBodyConstructionInfo ci(body->m_mass, nullptr, r->empty.get(), btVector3(1, 1, 1));
        ci.m_friction = 0.6f;
        ci.m_restitution = 0.0f;
        r->rb = std::make_unique<btRigidBody>(ci);
        r->rb->setUserPointer(r.get());
        r->rb->setUserIndex(kBodyObject);
        body->m_record = r.get();
        bodies.push_back(std::move(r));
        structureDirty = true;
    }

    void RemoveBodyFromWorld(PhysicsBodyRecord& b) {
        if (!b.inSim) return;
        // A kinematic body's velocity is Bullet's own; the component keeps the one it had before.
        if (!b.rb->isKinematicObject()) {
            b.body->m_velocity = Gl(b.rb->getLinearVelocity());
            b.body->m_angularVelocity = Gl(b.rb->getAngularVelocity());
        }
        world.removeRigidBody(b.rb.get());
        b.inSim = false;
    }

    void RemoveBody(Rigidbody* body) {
        PhysicsBodyRecord* b = BodyRec(body);
        if (!b) return;
        RemoveBodyFromWorld(*b);
        for (auto& c : colliders)
            if (c->owner == b) c->owner = nullptr;
        body->m_record = nullptr;
        bodies.erase(std::find_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; }));
        structureDirty = true;
    }

    void AddCollider(Collider* collider) {
        auto r = std::make_unique<PhysicsColliderRecord>();
        r->serial = nextSerial++;
        r->collider = collider;
        collider->m_record = r.get();
        colliders.push_back(std::move(r));
        structureDirty = true;
    }

    void RemoveCollider(Collider* collider) {
        PhysicsColliderRecord* c = collider->m_record;
        if (!c) return;
        LeaveSim(*c);
        collider->m_record = nullptr;
        colliders.erase(std::find_if(colliders.begin(), colliders.end(), [c](const auto& p) { return p.get() == c; }));
        structureDirty = true;
    }

    // Takes a collider out now (its shape may be freed right after).
    void LeaveSim(PhysicsColliderRecord& c) {
        if (c.object) {
            world.removeCollisionObject(c.object.get());
            c.object.reset();
        }
        if (c.owner) {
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

    void DropPairs(uint32_t serial) {
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                                   [serial](const Pair& p) { return p.a->serial == serial || p.b->serial == serial; }),
                    pairs.end());
    }

    // ---- structure ----------------------------------------------------------------------------

    static bool BodyWanted(const Rigidbody* b) {
        return b->gameObject()->activeInHierarchy() && !b->IsDestroyPending();
    }

    void Reconcile() {
        if (!structureDirty && !refilterAll) return;
        structureDirty = false;
        for (auto& b : bodies) b->desired = BodyWanted(b->body);
        for (auto& cp : colliders) {
            PhysicsColliderRecord& c = *cp;
            const bool want = c.collider->isActiveAndEnabled();
            PhysicsBodyRecord* owner = nullptr;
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
                }
                if (owner) {
                    c.owner = owner;
                    owner->needsRebuild = true;
                }
            }
            c.inSim = true;
            if (owner) {
                if (c.shapeDirty || refilterAll) owner->needsRebuild = true;
                continue;
            }
            if (c.object && (c.shapeDirty || refilterAll)) {
                world.removeCollisionObject(c.object.get());
                c.object.reset();
            }
            if (!c.object) BuildStatic(c);
        }
        for (auto& b : bodies)
            if (b->desired != b->inSim || b->needsRebuild || refilterAll) RebuildBody(*b);
        refilterAll = false;
    }

    void BuildStatic(PhysicsColliderRecord& c) {
        Transform* t = c.collider->transform();
        c.pos = t->position();
        c.rot = t->rotation();
        c.scale = t->lossyScale();
        c.layer = c.collider->gameObject()->layer();
        c.trigger = c.collider->isTrigger();
        c.local = CastGeometry::FromCollider(*c.collider, Vector3(0.0f), Quaternion(1, 0, 0, 0), c.scale);
        c.shape.reset(MakeShape(c.local));
        c.shapeDirty = false;
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setWorldTransform(StaticPose(c));
        int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        // Contacts only once touching, or slow balls die on a cushion.
        c.object->setContactProcessingThreshold(0);
        c.object->setUserPointer(&c);
        c.object->setUserIndex(kStaticObject);
        world.addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Asleep, so resting bodies (asleep too) skip the pair and the box's bounds stay put.
        c.object->forceActivationState(ISLAND_SLEEPING);
    }

    static btTransform StaticPose(const PhysicsColliderRecord& c) {
        return Bt(c.rot * c.local.rotation, c.pos + c.rot * c.local.center);
    }

    void RebuildBody(PhysicsBodyRecord& b) {
        RemoveBodyFromWorld(b);
        b.needsRebuild = false;
        b.colliders.clear();
        if (!b.desired) {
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
        if (b.colliders.size() == 1 && IsIdentityPose(b.colliders[0]->local)) {
            shape = b.colliders[0]->shape.get();
        } else if (!b.colliders.empty()) {
            b.compound = std::make_unique<btCompoundShape>(false, int(b.colliders.size()));
            for (PhysicsColliderRecord* c : b.colliders)
                b.compound->addChildShape(Bt(c->local.rotation, c->local.center), c->shape.get());
            shape = b.compound.get();
        }
        b.allTriggers = !b.colliders.empty();
        for (PhysicsColliderRecord* c : b.colliders) b.allTriggers = b.allTriggers && c->trigger;
        b.inertia = ComputeInertia(b);

        btRigidBody* rb = b.rb.get();
        rb->setCollisionShape(shape);
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (body->m_isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.allTriggers || b.colliders.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rb->setCollisionFlags(flags);
        if (body->m_isKinematic) rb->setMassProps(0, btVector3(0, 0, 0));
        else rb->setMassProps(body->m_mass, Bt(b.inertia));
        ApplySettings(b);
        const btTransform pose = Bt(b.rot, b.pos);
        rb->setWorldTransform(pose);
        rb->setInterpolationWorldTransform(pose);
        if (body->m_isKinematic) {
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            rb->setLinearVelocity(Bt(MaskLinear(body->m_velocity, body->m_constraints)));
            rb->setAngularVelocity(Bt(MaskAngular(body->m_angularVelocity, body->m_constraints)));
        }
        rb->setInterpolationLinearVelocity(rb->getLinearVelocity());
        rb->setInterpolationAngularVelocity(rb->getAngularVelocity());
        // For a round inertia the gyroscopic term is zero: skip its cost.
        const bool round = b.inertia.x == b.inertia.y && b.inertia.y == b.inertia.z;
        rb->setFlags(round ? rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                           : rb->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        rb->updateInertiaTensor();
        rb->clearForces();
        world.addRigidBody(rb);
        ApplyGravity(b);
        if (body->m_isKinematic) {
            rb->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            rb->forceActivationState(ACTIVE_TAG);
            rb->setDeactivationTime(0);
        }
        b.inSim = true;
    }

    // Principal moments about the body's origin, mass shared by volume.
    Vector3 ComputeInertia(const PhysicsBodyRecord& b) const {
        const float m = b.body->m_mass;
        if (b.colliders.empty()) return Vector3(0.1f * m);  // a 0.5-radius sphere
        float total = 0;
        for (const PhysicsColliderRecord* c : b.colliders) total += Volume(c->local);
        glm::mat3 sum(0.0f);
        for (const PhysicsColliderRecord* c : b.colliders) {
            const ShapeGeometry& g = c->local;
            const float mi = total > 0 ? m * Volume(g) / total : m / float(b.colliders.size());
            glm::mat3 own(0.0f);
            if (g.kind == ColliderShape::Sphere) {
                own = glm::mat3(0.4f * mi * g.radius * g.radius);
            } else {
                const Vector3 h2 = g.halfExtents * g.halfExtents;
                own[0][0] = mi / 3.0f * (h2.y + h2.z);
                own[1][1] = mi / 3.0f * (h2.x + h2.z);
                own[2][2] = mi / 3.0f * (h2.x + h2.y);
                const glm::mat3 r = glm::mat3_cast(g.rotation);
                own = r * own * glm::transpose(r);
            }
            const Vector3 d = g.center;
            own += mi * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
            sum += own;
        }
        return Vector3(sum[0][0], sum[1][1], sum[2][2]);
    }

    void ApplySettings(PhysicsBodyRecord& b) {
        const Rigidbody* body = b.body;
        btRigidBody* rb = b.rb.get();
        using namespace RigidbodyConstraints;
        const int c = body->m_constraints;
        rb->setLinearFactor(btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1,
                                      (c & FreezePositionZ) ? 0 : 1));
        rb->setAngularFactor(btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1,
                                       (c & FreezeRotationZ) ? 0 : 1));
        rb->setDamping(DampingFromDrag(body->m_drag), DampingFromDrag(body->m_angularDrag));
        rb->setSleepingThresholds(body->m_sleepLinear, body->m_sleepAngular);
        rb->setCcdMotionThreshold(body->m_ccdMotionThreshold);
        rb->setCcdSweptSphereRadius(body->m_ccdSweptRadius);
        rb->setFriction(0.6f);
        rb->setRestitution(0.0f);
        rb->setRollingFriction(0);
        rb->setSpinningFriction(0);
        if (!body->m_isKinematic) {
            rb->setLinearVelocity(Bt(MaskLinear(Gl(rb->getLinearVelocity()), c)));
            rb->setAngularVelocity(Bt(MaskAngular(Gl(rb->getAngularVelocity()), c)));
        }
    }

    void ApplyGravity(PhysicsBodyRecord& b) {
        btRigidBody* rb = b.rb.get();
        if (b.body->m_useGravity && !b.body->m_isKinematic) {
            rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(Bt(gravity));
        } else {
            rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(btVector3(0, 0, 0));
        }
    }

    // ---- transforms ---------------------------------------------------------------------------

    // Brings moved, rescaled or relayered objects into the simulation; then queries and steps see
    // the world as the game left it.
    // Brings moved, rescaled or relayered objects into the simulation; then queries and steps see
    // the world as the game left it. Transform::hasChanged says which objects code has touched:
    // physics reads and clears it on the objects of its bodies and colliders, and its own writes
    // clear it too, so only moves by code teleport.
    void Sync() {
        Reconcile();
        for (auto& bp : bodies) {
            PhysicsBodyRecord& b = *bp;
            if (!b.inSim) continue;
            if (b.body->gameObject()->layer() != b.layer) {
                b.needsRebuild = true;
                structureDirty = true;
            }
            Transform* t = b.body->transform();
            if (!t->hasChanged) continue;
            t->hasChanged = false;
            if (t->lossyScale() != b.scale) {
                b.needsRebuild = true;  // the rebuild reads the new pose too
                structureDirty = true;
                continue;
            }
            PullPose(b, t);
        }
        // Two passes: two static colliders may share an object, and its flag.
        for (auto& cp : colliders) {
            PhysicsColliderRecord& c = *cp;
            c.moved = c.object && c.collider->transform()->hasChanged;
        }
        for (auto& cp : colliders) {
            PhysicsColliderRecord& c = *cp;
            if (!c.object) continue;
            if (c.collider->gameObject()->layer() != c.layer) {
                c.shapeDirty = true;
                structureDirty = true;
            }
            if (!c.moved) continue;
            Transform* t = c.collider->transform();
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
            }
        }
        Reconcile();
    }

    // Differences this small are the transform's own rounding of a pose physics wrote.
    static bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& bp, const Quaternion& bq) {
        const Vector3 d = glm::abs(p - bp);
        const float tol = 1e-6f * (1.0f + std::max(std::fabs(bp.x), std::max(std::fabs(bp.y), std::fabs(bp.z))));
        if (d.x > tol || d.y > tol || d.z > tol) return false;
        return std::fabs(glm::dot(q, bq)) >= 1.0f - 1e-7f;
    }

    void PullPose(PhysicsBodyRecord& b, Transform* t) {
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        if (SamePose(p, q, b.pos, b.rot)) return;
        b.pos = p;
        b.rot = q;
        Teleport(b);
    }

    void Teleport(PhysicsBodyRecord& b) {
        btRigidBody* rb = b.rb.get();
        const btTransform pose = Bt(b.rot, b.pos);
        rb->setWorldTransform(pose);
        rb->setInterpolationWorldTransform(pose);
        rb->updateInertiaTensor();
        if (!b.body->m_isKinematic) rb->activate(true);
        world.updateSingleAabb(rb);
    }

    void SyncOne(PhysicsBodyRecord& b) {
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

    static bool IdentityChain(const Transform* t) {
        for (; t; t = t->parent())
            if (t->localPosition() != Vector3(0.0f) || t->localRotation() != Quaternion(1, 0, 0, 0) ||
                t->localScale() != Vector3(1.0f))
                return false;
        return true;
    }

    void WriteBack(PhysicsBodyRecord& b) {
        const btTransform& pose = b.rb->getWorldTransform();
        b.pos = Gl(pose.getOrigin());
        b.rot = Gl(pose.getRotation());
        Transform* t = b.body->transform();
        // Under parents that do nothing (the usual "Balls" folder) the world pose is the local one,
        // without the matrix inverse a world-space set costs.
        if (IdentityChain(t->parent())) {
            t->SetLocalPosition(b.pos);
            t->SetLocalRotation(b.rot);
        } else {
            t->SetPositionAndRotation(b.pos, b.rot);
        }
        t->hasChanged = false;
    }

    // ---- stepping -----------------------------------------------------------------------------

    void Step(float dt) {
        Sync();
        for (auto& bp : bodies) {
            PhysicsBodyRecord& b = *bp;
            if (!b.inSim) continue;
            btRigidBody* rb = b.rb.get();
            b.preVelocity = Gl(rb->getLinearVelocity());
            b.wasActive = rb->isActive();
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
        }
        world.stepSimulation(dt, 0, dt);
        steps += 1;
        lastDt = dt;
        simTime += dt;
        for (auto& bp : bodies) {
            PhysicsBodyRecord& b = *bp;
            if (!b.inSim) continue;
            btRigidBody* rb = b.rb.get();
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

    // ---- contacts -----------------------------------------------------------------------------

    static uint64_t Key(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

    static bool OwnerDynamic(const PhysicsColliderRecord* c) { return c->owner && !c->owner->body->m_isKinematic; }

    // Fills `touching` with this step's touching pairs, sorted by key, one entry per pair (the
    // deepest point, the summed impulse). Buffers are reused: this runs every step.
    void TouchingNow() {
        scratch.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int points = m->getNumContacts();
            if (points == 0) continue;
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                PhysicsColliderRecord* c0 = Resolve(o0, pt.m_index0);
                PhysicsColliderRecord* c1 = Resolve(o1, pt.m_index1);
                if (!c0 || !c1 || c0 == c1 || !c0->inSim || !c1->inSim) continue;
                const bool trigger = c0->trigger || c1->trigger;
                const float dist = pt.getDistance();
                const bool touching = trigger ? dist < 0 : (dist < slop || pt.getAppliedImpulse() > 0);
                if (!touching) continue;
                if (trigger ? !(c0->owner || c1->owner) : !(OwnerDynamic(c0) || OwnerDynamic(c1))) continue;
                Pair p;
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
        std::sort(scratch.begin(), scratch.end(), [](const Pair& x, const Pair& y) {
            if (x.key != y.key) return x.key < y.key;
            return x.depth < y.depth;  // deepest point first
        });
        touching.clear();
        for (const Pair& p : scratch) {
            if (!touching.empty() && touching.back().key == p.key) touching.back().impulse += p.impulse;
            else touching.push_back(p);
        }
    }

    static Vector3 PreVelocity(const PhysicsColliderRecord* c) { return c->owner ? c->owner->preVelocity : Vector3(0.0f); }

    static Event MakeEvent(EventKind kind, const Pair& p) {
        Event e{kind, Handle<Collider>(p.a->collider), Handle<Collider>(p.b->collider),
                Handle<Rigidbody>(p.a->owner ? p.a->owner->body : nullptr),
                Handle<Rigidbody>(p.b->owner ? p.b->owner->body : nullptr)};
        e.point = p.point;
        e.normal = p.normal;
        e.relativeVelocity = PreVelocity(p.a) - PreVelocity(p.b);
        e.impulse = p.impulse;
        return e;
    }

    void DeliverContacts() {
        TouchingNow();
        const std::vector<Pair>& now = touching;
        events.clear();
        // Exits first, so a ball moving from one trigger into the next leaves before it enters.
        size_t i = 0, j = 0;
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
        pairs.swap(touching);
        if (events.empty()) return;
        // Callbacks may step nothing but can query, move or switch things: deliver from a copy.
        std::vector<Event> batch;
        batch.swap(events);
        for (const Event& e : batch) Deliver(e);
        batch.clear();
        if (events.empty()) events.swap(batch);  // keep the buffer
    }

    // Components of the collider's object and, when different, of its body's object.
    static std::vector<Handle<Component>> Receivers(Collider* c, Rigidbody* body) {
        std::vector<Handle<Component>> out;
        auto add = [&out](GameObject* go) {
            for (const auto& comp : go->components()) out.emplace_back(comp.get());
        };
        add(c->gameObject());
        if (body && body->gameObject() != c->gameObject()) add(body->gameObject());
        return out;
    }

    static void Deliver(const Event& e) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) return;
        Rigidbody* ra = e.bodyA.Get();
        Rigidbody* rb = e.bodyB.Get();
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
            Collision cb = ca;
            cb.collider = a;
            cb.gameObject = a->gameObject();
            cb.rigidbody = ra;
            cb.thisCollider = b;
            cb.normal = -e.normal;
            cb.relativeVelocity = -e.relativeVelocity;
            for (const auto& h : toA)
                if (Component* c = h.Get(); c && !c->IsDestroyPending()) c->OnCollisionEnter(ca);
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

    // ---- queries ------------------------------------------------------------------------------

    ShapeGeometry WorldGeometry(const PhysicsColliderRecord& c) const {
        ShapeGeometry g = c.local;
        const Vector3& p = c.owner ? c.owner->pos : c.pos;
        const Quaternion& q = c.owner ? c.owner->rot : c.rot;
        g.center = p + q * c.local.center;
        g.rotation = q * c.local.rotation;
        return g;
    }

    template <class Fn>
    void ForEachQueried(int mask, QueryTriggerInteraction triggers, Fn&& fn) {
        Sync();
        const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                                  (triggers == QueryTriggerInteraction::UseGlobal && hitTriggers);
        for (auto& cp : colliders) {
            PhysicsColliderRecord& c = *cp;
            if (!c.inSim) continue;
            const int layer = c.collider->gameObject()->layer();
            if (layer < 0 || layer > 31 || !((unsigned(mask) >> unsigned(layer)) & 1u)) continue;
            if (c.collider->isTrigger() && !withTriggers) continue;
            fn(c, WorldGeometry(c));
        }
    }

    static RaycastHit MakeHit(const PhysicsColliderRecord& c, const CastGeometry::Result& r) {
        RaycastHit h;
        h.point = r.point;
        h.normal = r.normal;
        h.distance = r.distance;
        h.collider = c.collider;
        h.transform = c.collider->transform();
        h.rigidbody = c.owner ? c.owner->body : nullptr;
        return h;
    }

    bool CastFirst(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                   QueryTriggerInteraction triggers, RaycastHit* hit) {
        const Vector3 d = Normalized(direction);
        if (d == Vector3(0.0f) || !(maxDistance >= 0)) return false;
        bool found = false;
        RaycastHit best;
        ForEachQueried(mask, triggers, [&](PhysicsColliderRecord& c, const ShapeGeometry& g) {
            CastGeometry::Result r;
            const float limit = found ? best.distance : maxDistance;
            if (CastGeometry::Sweep(g, origin, d, radius, limit, &r) != CastGeometry::Outcome::Hit) return;
            if (found && r.distance >= best.distance) return;  // ties go to the older collider
            best = MakeHit(c, r);
            found = true;
        });
        if (found && hit) *hit = best;
        return found;
    }

    std::vector<RaycastHit> CastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                    int mask, QueryTriggerInteraction triggers) {
        std::vector<RaycastHit> hits;
        const Vector3 d = Normalized(direction);
        if (d == Vector3(0.0f) || !(maxDistance >= 0)) return hits;
        ForEachQueried(mask, triggers, [&](PhysicsColliderRecord& c, const ShapeGeometry& g) {
            CastGeometry::Result r;
            const auto outcome = CastGeometry::Sweep(g, origin, d, radius, maxDistance, &r);
            if (outcome == CastGeometry::Outcome::Hit) {
                hits.push_back(MakeHit(c, r));
            } else if (outcome == CastGeometry::Outcome::StartsInside && radius > 0) {
                r.distance = 0;
                r.normal = -d;
                r.point = CastGeometry::ClosestPoint(g, origin);
                hits.push_back(MakeHit(c, r));
            }
        });
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        return hits;
    }
};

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

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        LoggerHelper::Warning("IgnoreLayerCollision: layer out of range", false);
        return;
    }
    auto& m = m_impl->matrix;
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

void PhysicsWorld::SyncTransforms() { m_impl->Sync(); }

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

int64_t PhysicsWorld::stepCount() const { return m_impl->steps; }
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

// ---- forwarding from the components ----------------------------------------------------------------

void PhysicsWorld::RegisterBody(Rigidbody* body) {
    if (!body->m_record) m_impl->AddBody(body);
}
void PhysicsWorld::UnregisterBody(Rigidbody* body) { m_impl->RemoveBody(body); }
void PhysicsWorld::RegisterCollider(Collider* collider) {
    if (!collider->m_record) m_impl->AddCollider(collider);
}
void PhysicsWorld::UnregisterCollider(Collider* collider) { m_impl->RemoveCollider(collider); }
void PhysicsWorld::StructureChanged() { m_impl->structureDirty = true; }
void PhysicsWorld::ColliderShapeChanged(Collider* collider) {
    if (PhysicsColliderRecord* c = collider->m_record) c->shapeDirty = true;
    m_impl->structureDirty = true;
}

void PhysicsWorld::BodyNeedsRebuild(Rigidbody* body) {
    if (PhysicsBodyRecord* b = body->m_record) {
        b->needsRebuild = true;
        m_impl->structureDirty = true;
    }
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* body) {
    PhysicsBodyRecord* b = body->m_record;
    if (!b || !b->inSim) return;
    m_impl->ApplySettings(*b);
    m_impl->ApplyGravity(*b);
    if (!body->m_isKinematic) b->rb->activate(true);
}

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
    if (!b || !b->inSim) return body->m_velocity + glm::cross(body->m_angularVelocity, worldPoint - body->transform()->position());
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
    if (body->m_isKinematic) b->lastKinematicMove = m_impl->simTime;
    else b->rb->activate(true);
}

void PhysicsWorld::BodySleep(Rigidbody* body) {
    m_impl->Reconcile();
    PhysicsBodyRecord* b = body->m_record;
    if (!b || !b->inSim) return;
    if (body->m_isKinematic) {
        b->lastKinematicMove = -1e30;
        return;
    }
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
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    if (torque) {
        btVector3 t = Bt(value);
        // Per-mass torque modes scale by the inertia, as an angular acceleration would.
        if (perMass) {
            const glm::mat3 r = glm::mat3_cast(b->rot);
            const Vector3 scaled = r * (b->inertia * (glm::transpose(r) * value));
            t = Bt(scaled);
        }
        if (instant) rb->applyTorqueImpulse(t);
        else rb->applyTorque(t);
        return;
    }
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
    if (!b->hasMoveTarget) {
        b->movePos = b->pos;
        b->moveRot = b->rot;
    }
    if (position) b->movePos = *position;
    if (rotation) b->moveRot = glm::normalize(*rotation);
    b->hasMoveTarget = true;
}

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

Vector3 PhysicsWorld::BodyInertia(const Rigidbody* body) {
    m_impl->Reconcile();
    PhysicsBodyRecord* b = body->m_record;
    if (!b || !b->inSim) return Vector3(0.0f);
    return b->inertia;
}

Rigidbody* PhysicsWorld::ColliderBody(const Collider* collider) {
    m_impl->Reconcile();
    PhysicsColliderRecord* c = collider->m_record;
    return c && c->owner ? c->owner->body : nullptr;
}

}  // namespace engine
