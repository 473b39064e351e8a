/*
 * Feeds the debug overlay with rays and trails that follow a target transform. A caller gets a
 * component from GetComponentWithType, already cleared, and then sets the target again, since
 * clearing drops it. From then on Update submits the lines anew on every frame, because the
 * overlay keeps them for one frame only.
 */
#include "game/diag/DBERP.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/diag/DebugOverlay.h"

namespace game {

using engine::Vector3;

DBERP* DBERP::GetComponentWithType(DebuggerType type, engine::GameObject* go) {
    if (!go) return nullptr;
    DBERP* d = nullptr;
    if (type == DebuggerType::Tracker) d = go->GetOrAddComponent<Tracker>();
    else if (type == DebuggerType::Drawer) d = go->GetOrAddComponent<Drawer>();
    if (d) d->Clear();
    return d;
}

void Drawer::SetRays(const std::vector<Vector3>& dirs) {
    m_RayDirs.clear();
    // A zero vector has no direction, and normalizing it would divide by zero, so it is stored
    // unchanged.
    for (const Vector3& d : dirs) m_RayDirs.push_back(glm::length(d) > 0.0f ? glm::normalize(d) : d);
}

void Drawer::Clear() {
    m_RayDirs.clear();
    m_RayColors.clear();
    m_TargetTransform.Reset();
}

engine::Color Drawer::ColorOf(size_t i) const {
    if (m_RayColors.empty()) return engine::Colors::white;
    return i < m_RayColors.size() ? m_RayColors[i] : m_RayColors.back();
}

void Drawer::Update() {
    engine::Transform* t = m_TargetTransform.Get();
    if (!t) return;
    for (size_t i = 0; i < m_RayDirs.size(); ++i) DebugOverlay::DrawRay(t->position(), m_RayDirs[i], ColorOf(i));
}

void Tracker::Clear() {
    m_Points.clear();
    m_TargetTransform.Reset();
}

bool Tracker::Due(long long frame) const {
    // Zero is handled before the modulo, which would otherwise divide by zero. With a count of 5,
    // frames 0, 5 and 10 are due; negative counts other than -1 are never due.
    if (m_trackFrameCount == 0) return frame == 0;
    if (m_trackFrameCount == -1) return true;
    return m_trackFrameCount > 0 && frame % m_trackFrameCount == 0;
}

void Tracker::Update() {
    m_LinesDrawn = 0;
    if (engine::Transform* t = m_TargetTransform.Get(); t && Due(engine::Time::frameCount())) {
        const Vector3 p = t->position();
        // A target that stands still adds no points, so the trail grows only with movement.
        if (p != m_LastTargetPoint) {
            m_Points.push_back(p);
            m_LastTargetPoint = p;
        }
    }
    // One or two points draw nothing; from three on, n points give n - 1 lines.
    if (m_Points.size() < 3) return;
    for (size_t i = 0; i + 1 < m_Points.size(); ++i) {
        DebugOverlay::DrawLine(m_Points[i], m_Points[i + 1], m_LineColor);
        ++m_LinesDrawn;
    }
}

}  // namespace game
