#pragma once
#include <initializer_list>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/table/IPhysicalSupport.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

// Hosts one correction on a ball and drives it every physics step.
class PhysicalSupportTools : public engine::Component {
public:
    void FixedUpdate() override;

    PhysicalSupportType m_SupportType = PhysicalSupportType::None;
    std::unique_ptr<IPhysicalSupport> m_Support;

    static PhysicalSupportTools* PhysicalDragTo(engine::GameObject* go, float velocityDrag, float angularDrag);
    static PhysicalSupportTools* PhysicalDragTo(engine::GameObject* go, const SupportTable& table);
    static PhysicalSupportTools* MaxSpeedLimitTo(engine::GameObject* go, float maxSpeed);
    static PhysicalSupportTools* MaxSpeedLimitTo(engine::GameObject* go, const SupportTable& table);
    static PhysicalSupportTools* AngularVelocityCorrectionTo(engine::GameObject* go, engine::Rigidbody* body,
                                                             float radius);
    static PhysicalSupportTools* AngularVelocityCorrectionTo(engine::GameObject* go, const SupportTable& table);
    static PhysicalSupportTools* AddSupportTools(engine::GameObject* go, PhysicalSupportType type,
                                                 std::unique_ptr<IPhysicalSupport> support);
    static void Remove(engine::GameObject* go, PhysicalSupportType type);

    // Alternating keys and values; keys must be strings. Nothing (and a log line) otherwise.
    static std::optional<SupportTable> Table(std::initializer_list<std::any> items);

    // Spin of a ball rolling without slipping on the level table.
    static engine::Vector3 CalculateAngularVelocity(float radius, const engine::Vector3& v) {
        return {v.z / radius, 0.0f, -v.x / radius};
    }
    static float CalculateAngularVelocity(float radius, float v) { return v / radius; }
};

}  // namespace game
