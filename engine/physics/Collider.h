#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsColliderRecord;

// World-space axis-aligned box around a collider.
struct ColliderBounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
};

enum class ColliderShape { Sphere, Box };

// A shape in the physics world. It belongs to the nearest Rigidbody on its object or a parent;
// without one it is static. It takes part while it is enabled and its object is active; the
// object's layer decides what it touches and which casts see it; the object's scale applies.
// A trigger detects overlaps (OnTriggerEnter/Exit) and pushes nothing.
class Collider : public Component {
public:
    ~Collider() override;

    virtual ColliderShape shapeType() const = 0;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);

    // Null means the default material. The material is shared: edits reach every collider using it.
    const std::shared_ptr<PhysicMaterial>& material() const { return m_material; }
    void SetMaterial(std::shared_ptr<PhysicMaterial> material);
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) { SetMaterial(std::move(material)); }

    // A static collider's contacts count from this far apart (0: only once touching). A small
    // offset keeps a body resting exactly on the surface in contact instead of leaving it to the
    // rounding of its height whether it is held or falls for a step.
    float contactOffset() const { return m_contactOffset; }
    void SetContactOffset(float offset);

    ColliderBounds bounds() const;
    Rigidbody* attachedRigidbody() const;
    // The point of the collider nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() = default;
    // Subclasses call this when their size or centre changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool m_isTrigger = false;
    float m_contactOffset = 0.0f;
    std::shared_ptr<PhysicMaterial> m_material;
    PhysicsWorld* m_world = nullptr;
    PhysicsColliderRecord* m_record = nullptr;
};

}  // namespace engine
