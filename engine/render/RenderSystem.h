#pragma once
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/Pixmap.h"
#include "engine/render/Sprite.h"  // Rect

namespace engine {

class Camera;
class OverlayDrawer;
class GLPrograms;
struct DrawItem;
struct FrameState;

// Draws the world each frame: every camera by depth (its clear, the opaque renderers it sees, then
// the transparent ones back to front, then the overlays drawn through it, such as the UI's camera
// canvases), then the overlays without a camera. Needs a current OpenGL context; headless runs
// never create it.
//
// Work is kept to what changed. A camera that clears to a colour keeps two layers of its own: the
// cached renderers alone (redrawn only when one of them changes) and the whole camera picture (the
// cached layer plus whatever moves, redrawn only when something it sees changed). The frame itself
// is kept too: each drawn frame redraws only the part of the screen that changed (where something
// moving was and is, where an overlay piece changed), then hands the whole frame to the window,
// whose own buffer holds nothing to trust after a swap. Nothing is drawn under an opaque overlay
// that covers the whole screen.
class RenderSystem : public Subsystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    void Draw() override;

    // A frame whose every draw (cameras, lights, renderers, canvases) matches the last drawn one is
    // not drawn again: an idle screen then costs almost nothing, even on a software rasteriser.
    bool skipUnchangedFrames = true;
    bool lastFrameDrawn() const { return m_drewLastFrame; }
    // Changes only in the overlays (a clock ticking) are drawn at most this often while no input
    // arrives; 0 draws every change at once. Input, or anything moving in a camera, draws at once.
    float overlayOnlyHz = 0.0f;
    // Samples per pixel of the cached layers (drawn rarely, so their edges can afford to be smooth);
    // 1 or less draws them plain. A layer is drawn plain first and smoothed once nothing has moved
    // for a moment, so neither the first frame nor a moving one waits for it.
    int stillSamples = 4;
    float smoothAfterSeconds = 0.3f;  // how long nothing must move before a layer is smoothed
    // Reuses the cameras' layers (off: every camera redraws everything it sees on every drawn frame).
    bool useLayerCache = true;
    // Whether anything a camera draws (not an overlay) changed within the last quarter second: the
    // frame loop runs at its full rate then, and slower while only overlays change or nothing does.
    bool worldMoving() const;
    // The next frame is drawn whatever happens (screenshots, a window that was uncovered).
    static void RequestRedraw() { s_forceRedraw = true; }

    // Waits until the GPU has finished every command so far (benchmarks).
    void Finish() const;
    // The last drawn frame from the back buffer, row 0 at the top.
    Pixmap ReadPixels() const;

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int uiQuads = 0;
        int layerRedraws = 0;  // cached layers drawn afresh this frame
        int dirtyPixels = 0;   // pixels of the frame drawn again (the rest was kept)
    };
    const Stats& stats() const { return m_stats; }
    Color fallbackClearColor{0.05f, 0.09f, 0.16f, 1.0f};  // when no camera exists

private:
    struct CameraPass;
    void DrawCamera(CameraPass& pass);
    void ScissorToDirty(int x, int y, int w, int h);
    FrameState& frame();
    void DrawItems(const Camera& cam, const std::vector<const DrawItem*>& items);
    void DrawOverlay(const OverlayDrawer& overlay, const Matrix4& viewProj);
    std::unique_ptr<GLPrograms> m_gl;
    std::unique_ptr<FrameState> m_frame;
    Rect m_dirty;          // the part of the frame being drawn, screen pixels
    unsigned m_target = 0;  // the framebuffer the frame is drawn into
    CameraPass* m_passes = nullptr;  // this frame's, while it is drawn
    // The piece that covers the whole screen, if any: what its drawer emits as `piece`, the drawer's
    // place among this frame's drawers, and the camera it comes after (the camera count: after all).
    struct Cover {
        const OverlayDrawer* drawer = nullptr;
        int piece = -1, order = -1, slot = -1;
    } m_cover;
    std::vector<std::pair<const OverlayDrawer*, int>> m_coverSlots;
    Stats m_stats;
    uint64_t m_lastSignature = 0;
    uint64_t m_seenWorldSignature = 0, m_drawnWorldSignature = 0;
    double m_worldChangedAt = -1e9, m_inputAt = -1e9, m_drawnAt = -1e9;
    bool m_drewLastFrame = false;
    bool m_screenDepthStale = false;
    bool m_refine = false;  // this frame draws the still layers again with smooth edges
    long m_framesDrawn = 0;
    static inline bool s_forceRedraw = true;
};

}  // namespace engine
