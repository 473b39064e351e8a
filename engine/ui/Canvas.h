#pragma once
#include <functional>
#include <vector>

#include "engine/render/OverlayDrawer.h"
#include "engine/render/Sprite.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

// What a graphic inherits from the groups and masks above it.
struct CanvasNodeState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree. Its rect is the screen scaled from the reference resolution (1280x720):
// scaleFactor = screen / reference, blended between matching width and height by matchWidthOrHeight
// in log space. Overlay canvases live in screen pixels and draw on top of everything; camera
// canvases sit on the plane of their camera (planeDistance in front) and draw with it, so the UI
// camera's ScreenToWorldPoint gives positions for the canvas's objects. The renderer draws root
// canvases as its overlays.
class Canvas : public Component, public OverlayDrawer {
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

    // Enabled root canvases in the order they are drawn (the last one is on top): camera canvases by
    // their camera's depth, then overlays; within those by sortingOrder, then creation.
    static std::vector<Canvas*> AllRoots();
    // Visits every active, enabled graphic under the canvas in draw order; `draw` is false for a
    // mask's hidden graphic (it still takes the pointer).
    void ForEachGraphic(const std::function<void(Graphic*, const CanvasNodeState&, bool draw)>& fn) const;
    // Lays out every root canvas for the current screen size (the event system does it each frame).
    static void UpdateAll();
    void UpdateLayout();

    // What the renderer draws: its camera, and the quads of every graphic shown (alpha above 0).
    Camera* overlayCamera() const override { return eventCamera(); }
    void CollectOverlay(const Emit& emit) const override;

    void Awake() override;
    void OnEnable() override;

    void OnDisable() override;
    void OnDestroy() override;
    ~Canvas() override;

private:
    float m_scaleFactor = 1.0f;
    int m_order = 0;
    int m_layoutVersion = -1;
    Vector2 m_layoutSize{-1.0f};
};

}  // namespace engine
