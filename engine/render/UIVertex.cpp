#include "engine/render/UIVertex.h"

namespace engine {

std::vector<UIVertex>& UIMesh::For(const Texture* tex) {
    // Keep the order of appearance: only the last batch is reused, so later quads stay on top.
    if (batches.empty() || batches.back().texture != tex) batches.push_back({tex, {}});
    return batches.back().quads;
}

size_t UIMesh::QuadCount() const {
    size_t n = 0;
    for (auto& b : batches) n += b.quads.size() / 4;
    return n;
}

}  // namespace engine
