#pragma once
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/render/Pixmap.h"

namespace engine {

class Camera;
class Canvas;
class GLPrograms;

// Draws the world each frame: every camera by depth (its clear, the opaque renderers it sees, then
// the transparent ones back to front, then the canvases drawn through it), then the overlay
// canvases. Needs a current OpenGL context; headless runs never create it.
class RenderSystem : public Subsystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    void Draw() override;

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
    void DrawCanvas(Canvas& canvas, const Matrix4& viewProj);
    std::unique_ptr<GLPrograms> m_gl;
    Stats m_stats;
};

}  // namespace engine
