#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Vector3 worldPosition{0.0f};   // on the hit graphic's plane
    Vector2 screenPosition{0.0f};
    Handle<Camera> eventCamera;    // the canvas's camera, empty for overlay canvases
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// What a pointer handler is told. Positions are screen pixels, bottom-left origin.
class PointerEventData {
public:
    int pointerId = -1;
    int button = 0;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};          // since the previous event of this pointer
    Vector2 pressPosition{0.0f};
    Vector2 scrollDelta{0.0f};
    bool dragging = false;
    bool eligibleForClick = false;
    // Cleared by a receiver (on InitializePotentialDrag) that judges small movements itself: its
    // drag then begins with the first move instead of after the event system's threshold.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;       // unscaled time of the last click

    Handle<GameObject> pointerEnter;    // what the pointer is over now
    Handle<GameObject> pointerPress;    // the object that took the press (and gets up/click)
    Handle<GameObject> rawPointerPress; // the hit object under the press
    Handle<GameObject> pointerDrag;     // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }
    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }

    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
