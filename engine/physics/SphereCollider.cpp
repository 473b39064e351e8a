/*
 * Setters store the local radius, never below zero, or centre, then call ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float r) {
    m_radius = std::max(0.0f, r);
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& c) {
    m_center = c;
    ShapeChanged();
}

}  // namespace engine
