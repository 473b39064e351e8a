#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box aligned with its object; its world size is size × the object's scale, axis by axis.
class BoxCollider : public Collider {
public:
    ColliderShape shapeType() const override { return ColliderShape::Box; }

    Vector3 size() const { return m_size; }
    void SetSize(const Vector3& s);
    Vector3 center() const { return m_center; }  // in the object's local frame
    void SetCenter(const Vector3& c);

private:
    Vector3 m_size{1.0f};
    Vector3 m_center{0.0f};
};

}  // namespace engine
