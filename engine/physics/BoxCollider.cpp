/*
 * The setters store the box's non-negative size and its centre, then call ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& s) {
    m_size = glm::abs(s);
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& c) {
    m_center = c;
    ShapeChanged();
}

}  // namespace engine
