#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree. Its rect is the screen scaled from the reference resolution (1280x720):
// scaleFactor = screen / reference, blended between matching width and height by matchWidthOrHeight
// in log space. Overlay canvases live in screen pixels and draw on top of everything; camera
// canvases sit on the plane of their camera (planeDistance in front) and draw with it, so the UI
// camera's ScreenToWorldPoint gives positions for the canvas's objects.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;  // higher draws later and is hit first
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;  // 0 width, 1 height

    float scaleFactor() const { return m_scaleFactor; }
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    Camera* eventCamera() const;  // worldCamera in camera mode, none for overlay

    // Enabled root canvases, lowest sortingOrder first.
    static std::vector<Canvas*> AllRoots();
    // Lays out every root canvas for the current screen size (the event system does it each frame).
    static void UpdateAll();
    void UpdateLayout();

    void Awake() override;
    void OnEnable() override;

private:
    float m_scaleFactor = 1.0f;
};

}  // namespace engine
