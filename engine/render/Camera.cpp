/*
 * Keeps a per-world list of cameras and converts points between world, viewport and screen space.
 * Cameras join the list in OnEnable and leave it when disabled or destroyed, and the static
 * lookups walk it in the order of enabling. Conversions meet in viewport space: world points reach
 * it through the view and projection matrices, and the way back rebuilds a camera-space point from
 * the field of view or orthographic size. Both ways, z carries the distance in front of the
 * camera, not the projected depth.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    static WorldLocal<std::vector<Camera*>> r;  // each world's own cameras
    return *r;
}
void Unregister(Camera* c) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
}
}  // namespace

void Camera::OnEnable() {
    // Removing first prevents a double entry.
    Unregister(this);
    Registry().push_back(this);
}
void Camera::OnDisable() { Unregister(this); }
void Camera::OnDestroy() { Unregister(this); }
// The registry holds raw pointers, so none may outlive its camera.
Camera::~Camera() { Unregister(this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::FindByRole(const std::string& role) {
    for (Camera* c : Registry())
        if (c->role == role) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort keeps cameras of equal depth in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
// Adding 0.5 before the cast rounds to nearest: 639.6 becomes 640, not 639.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }
float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Built from position and rotation alone, so the object's scale does not affect the view.
    const Matrix4 m = glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(m);
}

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    // Size 5 at aspect 2 shows 20 by 10 world units.
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                               nearClipPlane, farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 cam = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * cam;
    // In perspective, w is the distance in front of the camera, so a point on the camera's own
    // plane would divide by zero.
    if (std::fabs(clip.w) < 1e-12f) clip.w = 1e-12f;
    const Vector3 ndc = Vector3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, cam.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    Vector3 cam;
    if (orthographic) {
        cam = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        // Half the view's height at distance 1; at 60 degrees and distance 10 it is 0.577 * 10 =
        // 5.77 units.
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        cam = {nx * t * aspect() * v.z, ny * t * v.z, v.z};
    }
    const Transform* tr = transform();
    return tr->position() + tr->rotation() * cam;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

// The z of the argument is ignored, as both kinds of ray begin on the near plane.
Ray Camera::ViewportPointToRay(const Vector3& v) const {
    Ray r;
    if (orthographic) {
        r.origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
        r.direction = transform()->forward();
    } else {
        r.origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
        // Needs a near plane off zero; at 0 the origin is the camera's position and no direction
        // is left.
        r.direction = Normalized(r.origin - transform()->position());
    }
    return r;
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
