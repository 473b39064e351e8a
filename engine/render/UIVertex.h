#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// One corner of a UI quad as the UI shader reads it.
struct UIVertex {
    Vector3 position;   // world (canvas plane)
    Vector2 uv;
    Color color;
    Vector2 local;      // position in the rect, rect units, relative to the rect's centre
    Vector4 shape;      // kind (0 texture, 1 rounded rect, 2 ellipse, 3 ring, 4 glyph), half w, half h, param
    Vector4 fill;       // method (0 none, 1 horizontal, 2 vertical, 3 radial 360), amount, origin (+10 when
                        // anticlockwise), softness
};

// The quads of one graphic, grouped by texture.
struct UIMesh {
    struct Batch {
        const Texture* texture = nullptr;
        std::vector<UIVertex> quads;  // 4 a quad: bottom-left, top-left, top-right, bottom-right
    };
    std::vector<Batch> batches;
    std::vector<UIVertex>& For(const Texture* tex);
    void Clear() { batches.clear(); }
    size_t QuadCount() const;
};

}  // namespace engine
