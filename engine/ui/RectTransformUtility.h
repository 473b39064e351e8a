#pragma once
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels and rect transforms. `camera` is the canvas's camera, or null
// for overlay canvases (whose world space is the screen).
class RectTransformUtility {
public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
    // Screen-space bounding box of the rect.
    static Rect ScreenRect(const RectTransform* rect, const Camera* camera);
};

}  // namespace engine
