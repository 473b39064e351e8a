#pragma once
// What PhysicsWorld's source files share: the Bullet side of a world (the records of bodies and
// colliders, Bullet subclasses, PhysicsWorld::Impl). Private to engine/physics; everything Bullet
// stays behind PhysicsWorld.h.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/physics/CastGeometry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace physicsworld {

constexpr int kBodyObject = 1;
constexpr int kStaticObject = 2;
// Boxes get nearly sharp edges (Bullet's default margin would round them by 0.04).
constexpr float kBoxMargin = 0.005f;
// Bullet's time below the sleep thresholds before a body sleeps.
constexpr double kSleepTime = 2.0;

inline btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion Bt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 Gl(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion Gl(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Bt(const Quaternion& q, const Vector3& p) { return btTransform(Bt(q), Bt(p)); }

inline Vector3 MaskLinear(const Vector3& v, int constraints) {
    using namespace RigidbodyConstraints;
    return Vector3((constraints & FreezePositionX) ? 0.0f : v.x, (constraints & FreezePositionY) ? 0.0f : v.y,
                   (constraints & FreezePositionZ) ? 0.0f : v.z);
}
inline Vector3 MaskAngular(const Vector3& v, int constraints) {
    using namespace RigidbodyConstraints;
    return Vector3((constraints & FreezeRotationX) ? 0.0f : v.x, (constraints & FreezeRotationY) ? 0.0f : v.y,
                   (constraints & FreezeRotationZ) ? 0.0f : v.z);
}

inline float DampingFromDrag(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

// The face of a box a contact lies on, from the contact's normal (towards the sphere): the box
// axis nearest the normal (in `axis`), how near (1 on the face, less on an edge), and the face's
// outward normal.
inline btVector3 FaceOf(const btCollisionObject* box, const btVector3& normal, int* axis, btScalar* nearness) {
    const btMatrix3x3& basis = box->getWorldTransform().getBasis();
    int nearest = 0;
    btScalar best = 0;
    for (int k = 0; k < 3; ++k) {
        const btScalar dot = basis.getColumn(k).dot(normal);
        if (btFabs(dot) > btFabs(best)) {
            best = dot;
            nearest = k;
        }
    }
    *axis = nearest;
    *nearness = btFabs(best);
    return basis.getColumn(nearest) * (best < 0 ? btScalar(-1) : btScalar(1));
}

// A fast-lane step worked out (PhysicsFastLane.cpp): the sphere's velocities and position after
// the face contact, and that contact. Over the seam of two boxes whose faces lie in one plane,
// the contact of the second is emptied and the first's point is the one square to the plane,
// as DynamicsWorld::PrepareSphereContacts makes them.
struct FacePlan {
    const btCollisionObject* box = nullptr;  // the box whose face it rests on
    btPersistentManifold* manifold = nullptr;
    btVector3 v{0, 0, 0}, w{0, 0, 0}, origin{0, 0, 0};
    btScalar impulse = 0;
    btPersistentManifold* emptied = nullptr;  // over a seam: the second box's contact
    bool retest = false;                      // the kept contact is new: Bullet's test makes its point
    btVector3 normalOnB{0, 0, 0}, onA{0, 0, 0}, onB{0, 0, 0}, localA{0, 0, 0}, localB{0, 0, 0};
};

}  // namespace physicsworld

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
    Transform* watched = nullptr;  // a static's transform, watched for moves by code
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
    bool teleported = false;  // moved by code since the last step
    bool stepped = false;     // could have moved in the last step: its contacts may have changed
    // A dynamic body that is one centred sphere: its contacts with others like it are solved by
    // the world's sphere impacts, not by Bullet (see PhysicsImpacts.cpp).
    bool impactSphere = false;
    float sphereRadius = 0.0f;
    btVector3 stepStart{0, 0, 0};  // position before the current step
    // The fast lane (PhysicsFastLane.cpp): stepped this step outside Bullet's pipeline, its
    // activation set aside meanwhile, and the statics near it (kept while it stays within near).
    bool fastLane = false;
    physicsworld::FacePlan plan;  // its step, worked out
    int heldActivation = 0;
    btScalar heldDeactivation = 0;
    struct NearStatic {
        const btCollisionObject* object;
        btVector3 lo, hi;
    };
    std::vector<NearStatic> nearStatics;
    btVector3 nearMin{0, 0, 0}, nearMax{0, 0, 0};
    const btCollisionShape* spareShape = nullptr;  // the shape `spare` was worked out for
    btScalar spare = 0;                            // its contact distance, with room to spare
    uint64_t nearVersion = ~uint64_t(0);
};

namespace physicsworld {

// The collider record behind a Bullet object (a body's compound child by index).
PhysicsColliderRecord* Resolve(const btCollisionObject* obj, int childIndex);
// Bullet's contact-added hook: the pair's friction and restitution.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int, int index1);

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
            // Kept out of this step (the fast lane has stepped it): its pose is final.
            if (body->isStaticOrKinematicObject() || body->getActivationState() == DISABLE_SIMULATION) continue;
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

public:
    bool HasPredictiveContacts() const { return m_predictiveManifolds.size() > 0; }
    // The step of dt Bullet would give an awake sphere whose only contact is a face of `box`
    // under it (the exact face contact, the solver's hand-back of the forces, no sweep), worked
    // out without changing anything but this step's gravity in its forces. False, with nothing
    // changed, when the step would be anything else.
    bool PlanAloneOnFace(btRigidBody* rb, const btCollisionObject* box, btScalar dt, FacePlan* plan);
    // The same over the seam of two boxes whose faces lie in one level plane (the bed's pieces),
    // touching both and nothing else: their two contacts made one, as PrepareSphereContacts does.
    bool PlanOnSeam(btRigidBody* rb, const btCollisionObject* a, const btCollisionObject* b, btScalar dt, FacePlan* plan);
    // Either one's step once the face and the gap are known.
    bool PlanOnFace(btRigidBody* rb, const btCollisionObject* box, btPersistentManifold* m, const btVector3& face,
                    btScalar distance, btScalar dt, FacePlan* plan);
    // The sphere's gap to the box and the contact's normal (towards the sphere) as Bullet's test
    // of the pair would find them now; false when that test would find no contact.
    static bool FaceDistance(const btRigidBody* rb, const btCollisionObject* box, btScalar breaking, btScalar* out,
                             btVector3* normal);
    // Then, after Bullet's step has passed it by: the step itself (integration, sleep timer).
    static void CommitAloneOnFace(btRigidBody* rb, const FacePlan& plan, btScalar dt);
    // Bullet's pair handling for bodies kept out of its step by the fast lane: their bounds are
    // updated and their pairs tested as an awake body's are (but the face they rest on, which the
    // fast lane tests), so pairs and contacts come and go exactly as through Bullet.
    void updateAabbs() override;
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    // Objects in and out: the bounds walk's list of what can move is made again.
    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
        m_movableStale = true;
    }
    void addRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::addRigidBody(body);
        m_movableStale = true;
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        m_movableStale = true;
    }
    void removeRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::removeRigidBody(body);
        m_movableStale = true;
    }
    void removeCollisionObject(btCollisionObject* o) override {
        btDiscreteDynamicsWorld::removeCollisionObject(o);
        m_movableStale = true;
    }

protected:
    // Before the solver, for every awake sphere: static boxes laid edge to edge make one surface
    // (their edges are rounded by the margin, so a sphere rolling over the seam would dip into a
    // groove and be kicked up and sideways by the edges' tilted normals: where a sphere touches
    // two boxes whose faces lie in one plane, the two contacts become one, square to that plane;
    // a lone edge, a pocket's lip, stays); and a sphere whose only contact is a face under it,
    // resting or rolling on it, gets that contact solved exactly, without the solver's rounds.
    void solveConstraints(btContactSolverInfo& info) override {
        PrepareSphereContacts(info);
        btDiscreteDynamicsWorld::solveConstraints(info);
        RestoreRestedContacts();
    }

private:
    struct SphereContact {
        const btCollisionObject* sphere;
        int sphereOrder;  // the sphere's broadphase id: a repeatable order
        int sequence;     // manifold order
        btPersistentManifold* manifold;
        bool sphereFirst;
        bool onBox;       // a manifold's lone point against a static box
        btVector3 face;   // that box's outward face normal nearest the contact's normal
        btScalar offset;  // where that face's plane lies along it
        bool onFace;      // on the face itself, not on an edge
        bool merged = false;
        bool predictive = false;  // a continuous-collision point: the solver's
        int point = 0;            // its index in the manifold
    };
    struct Rested {
        btPersistentManifold* manifold;
        btScalar impulse;
    };
    void PrepareSphereContacts(const btContactSolverInfo& info);
    void Describe(SphereContact& c) const;
    int m_pass = 0;  // stamps the spheres' contact counts (their user index 2 and 3) per pass
    void RestOnFace(const SphereContact& c, const btContactSolverInfo& info);
    // The exact face contact as numbers: the velocities to hand the solver (net of what it adds),
    // and the normal impulse; false when the contact is the solver's.
    struct FaceRest {
        btVector3 v, w;
        btScalar jn;
    };
    static bool SolveOnFace(const btRigidBody* rb, const btVector3& face, btScalar distance, btScalar touching,
                            btScalar friction, const btVector3& totalForce, const btContactSolverInfo& info, FaceRest* out);
    void RestoreRestedContacts();

    btAlignedObjectArray<btRigidBody*> m_fast;
    // The objects that can move, in the world's order: all but the statics, which sleep from the
    // moment they are added (their bounds change only through updateSingleAabb, when code moves one).
    std::vector<btCollisionObject*> m_movable;
    bool m_movableStale = true;
    btManifoldArray m_pairManifolds;
    std::vector<SphereContact> m_sphereContacts;
    std::vector<Rested> m_rested;
};

}  // namespace physicsworld

struct PhysicsWorld::Impl {
    static inline int s_liveWorlds = 0;  // main thread only, like every world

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
        bool spheres = false;  // found by the sphere impacts, not in Bullet's manifolds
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
    physicsworld::SphereBoxOnePoint::CreateFunc sphereBox, boxSphere;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    physicsworld::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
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
    struct PairOrder {
        uint64_t key;
        float depth;
        uint32_t index;
    };
    std::vector<PairOrder> order;
    std::vector<Event> events;
    World* owner = nullptr;  // the world this physics belongs to
    uint64_t staticsSeen = ~uint64_t(0);  // its watchedChanges() when Sync last looked at the statics
    int64_t steps = 0, bulletSteps = 0, fastLaneBodySteps = 0;
    float lastDt = 0.0f;
    double simTime = 0.0;
    SphereImpacts impacts;
    // Counts changes to the static colliders (added, removed, moved), for the fast lane's caches.
    uint64_t staticsVersion = 0;
    bool fastLaneOn = true;
    std::vector<PhysicsBodyRecord*> fastLane;  // this step's
    std::vector<std::pair<btVector3, btVector3>> kinematicBounds;  // scratch of the fast lane
    // Scratch of the sphere impacts, reused every step. A body's path within the step is
    // at + move·(t − since), in doubles: impacts are found to well below a rounding of a float.
    struct ImpactBody {
        PhysicsBodyRecord* rec = nullptr;
        glm::dvec3 at{0.0}, end{0.0}, move{0.0}, v{0.0}, w{0.0}, lo{0.0}, hi{0.0}, v0{0.0};
        double since = 0, radius = 0, invMass = 0, invInertia = 0;
        bool awake = false, hit = false, loaded = false;  // loaded: v, w and the masses read
    };
    struct ImpactPair {
        uint32_t i = 0, j = 0;  // i < j, into impactBodies
        double toi = 0;
        bool struck = false, resting = false;
        uint32_t round = 0;  // the last blow it took part in
        double impulse = 0;
        glm::dvec3 point{0.0}, normal{0.0};  // of the first blow; normal from j towards i
    };
    // One touch of a blow: the pair, its normal (from i towards j), the speed it parts at, and
    // its normal impulse so far.
    struct BlowContact {
        ImpactPair* pair;
        glm::dvec3 normal;
        double parting, jn;
    };
    std::vector<ImpactBody> impactBodies;
    std::vector<ImpactPair> impactPairs;
    std::vector<BlowContact> impactBlow;
    std::vector<uint32_t> impactMoved, impactWoken;
    std::vector<Pair> impactBefore;
    std::vector<uint32_t> impactOrder;
    std::vector<Pair> impactTouching;  // sphere pairs touching after the last step, unsorted
    Impl();
    ~Impl();

    // ---- pair rules ---------------------------------------------------------------------------

    struct Kind {
        int layer = 0;
        bool hasBody = false, dynamic = false, trigger = false, impactSphere = false;
    };
    static Kind KindOf(const btCollisionObject* o);
    bool LayersCollide(int a, int b) const;
    bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const;

    // ---- records ------------------------------------------------------------------------------

    PhysicsBodyRecord* BodyRec(const Rigidbody* b) const;
    void AddBody(Rigidbody* body);
    void RemoveBodyFromWorld(PhysicsBodyRecord& b);
    void RemoveBody(Rigidbody* body);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    // Takes a collider out now (its shape may be freed right after).
    void LeaveSim(PhysicsColliderRecord& c);
    void DropPairs(uint32_t serial);

    // ---- structure ----------------------------------------------------------------------------

    static bool BodyWanted(const Rigidbody* b);
    // Brings the simulation in line with the components when something changed (cheap otherwise:
    // every body accessor asks).
    void Reconcile() {
        if (structureDirty || refilterAll) ReconcileNow();
    }
    void ReconcileNow();
    void BuildStatic(PhysicsColliderRecord& c);
    static void Unwatch(PhysicsColliderRecord& c);
    static btTransform StaticPose(const PhysicsColliderRecord& c);
    void RebuildBody(PhysicsBodyRecord& b);
    // Principal moments about the body's origin, mass shared by volume.
    Vector3 ComputeInertia(const PhysicsBodyRecord& b) const;
    void ApplySettings(PhysicsBodyRecord& b);
    void ApplyGravity(PhysicsBodyRecord& b);

    // ---- transforms ---------------------------------------------------------------------------

    // Brings moved, rescaled or relayered objects into the simulation; then queries and steps see
    // the world as the game left it. Transform::hasChanged says which objects code has touched:
    // physics reads and clears it on the objects of its bodies and colliders, and its own writes
    // clear it too, so only moves by code teleport.
    void Sync();
    // Differences this small are the transform's own rounding of a pose physics wrote.
    static bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& bp, const Quaternion& bq);
    void PullPose(PhysicsBodyRecord& b, Transform* t);
    void Teleport(PhysicsBodyRecord& b);
    void SyncOne(PhysicsBodyRecord& b);
    static bool IdentityChain(const Transform* t);
    void WriteBack(PhysicsBodyRecord& b);

    // ---- stepping -----------------------------------------------------------------------------

    void Step(float dt);
    // Whether a step could move anything: an awake dynamic body, or a body being moved or just placed.
    bool AnythingMoves() const;

    // ---- the fast lane (PhysicsFastLane.cpp) ---------------------------------------------------

    // Before Bullet's step: works out the step of every awake sphere that rolls or rests alone on
    // a level face and holds it out of Bullet's step. True when anything is left for Bullet.
    bool StepFastLane(float dt);
    // After Bullet's step: the fast lane's bodies take their activation back and their step.
    void EndFastLane(float dt);
    // The one static the sphere could touch in this step (its bounds meet the sphere's, and a box
    // lies within contact reach of it), or null when that is not exactly one solid box.
    // Boxes within contact reach of the sphere but apart from it by more than the pair's processing
    // distance (a cushion beside a ball on the bed) leave the solver nothing and do not count.
    // The box whose face alone the sphere can touch over the step, or null; over a seam, the
    // second box of the seam in `seam` (else null).
    const btCollisionObject* LoneSupport(PhysicsBodyRecord& b, const btVector3& lo, const btVector3& hi,
                                         const btCollisionObject** seam);

    // ---- sphere impacts (PhysicsImpacts.cpp) ---------------------------------------------------

    // Whether the body, as it now stands, qualifies as an impact sphere.
    static bool WantsImpactSphere(const PhysicsBodyRecord& b);
    void SetSphereImpacts(const SphereImpacts& settings);
    // After Bullet's step of dt: every contact between impact spheres within the step, in time
    // order, at the moment of touch; fills impactTouching.
    void ResolveSphereImpacts(float dt);

    // ---- contacts -----------------------------------------------------------------------------

    static uint64_t Key(uint32_t a, uint32_t b);
    static bool OwnerDynamic(const PhysicsColliderRecord* c);
    // Fills `touching` with this step's touching pairs, sorted by key, one entry per pair (the
    // deepest point, the summed impulse). Buffers are reused: this runs every step.
    void TouchingNow();
    static Vector3 PreVelocity(const PhysicsColliderRecord* c);
    static Event MakeEvent(EventKind kind, const Pair& p);
    void DeliverContacts();
    // Components of the collider's object and, when different, of its body's object.
    static std::vector<Handle<Component>> Receivers(Collider* c, Rigidbody* body);
    static void Deliver(const Event& e);

    // ---- queries ------------------------------------------------------------------------------

    ShapeGeometry WorldGeometry(const PhysicsColliderRecord& c) const;
    // Defined beside its only callers, in PhysicsQueries.cpp.
    template <class Fn>
    void ForEachQueried(int mask, QueryTriggerInteraction triggers, Fn&& fn);
    static RaycastHit MakeHit(const PhysicsColliderRecord& c, const CastGeometry::Result& r);
    bool CastFirst(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                   QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> CastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                    int mask, QueryTriggerInteraction triggers);
};

}  // namespace engine
