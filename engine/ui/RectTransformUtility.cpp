/*
 * Converts between screen points and points on a rect's plane. The local-point and containment
 * queries build on the ray and plane intersection in ScreenPointToWorldPointInRectangle and pass
 * on its failure, while ScreenRect goes the other way through WorldToScreenPoint.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam,
                                                              Vector3& world) {
    if (!rect) return false;
    const Transform* t = rect->transform();
    const Vector3 normal = t->rotation() * Vector3(0, 0, 1);
    const Vector3 origin = t->position();
    Ray ray;
    if (cam) ray = cam->ScreenPointToRay(Vector3(screen, 0.0f));
    else ray = {Vector3(screen, -1000.0f), Vector3(0, 0, 1)};  // overlay: world space is the screen
    const float denom = glm::dot(normal, ray.direction);
    // The ray runs parallel to the plane, as with a rect seen edge-on; the output is left
    // unwritten.
    if (std::fabs(denom) < 1e-8f) return false;
    // Distance along the ray: an unrotated overlay rect at z = 0 gives 1000, which cancels the
    // ray's start at -1000.
    const float d = glm::dot(origin - ray.origin, normal) / denom;
    world = ray.GetPoint(d);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam,
                                                              Vector2& local) {
    Vector3 w;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, w)) return false;
    local = Vector2(rect->transform()->InverseTransformPoint(w));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* cam) {
    Vector2 local;
    // Testing in local space lets rotated and scaled rects work with a plain rectangle check.
    return ScreenPointToLocalPointInRectangle(rect, screen, cam, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
    if (!cam) return Vector2(world);
    return Vector2(cam->WorldToScreenPoint(world));
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect, const Camera* cam) {
    if (!rect) return {};
    auto corners = rect->GetWorldCorners();
    // Seeded inside out so the first corner replaces both. A 100-pixel square turned by 45 degrees
    // gives a box about 141 wide.
    Vector2 lo(1e30f), hi(-1e30f);
    for (auto& c : corners) {
        const Vector2 s = WorldToScreenPoint(cam, c);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
