#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/GameTypes.h"

namespace engine {
class Rigidbody;
class SphereCollider;
class PhysicMaterial;
class Renderer;
}  // namespace engine

namespace game {

class BallShadowRenderer;
class Follower;
class PhysicalSupportTools;

// A ball on the table: tracks whether it rolls, rests, is potted or hidden, reports its contacts
// to the rules, and carries its per-step corrections.
class PoolBall : public engine::Component {
public:
    enum class State { NONE = 0, ROLL = 1, IDLE = 2, POTTED = 4, HIDE = 8 };

    bool yConstrain = true;
    int m_BallID = -1;
    BallType ballType = BallType::NONE;
    float m_MaxYAxis = 0.0f;  // the resting height of the ball's centre on the cloth
    bool hitWall = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    virtual void OnNewTurn(int turn);
    virtual void Potted(int pocket);
    virtual void Reset();
    virtual void CloseRenderer();
    virtual void OpenRenderer();

    void ResetState(const engine::Vector3& position, const engine::Quaternion& rotation);
    void BackToPrevRoundState();
    void PointAtTarget(const engine::Vector3& target);
    void Hide();
    void Display();

    bool IsDoneRolling() const { return m_state != State::ROLL; }
    bool IsBallDisable() const;
    void OpenDrag();
    void RemovePhysicalMaterial();
    void ReversePhysicalMaterial();

    float GetRadius() const { return m_Radius; }
    int GetBallID() const { return m_BallID; }
    void SetBallID(int id) { m_BallID = id; }
    State BallState() const { return m_state; }
    void SetBallState(State s) { m_state = s; }
    engine::Vector3 position() const;
    engine::Rigidbody* body() const { return m_Body.Get(); }
    engine::SphereCollider* sphereCollider() const { return m_SphereCollider.Get(); }
    PhysicalSupportTools* physicalDrag() const { return m_BallPhysicalDrag.Get(); }
    engine::Vector3 prevRoundPosition() const { return m_PrevRoundPosition; }

    static bool IsDisabled(State s) { return (static_cast<int>(s) & (4 | 8)) != 0; }

protected:
    // Potted: still, shadowless, without its material and its frame hooks. False without a body.
    bool TakeOffTable();
    void PlayHitSound(const engine::Collision& c, bool rail);

    engine::Handle<engine::Rigidbody> m_Body;
    engine::Handle<engine::SphereCollider> m_SphereCollider;
    engine::Handle<BallShadowRenderer> m_ShadowRenderer;
    engine::Handle<Follower> m_LightRenderer;
    engine::Handle<Follower> m_SilhouetteRenderer;
    engine::Handle<PhysicalSupportTools> m_BallPhysicalDrag;
    std::shared_ptr<engine::PhysicMaterial> m_PhysicMaterial;
    engine::Quaternion m_initalRot{1, 0, 0, 0};
    State m_state = State::NONE;
    engine::Vector3 m_PrevRoundPosition{0.0f};
    engine::Quaternion m_PrevRoundRotation{1, 0, 0, 0};
    float m_Radius = 0.0f;
};

// An object ball; nothing added.
class OBall : public PoolBall {};

}  // namespace game
