/*
 * Builds and takes apart rotations and measures vectors on top of glm, with angles in degrees at
 * the interface. QuatFromEuler and EulerFromQuat must keep the same axis order, or angles would
 * not survive a round trip. Degenerate vectors yield a fallback such as identity, zero or the
 * unchanged input instead of a division by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float len = Magnitude(axis);
    if (len < 1e-9f) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quaternion QuatFromEuler(const Vector3& e) {
    // The rightmost factor acts first.
    return AngleAxis(e.y, Vec3::up) * AngleAxis(e.x, Vec3::right) * AngleAxis(e.z, Vec3::forward);
}

Vector3 EulerFromQuat(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    // For R = Ry * Rx * Rz: row 1, col 2 is -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // Within about 0.26 degrees of x = ±90, y and z turn about the same line and only their
    // combination is known. The other branch gives it all to y: (90, 30, 10) reads back as about
    // (90, 20, 0).
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Maps into 0 to 360, so -30 becomes 330; values a hair below 360 snap to 0.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9999f) deg = 0.0f;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = Normalized(forwardIn);
    if (SqrMagnitude(f) < 1e-12f) return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(upIn, f);
    if (SqrMagnitude(r) < 1e-12f) r = glm::cross(std::fabs(f.x) < 0.9f ? Vec3::right : Vec3::forward, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)));
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float a = Angle(from, to);
    const Vector3 c = glm::cross(from, to);
    // The axis decides only the sign: from +x to +z about up gives -90.
    return glm::dot(axis, c) < 0.0f ? -a : a;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    const float s = SqrMagnitude(n);
    if (s < 1e-15f) return v;
    // Dividing by the squared length allows a normal of any length: (3,4,0) on normal (0,2,0)
    // gives (3,0,0).
    return v - n * (glm::dot(v, n) / s);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float s = SqrMagnitude(v);
    // For (3,4,0) and a limit of 2.5, 25 exceeds 6.25, giving (1.5,2,0).
    if (s > maxLength * maxLength) return v / std::sqrt(s) * maxLength;
    return v;
}

Vector3 Normalized(const Vector3& v) {
    const float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3(0.0f);
}

}  // namespace engine
