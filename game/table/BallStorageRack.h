#pragma once
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class PoolBall;

// Beside the table: potted balls wait hidden at its entry and roll down one per interval.
class BallStorageRack : public engine::Component {
public:
    float m_BallMaxSpeed = 3.0f;
    float m_BallInitForceStrength = 2.0f;
    engine::Handle<engine::Transform> m_InitTrans;
    engine::Handle<engine::Transform> m_ForcePointTrans;
    float m_TimeInterval = 1.0f;

    void Awake() override { m_Time = m_TimeInterval; }
    void Update() override;
    void Add(PoolBall* ball);
    void Remove(PoolBall* ball);
    size_t queued() const { return m_BallQueue.size(); }

private:
    void Release(PoolBall* ball);
    float m_Time = 1.0f;
    std::deque<engine::Handle<engine::Rigidbody>> m_BallQueue;
};

}  // namespace game
