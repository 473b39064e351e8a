#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/control/ShotParams.h"

namespace engine {
class Transform;
}

namespace game {

class ICueGuidelines;
class PoolBall;

// The cue: sits on the cue ball with its forward axis along the aim, casts the aim every frame,
// and strikes the cue ball at the contact point that spin and elevation give. Every shot goes
// through Strike; a player's or the computer's release goes through Release, which owns the
// stroke's timing and tells the HUD when to animate.
class PoolCue : public engine::Component {
public:
    enum class State { ROTATE = 0, ROLL = 1 };

    // From the release the tip runs to the ball in kStrokeTime and strikes it kStrikeDelay after
    // the release: the stroke is played inside the wait, not before it.
    static constexpr float kStrokeTime = 0.05f;
    static constexpr float kStrikeDelay = 0.06f;

    // A shot was let go; the stroke (kStrokeTime) starts now.
    engine::Delegate1Args<const ShotParams&> onRelease;
    // The cue ball has just been struck with this shot.
    engine::Delegate1Args<const ShotParams&> onStrike;

    int layerMask = 0;
    engine::Handle<engine::Transform> m_FirePoint;    // child: its forward is the impulse direction
    engine::Handle<engine::Transform> m_SidingPoint;  // child of the fire point: the spin offset
    engine::Vector2 m_SidingPointRange{0.006f, 0.01f};
    float m_R = 0.003f;
    float m_powerScalar = 1.0f;
    // The HUD's guide lines, when there are any.
    ICueGuidelines* m_Guidelines = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void Rotate(float angle);
    void VerticalRotate(float angle);
    void Siding(const engine::Vector2& sideOffset);
    engine::Vector3 GetHitPoint();
    // Strikes the cue ball now: turns the cue as the shot asks, sets spin, elevation and strength,
    // and applies the impulse.
    void Strike(const ShotParams& shot);
    // The shot as the cue stands: where it points, the strength, spin and elevation last set.
    ShotParams CurrentShot() const;
    // Strikes as the cue stands.
    void Fire();
    // Starts the stroke and strikes with `shot` kStrikeDelay later. A release while a stroke runs
    // is ignored: one release, one shot.
    void Release(const ShotParams& shot);
    bool releasing() const { return m_Releasing; }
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
    float elevation() const { return m_Elevation; }
    // Points the cue from the cue ball at a world point (the shot simulator and tutorials).
    void AimAtWorld(const engine::Vector3& point);
    // Points the cue along a direction on the table.
    void AimAlong(const engine::Vector3& direction);

private:
    engine::Handle<engine::Transform> m_CueTrans;
    float m_SidingPointOffset = 0.006f;
    engine::Vector3 m_CurrentSidingOffset{0.0f};
    State m_state = State::ROTATE;
    engine::Handle<PoolBall> m_targetBall;
    engine::Vector3 m_targetPos{0.0f};
    float m_CurRotAngle = 0.0f;
    float m_Elevation = 0.0f;
    bool m_Releasing = false;
};

}  // namespace game
