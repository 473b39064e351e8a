/*
 * Queues one draw item holding raw pointers, so mesh and material must outlive its use; lacking
 * either, it queues nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void MeshRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    if (!mesh || !material) return;
    DrawItem d;
    d.mesh = mesh.get();
    d.material = material.get();
    d.model = transform()->localToWorldMatrix();
    d.sortingOrder = sortingOrder;
    out.push_back(d);
}

}  // namespace engine
