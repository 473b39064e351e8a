/*
 * Ties a collider to a physics world and answers shape queries. Awake takes the current world if
 * none is set and registers there; later enabling, disabling and shape changes are passed to that
 * world, and without one nothing is notified. bounds and ClosestPoint build the geometry afresh
 * from the transform, so they need no world.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CastGeometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (m_world && m_record) m_world->UnregisterCollider(this);
}

void Collider::Awake() {
    if (!m_world) m_world = PhysicsWorld::Current();
    if (m_world) m_world->RegisterCollider(this);
}
void Collider::OnEnable() {
    if (m_world) m_world->StructureChanged();
}
void Collider::OnDisable() {
    if (m_world) m_world->StructureChanged();
}
void Collider::OnDestroy() {
    if (m_world) m_world->UnregisterCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetContactOffset(float offset) {
    // Clamped before the comparison, so setting -1 when the offset is already 0 counts as no
    // change.
    offset = std::max(0.0f, offset);
    if (offset == m_contactOffset) return;
    m_contactOffset = offset;
    ShapeChanged();
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) { m_material = std::move(material); }

void Collider::ShapeChanged() {
    if (m_world) m_world->ColliderShapeChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // With a world and a record, the world's answer is used; otherwise the body is looked up
    // through the object hierarchy.
    if (m_world && m_record) return m_world->ColliderBody(this);
    return gameObject()->GetComponentInParent<Rigidbody>();
}

ColliderBounds Collider::bounds() const {
    const Transform* t = transform();
    return CastGeometry::Bounds(CastGeometry::FromCollider(*this, t->position(), t->rotation(), t->lossyScale()));
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const Transform* t = transform();
    return CastGeometry::ClosestPoint(CastGeometry::FromCollider(*this, t->position(), t->rotation(), t->lossyScale()),
                                      point);
}

}  // namespace engine
