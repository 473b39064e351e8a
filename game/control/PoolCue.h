#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class ICueGuidelines;
class PoolBall;

// The cue: sits on the cue ball with its forward axis along the aim, casts the aim every frame,
// and on Fire strikes the cue ball at the contact point that spin and elevation give.
class PoolCue : public engine::Component {
public:
    enum class State { ROTATE = 0, ROLL = 1 };

    int layerMask = 0;
    engine::Handle<engine::Transform> m_FirePoint;    // child: its forward is the impulse direction
    engine::Handle<engine::Transform> m_SidingPoint;  // child of the fire point: the spin offset
    engine::Vector2 m_SidingPointRange{0.006f, 0.01f};
    float m_R = 0.003f;
    float m_powerScalar = 1.0f;
    // The HUD's guide lines, when there are any.
    ICueGuidelines* m_Guidelines = nullptr;

    void Awake() override;
    void LateUpdate() override;

    void Rotate(float angle);
    void VerticalRotate(float angle);
    void Siding(const engine::Vector2& sideOffset);
    engine::Vector3 GetHitPoint();
    void Fire();
    void Reset();
    void Hide();
    void Show();
    void HandleRotate();

    float curRotAngle() const { return m_CurRotAngle; }
    State state() const { return m_state; }
    PoolBall* targetBall() const { return m_targetBall.Get(); }
    engine::Vector3 targetPos() const { return m_targetPos; }
    engine::Vector3 currentSidingOffset() const { return m_CurrentSidingOffset; }
    float sidingPointOffset() const { return m_SidingPointOffset; }
    // Points the cue from the cue ball at a world point (the shot simulator and tutorials).
    void AimAtWorld(const engine::Vector3& point);

private:
    engine::Handle<engine::Transform> m_CueTrans;
    float m_SidingPointOffset = 0.006f;
    engine::Vector3 m_CurrentSidingOffset{0.0f};
    State m_state = State::ROTATE;
    engine::Handle<PoolBall> m_targetBall;
    engine::Vector3 m_targetPos{0.0f};
    float m_CurRotAngle = 0.0f;
};

}  // namespace game
