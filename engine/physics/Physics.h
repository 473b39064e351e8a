#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Contacts between two dynamic spheres (bodies that are one centred sphere collider), solved at the
// moment they first touch instead of by the solver once they overlap, which pushes along the
// overlapped normal (so the result depends on where the touch falls in a step) and holds touching
// spheres together as one body. Each touch within a step is taken in time order: the normal runs
// along the line of centres at that moment, the bounce is the pair's material bounciness (none
// below the bounce threshold), and friction at the contact stops or limits the slip there.
struct SphereImpacts {
    bool enabled = false;
    // Friction as a function of the slip speed s (world units per second) at the contact:
    // base + peak·e^(−falloff·s). With base and peak both 0 the pair's material friction applies.
    float frictionBase = 0.0f;
    float frictionPeak = 0.0f;
    float frictionFalloff = 0.0f;
    // Touches that begin within this many seconds of the first one are one blow, solved together
    // (each pair parting at its own bounce): real balls stay in contact for about 0.2 ms, so a
    // blow into a cluster spreads through it instead of running down single lines of balls.
    // A ball frozen to another still passes the blow on: that second touch only begins once the
    // first has set the ball moving.
    float contactTime = 0.0f;
};

// Whether a query sees trigger colliders. UseGlobal follows Physics::queriesHitTriggers()
// (false unless the game turns it on).
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // the surface normal at the point, facing the cast
    float distance = 0.0f;  // how far the ray (or the sphere's centre) travelled
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject() const;
};

// Queries and settings of the current world's physics. Queries see the world as it is now:
// objects moved by code this frame and colliders switched on or off since the last step.
// A ray or a single sphere cast ignores colliders it starts inside (for a sphere, also those it
// touches to within 0.0001); the *All casts report colliders the sphere already overlaps or touches
// at distance 0 with the normal against the direction.
// Hits of the *All casts are sorted by distance (ties by collider creation order).
class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Default (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Every pair of layers collides until told otherwise; the matrix is symmetric.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Closing speeds below this bounce with no restitution (Bullet's default 0.2; 0.02 suits the table).
    static float bounceThreshold();
    static void SetBounceThreshold(float speed);
    static SphereImpacts sphereImpacts();
    static void SetSphereImpacts(const SphereImpacts& settings);
    static int defaultSolverIterations();
    static void SetDefaultSolverIterations(int iterations);
    // Pushes transform changes into the simulation now (queries and steps do this themselves).
    static void SyncTransforms();
};

}  // namespace engine
