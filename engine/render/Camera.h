#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Ray.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view of the world. Screen points are pixels with (0, 0) at the bottom-left of the screen, like
// the engine the game was written for; z of a screen point is the distance in front of the camera.
// Every conversion is plain math on the transform and the screen size, so it works headless (the
// screen is 1280x720 there unless a test sets another size).
//
// The camera looks along its transform's +z with +y up and +x to the right, and the world is read
// left-handed: a camera above the table turned (90, 0, 0) shows +x to the right and +z up the screen.
class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;             // lower draws first
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = -1;           // bit per layer
    Rect rect{0, 0, 1, 1};          // viewport, normalised
    // What the camera is for ("Table", "UI", ...): code that converts between spaces finds the
    // camera it needs by role instead of through whoever built it.
    std::string role;

    // The enabled camera tagged "MainCamera" (else the first enabled camera), or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();  // enabled, sorted by depth
    // The enabled camera with this role, or null.
    static Camera* FindByRole(const std::string& role);

    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;  // clip space with z in -1..1
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // (x, y) in pixels, z the distance in front of the camera (0 lands on the camera's own plane,
    // which for an orthographic camera is a useful point under the screen position).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen, 0.0f)); }
    Ray ViewportPointToRay(const Vector3& viewport) const;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Camera() override;
};

}  // namespace engine
