#pragma once
#include "game/table/PoolBall.h"

namespace game {

class Constraint;

// The cue ball: the only ball a shot acts on. Reports its contacts to the rules and turns the
// aimed object ball onto the predicted line at first contact (the aim assist).
class WhiteBall : public PoolBall {
public:
    bool m_UseTracker = false;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void Reset() override;
    void Potted(int pocket) override;

    void setTarget(PoolBall* ball, const engine::Vector3& targetPos);
    void fireBall(float powerScalar, const engine::Vector3& fireDir, const engine::Vector3& hitPoint);

    engine::Vector3 GetPosition() const { return position(); }
    engine::Vector3 GetScreenPosition() const;
    Constraint* constraint() const { return m_constraint.Get(); }
    PoolBall* targetBall() const { return m_targetBall.Get(); }
    engine::Vector3 targetPos() const { return m_targetPos; }

private:
    engine::Handle<Constraint> m_constraint;
    engine::Handle<PoolBall> m_targetBall;
    engine::Vector3 m_targetPos{0.0f};
};

}  // namespace game
