#pragma once
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/render/Pixmap.h"

namespace engine {

class Camera;
class OverlayDrawer;
class GLPrograms;

// Draws the world each frame: every camera by depth (its clear, the opaque renderers it sees, then
// the transparent ones back to front, then the overlays drawn through it, such as the UI's camera
// canvases), then the overlays without a camera. Needs a current OpenGL context; headless runs
// never create it.
class RenderSystem : public Subsystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    void Draw() override;

    // A frame whose every draw (cameras, lights, renderers, canvases) matches the last drawn one is
    // not drawn again: an idle screen then costs almost nothing, even on a software rasteriser.
    bool skipUnchangedFrames = true;
    bool lastFrameDrawn() const { return m_drewLastFrame; }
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
    };
    const Stats& stats() const { return m_stats; }
    Color fallbackClearColor{0.05f, 0.09f, 0.16f, 1.0f};  // when no camera exists

private:
    void DrawCamera(Camera& cam);
    void DrawOverlay(const OverlayDrawer& overlay, const Matrix4& viewProj);
    uint64_t FrameSignature() const;
    std::unique_ptr<GLPrograms> m_gl;
    Stats m_stats;
    uint64_t m_lastSignature = 0;
    bool m_drewLastFrame = false;
    static inline bool s_forceRedraw = true;
};

}  // namespace engine
