/*
 * Appends four vertices per rectangle to the mesh's list for its texture, carrying world position
 * for drawing and centre-relative position for shapes and fills.
 */
#include "engine/ui/UIQuad.h"

namespace engine {

void AddUIQuad(UIMesh& mesh, const Texture* texture, const Matrix4& toWorld, const Rect& q, Vector4 uv, Color top,
               Color bottom, Vector4 shape, Vector4 fill, Vector2 centre) {
    auto& v = mesh.For(texture);
    // Starts at the lower left and goes up first; the uvs and the top colour on corners 1 and 2
    // depend on this order.
    const Vector2 corners[4] = {{q.x, q.y}, {q.x, q.y + q.height}, {q.x + q.width, q.y + q.height}, {q.x + q.width, q.y}};
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    for (int i = 0; i < 4; ++i) {
        UIVertex x;
        x.position = Vector3(toWorld * Vector4(corners[i], 0.0f, 1.0f));
        x.uv = uvs[i];
        x.color = (i == 1 || i == 2) ? top : bottom;
        x.local = corners[i] - centre;
        x.shape = shape;
        x.fill = fill;
        v.push_back(x);
    }
}

}  // namespace engine
