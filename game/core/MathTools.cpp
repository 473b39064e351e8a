/*
 * Carries points from the table camera to the UI, measures angles and wraps or rounds numbers. The
 * helpers keep no state; World2UI alone depends on something outside its arguments, the cameras
 * registered at the time of the call.
 */
#include "game/core/MathTools.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "game/core/CameraRoles.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

Vector3 MathTools::World2UI(const Vector3& v) {
    engine::Camera* scene = engine::Camera::FindByRole(CameraRoles::Table);
    // With no table camera, v is taken as a screen point already.
    const Vector3 s = scene ? scene->WorldToScreenPoint(v) : v;
    engine::Camera* ui = engine::Camera::FindByRole(CameraRoles::UI);
    // Without a UI camera the HUD is an overlay canvas whose world space is the screen.
    if (!ui) return Vector3(s.x, s.y, 0.0f);
    return ui->ScreenToWorldPoint(Vector3(s.x, s.y, 0.0f));
}

Vector3 MathTools::Clamp3(const Vector3& v, const Vector3& min, const Vector3& max) {
    return Vector3(engine::Mathf::Clamp(v.x, min.x, max.x), engine::Mathf::Clamp(v.y, min.y, max.y),
                   engine::Mathf::Clamp(v.z, min.z, max.z));
}

// The dot of two unit vectors can round past +-1 (opposite or equal directions): clamped.
float MathTools::AngleBetween(const Vector3& v1, const Vector3& v2) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(v1), glm::normalize(v2)), -1.0f, 1.0f)));
}

float MathTools::AngleBetween(const Vector2& v1, const Vector2& v2) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(v1), glm::normalize(v2)), -1.0f, 1.0f)));
}

std::array<Vector2, 2> MathTools::PerpendicularVector2D(Vector2 v) {
    const float len = glm::length(v);
    // A zero vector skips the division and ends in the last branch below, giving (1, 0) and (-1,
    // 0).
    if (len > 0.0f) v /= len;
    Vector2 first;
    // The sign of x picks the quarter turn whose second component is positive: (0.6, 0.8) gives
    // (-0.8, 0.6), and (-0.6, 0.8) gives (0.8, 0.6).
    if (v.x > 0.0f) first = Vector2(-v.y, v.x);
    else if (v.x < 0.0f) first = Vector2(v.y, -v.x);
    else first = Vector2(1.0f, 0.0f);  // along the second axis: (1, 0) first
    return {first, -first};
}

float MathTools::Roll(float min, float max, float value) {
    const float span = max - min;
    // With an empty range or an infinite value the loops below would never end, so the value comes
    // back unchanged.
    if (!(span > 0.0f) || !std::isfinite(value)) return value;
    while (value >= max) value -= span;
    while (value < min) value += span;
    return value;
}

// The upper bound is excluded: Roll(0, 6, 6) gives 0 and Roll(0, 6, -1) gives 5.
int MathTools::Roll(int min, int max, int value) {
    const int span = max - min;
    if (span <= 0) return value;
    while (value >= max) value -= span;
    while (value < min) value += span;
    return value;
}

int MathTools::Round2Number(int x, int n) {
    if (n == 0) return x;
    int r = (x / n) * n;
    // An exact half stays down: with n = 10, 25 gives 20 and 26 gives 30.
    if (x % n > n / 2) r += n;
    return r;
}

// Rounds to a whole number first, so with n = 10, 25.4 gives 20 but 25.5 becomes 26 and gives 30.
int MathTools::Round2Number(float x, int n) { return Round2Number(static_cast<int>(std::lround(x)), n); }

}  // namespace game
