#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

// A collider's shape in world space, as casts and overlaps see it.
struct ShapeGeometry {
    ColliderShape kind = ColliderShape::Sphere;
    Vector3 center{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 halfExtents{0.0f};  // boxes
    float radius = 0.0f;        // spheres
};

// Exact sweeps of a sphere (radius 0: a ray) against one shape, in double precision.
class CastGeometry {
public:
    enum class Outcome { Miss, Hit, StartsInside };
    struct Result {
        float distance = 0.0f;
        Vector3 point{0.0f};
        Vector3 normal{0.0f};
    };

    // `direction` must be unit length; hits farther than `maxDistance` are misses.
    static Outcome Sweep(const ShapeGeometry& g, const Vector3& origin, const Vector3& direction, float radius,
                         float maxDistance, Result* out);
    static bool OverlapsSphere(const ShapeGeometry& g, const Vector3& center, float radius);
    static Vector3 ClosestPoint(const ShapeGeometry& g, const Vector3& point);
    static ColliderBounds Bounds(const ShapeGeometry& g);
    // From a collider's settings and its object's world pose and scale.
    static ShapeGeometry FromCollider(const Collider& c, const Vector3& position, const Quaternion& rotation,
                                      const Vector3& scale);
};

}  // namespace engine
