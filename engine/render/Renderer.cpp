/*
 * Keeps each world's list of renderers: Awake appends, OnDestroy or the destructor removes, and
 * m_registered turns repeated calls into no-ops.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/WorldLocal.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static WorldLocal<std::vector<Renderer*>> r;  // each world draws its own
    return *r;
}
}  // namespace

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

void Renderer::Awake() {
    if (!m_registered) {
        Registry().push_back(this);
        m_registered = true;
    }
}

void Renderer::OnDestroy() {
    if (m_registered) {
        auto& r = Registry();
        // std::remove shifts the others down without reordering them, so All() keeps its order.
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
        m_registered = false;
    }
}

Renderer::~Renderer() { OnDestroy(); }

}  // namespace engine
