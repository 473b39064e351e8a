#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; its world radius is radius × the largest of the object's scale factors.
class SphereCollider : public Collider {
public:
    ColliderShape shapeType() const override { return ColliderShape::Sphere; }

    float radius() const { return m_radius; }
    void SetRadius(float r);
    Vector3 center() const { return m_center; }  // in the object's local frame
    void SetCenter(const Vector3& c);

private:
    float m_radius = 0.5f;
    Vector3 m_center{0.0f};
};

}  // namespace engine
