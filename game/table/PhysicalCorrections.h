#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/table/IPhysicalSupport.h"

namespace engine {
class SphereCollider;
}

namespace game {

// Constant rolling resistance and the decay of side spin, once per physics step.
class PhysicalDrag : public IPhysicalSupport {
public:
    void Init(const SupportTable& table) override;
    void FixedCall() override;

    float m_VelocityDrag = 0;
    float m_AngularVelocityDrag = 0;  // kept for the record; the shared angularDrag is what acts
    float m_Radius = 0;

private:
    engine::Handle<engine::Rigidbody> m_Body;
    engine::Handle<engine::SphereCollider> sphereCollider;
    engine::Vector3 m_Velocity{0.0f}, m_AngularVelocity{0.0f};
};

// Caps a ball's speed (balls rolling down the storage rack).
class MaxSpeedLimit : public IPhysicalSupport {
public:
    void Init(const SupportTable& table) override;
    void FixedCall() override;
    float m_MaxSpeed = 0;

private:
    engine::Handle<engine::Rigidbody> m_Body;
};

// Raises a ball's spin to the natural rolling spin when it spins slower than that.
class AngularVelocityCorrection : public IPhysicalSupport {
public:
    void Init(const SupportTable& table) override;
    void FixedCall() override;
    float m_Radius = 0;

private:
    engine::Handle<engine::Rigidbody> m_Body;
    engine::Vector3 m_Velocity{0.0f}, m_AngularVelocity{0.0f};
};

}  // namespace game
