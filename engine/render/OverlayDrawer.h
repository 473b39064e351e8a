#pragma once
#include <functional>
#include <vector>

#include "engine/render/Sprite.h"  // Rect
#include "engine/render/UIVertex.h"

namespace engine {

class Camera;

// What the renderer draws as flat quads after the scene: the UI's canvases implement it. The
// renderer knows nothing of the UI; each frame it asks the installed source for the drawers in
// draw order and draws each one with its camera (after that camera's renderers) or, without one,
// over everything in screen pixels.
class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;

    // The camera it is drawn with; null: over everything, in screen pixels.
    virtual Camera* overlayCamera() const = 0;
    // One piece of the overlay: the quads of one graphic and the screen rectangle they are clipped
    // to (when `clipped`).
    using Emit = std::function<void(const UIMesh& mesh, bool clipped, const Rect& clip)>;
    // Hands its pieces to `emit` in the order they are drawn.
    virtual void CollectOverlay(const Emit& emit) const = 0;

    using Source = std::function<std::vector<OverlayDrawer*>()>;
    // Installs what lists a frame's drawers in draw order (the UI does, with its first canvas);
    // returns the one it replaces.
    static Source SetSource(Source source);
    // This frame's drawers; none before a source is installed.
    static std::vector<OverlayDrawer*> All();
};

}  // namespace engine
