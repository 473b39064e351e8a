#include "engine/physics/CastGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

using D3 = glm::dvec3;
constexpr double kInf = std::numeric_limits<double>::infinity();

D3 ToD(const Vector3& v) { return D3(v.x, v.y, v.z); }
Vector3 ToF(const D3& v) { return Vector3(float(v.x), float(v.y), float(v.z)); }

// First t >= 0 where the ray meets the sphere, for a ray starting outside it.
bool RaySphere(const D3& o, const D3& d, const D3& c, double r, double* t) {
    const D3 m = o - c;
    const double b = glm::dot(m, d);
    const double cc = glm::dot(m, m) - r * r;
    if (cc > 0.0 && b > 0.0) return false;
    const D3 q = m - b * d;  // perpendicular part: keeps the discriminant accurate far away
    const double disc = r * r - glm::dot(q, q);
    if (disc < 0.0) return false;
    *t = std::max(0.0, -b - std::sqrt(disc));
    return true;
}

// Ray against a capsule (segment a-b, radius r), for a ray starting outside it.
bool RayCapsule(const D3& o, const D3& d, const D3& a, const D3& b, double r, double* t) {
    const D3 ba = b - a, oa = o - a;
    const double baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
    const double rdoa = glm::dot(d, oa), oaoa = glm::dot(oa, oa);
    const double A = baba - bard * bard;
    double best = kInf;
    if (A > 1e-12 * baba) {
        const double B = baba * rdoa - baoa * bard;
        const double C = baba * oaoa - baoa * baoa - r * r * baba;
        const double h = B * B - A * C;
        if (h >= 0.0) {
            const double tc = (-B - std::sqrt(h)) / A;
            const double y = baoa + tc * bard;
            if (y > 0.0 && y < baba && tc >= 0.0) best = tc;
        }
    }
    double ts;
    if (RaySphere(o, d, a, r, &ts)) best = std::min(best, ts);
    if (RaySphere(o, d, b, r, &ts)) best = std::min(best, ts);
    if (best == kInf) return false;
    *t = best;
    return true;
}

// Slab test against the box [-e, e]; returns the entry t (clamped at 0) and the entry axis.
bool RayAabb(const D3& o, const D3& d, const D3& e, double* tEnter, int* axis, double* sign) {
    double tmin = 0.0, tmax = kInf;
    int ax = -1;
    double sg = 0.0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-15) {
            if (o[i] < -e[i] || o[i] > e[i]) return false;
            continue;
        }
        const double inv = 1.0 / d[i];
        double t1 = (-e[i] - o[i]) * inv, t2 = (e[i] - o[i]) * inv;
        double s = -1.0;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0;
        }
        if (t1 > tmin) {
            tmin = t1;
            ax = i;
            sg = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    *tEnter = tmin;
    *axis = ax;
    *sign = sg;
    return true;
}

D3 Corner(const D3& e, int bits) {
    return D3((bits & 1) ? e.x : -e.x, (bits & 2) ? e.y : -e.y, (bits & 4) ? e.z : -e.z);
}

D3 ClampBox(const D3& p, const D3& e) { return glm::clamp(p, -e, e); }

// Sphere of radius r moving from o along d against the box [-e, e], for a start outside the
// rounded box. The Minkowski sum is a box grown by r with capsule edges and sphere corners.
bool SweepSphereAabb(const D3& o, const D3& d, const D3& e, double r, double* t) {
    double tEnter;
    int axis;
    double sign;
    if (!RayAabb(o, d, e + D3(r), &tEnter, &axis, &sign)) return false;
    const D3 p = o + tEnter * d;
    int u = 0, v = 0;  // axes where the entry point lies below / above the unexpanded box
    for (int i = 0; i < 3; ++i) {
        if (p[i] < -e[i]) u |= 1 << i;
        if (p[i] > e[i]) v |= 1 << i;
    }
    const int m = u | v;
    if (m == 0 || (m & (m - 1)) == 0) {  // face region
        *t = tEnter;
        return true;
    }
    if (m == 7) {  // vertex region: the three edges meeting there
        const int corner = v;
        double best = kInf, tc;
        for (int i = 0; i < 3; ++i)
            if (RayCapsule(o, d, Corner(e, corner), Corner(e, corner ^ (1 << i)), r, &tc)) best = std::min(best, tc);
        if (best == kInf) return false;
        *t = best;
        return true;
    }
    // Edge region: the edge runs along the one axis not in m.
    const int free = 7 & ~m;
    return RayCapsule(o, d, Corner(e, v), Corner(e, v | free), r, t);
}

D3 Rotate(const Quaternion& q, const D3& v) {
    const glm::dquat dq(q.w, q.x, q.y, q.z);
    return dq * v;
}
D3 InverseRotate(const Quaternion& q, const D3& v) {
    const glm::dquat dq(q.w, q.x, q.y, q.z);
    return glm::conjugate(dq) * v;
}

}  // namespace

// A sphere that already touches a shape (a ball resting on the cloth, two balls frozen together)
// starts inside it: a sweep along the surface must not stop there at distance 0.
constexpr double kTouchSkin = 1e-4;

CastGeometry::Outcome CastGeometry::Sweep(const ShapeGeometry& g, const Vector3& origin, const Vector3& direction,
                                          float radius, float maxDistance, Result* out) {
    const D3 o = ToD(origin), d = ToD(direction), c = ToD(g.center);
    const double r = std::max(0.0f, radius);
    const double maxT = maxDistance;
    {
        // Most shapes are nowhere near the path: a bounding sphere rules them out cheaply.
        const double bound = (g.kind == ColliderShape::Sphere ? double(g.radius) : glm::length(ToD(g.halfExtents))) + r + kTouchSkin;
        const D3 m = o - c;
        const double m2 = glm::dot(m, m);
        if (m2 > bound * bound) {
            const double b = glm::dot(m, d);
            if (b >= 0) return Outcome::Miss;  // starts outside and moves away
            const double tClosest = -b;
            const D3 nearest = tClosest > maxT ? m + d * maxT : m + d * tClosest;
            if (glm::dot(nearest, nearest) > bound * bound) return Outcome::Miss;
        }
    }
    if (g.kind == ColliderShape::Sphere) {
        const double R = g.radius + r;
        const D3 m = o - c;
        if (r > 0 ? glm::dot(m, m) < (R + kTouchSkin) * (R + kTouchSkin) : glm::dot(m, m) < R * R)
            return Outcome::StartsInside;
        double t;
        if (!RaySphere(o, d, c, R, &t) || t > maxT) return Outcome::Miss;
        if (out) {
            const D3 at = o + t * d;
            D3 n = at - c;
            const double len = glm::length(n);
            n = len > 0 ? n / len : -d;
            out->distance = float(t);
            out->normal = ToF(n);
            out->point = ToF(c + n * double(g.radius));
        }
        return Outcome::Hit;
    }
    const D3 e = ToD(g.halfExtents);
    const D3 lo = InverseRotate(g.rotation, o - c), ld = InverseRotate(g.rotation, d);
    const D3 q0 = ClampBox(lo, e);
    const D3 gap = lo - q0;
    if (r > 0 ? glm::dot(gap, gap) < (r + kTouchSkin) * (r + kTouchSkin) : (q0 == lo)) return Outcome::StartsInside;
    double t;
    if (r > 0) {
        if (!SweepSphereAabb(lo, ld, e, r, &t)) return Outcome::Miss;
    } else {
        int axis;
        double sign;
        if (!RayAabb(lo, ld, e, &t, &axis, &sign)) return Outcome::Miss;
    }
    if (t > maxT) return Outcome::Miss;
    if (out) {
        const D3 at = lo + t * ld;
        const D3 q = ClampBox(at, e);
        D3 n = at - q;
        double len = glm::length(n);
        if (len < 1e-9) {
            // The centre touches the surface (a ray): the normal is the face it crossed.
            int best = 0;
            double bestGap = kInf;
            for (int i = 0; i < 3; ++i) {
                const double gi = e[i] - std::fabs(at[i]);
                if (gi < bestGap) {
                    bestGap = gi;
                    best = i;
                }
            }
            n = D3(0.0);
            n[best] = at[best] >= 0 ? 1.0 : -1.0;
        } else {
            n /= len;
        }
        out->distance = float(t);
        out->normal = ToF(Rotate(g.rotation, n));
        out->point = ToF(c + Rotate(g.rotation, q));
    }
    return Outcome::Hit;
}

bool CastGeometry::OverlapsSphere(const ShapeGeometry& g, const Vector3& center, float radius) {
    const D3 p = ToD(center), c = ToD(g.center);
    if (g.kind == ColliderShape::Sphere) {
        const double R = double(g.radius) + radius;
        const D3 m = p - c;
        return glm::dot(m, m) < R * R;
    }
    const D3 lp = InverseRotate(g.rotation, p - c);
    const D3 gap = lp - ClampBox(lp, ToD(g.halfExtents));
    return glm::dot(gap, gap) < double(radius) * radius || gap == D3(0.0);
}

Vector3 CastGeometry::ClosestPoint(const ShapeGeometry& g, const Vector3& point) {
    const D3 p = ToD(point), c = ToD(g.center);
    if (g.kind == ColliderShape::Sphere) {
        const D3 m = p - c;
        const double len = glm::length(m);
        if (len <= g.radius) return point;
        return ToF(c + m * (double(g.radius) / len));
    }
    const D3 lp = InverseRotate(g.rotation, p - c);
    return ToF(c + Rotate(g.rotation, ClampBox(lp, ToD(g.halfExtents))));
}

ColliderBounds CastGeometry::Bounds(const ShapeGeometry& g) {
    ColliderBounds b;
    b.center = g.center;
    if (g.kind == ColliderShape::Sphere) {
        b.extents = Vector3(g.radius);
        return b;
    }
    const glm::mat3 m = glm::mat3_cast(g.rotation);
    for (int i = 0; i < 3; ++i)
        b.extents[i] = std::fabs(m[0][i]) * g.halfExtents.x + std::fabs(m[1][i]) * g.halfExtents.y +
                       std::fabs(m[2][i]) * g.halfExtents.z;
    return b;
}

ShapeGeometry CastGeometry::FromCollider(const Collider& c, const Vector3& position, const Quaternion& rotation,
                                         const Vector3& scale) {
    ShapeGeometry g;
    g.kind = c.shapeType();
    g.rotation = rotation;
    const Vector3 absScale = glm::abs(scale);
    if (g.kind == ColliderShape::Sphere) {
        const auto& s = static_cast<const SphereCollider&>(c);
        g.center = position + rotation * (s.center() * scale);
        g.radius = s.radius() * std::max(absScale.x, std::max(absScale.y, absScale.z));
    } else {
        const auto& b = static_cast<const BoxCollider&>(c);
        g.center = position + rotation * (b.center() * scale);
        g.halfExtents = glm::abs(b.size() * absScale) * 0.5f;
    }
    return g;
}

}  // namespace engine
