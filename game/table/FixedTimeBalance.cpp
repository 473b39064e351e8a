/*
 * Collects the bodies of the object balls once, then counts the moving ones and sets the physics
 * step to match. Update does nothing until the collecting routine has finished.
 */
#include "game/table/FixedTimeBalance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"

namespace game {

void FixedTimeBalance::Start() { StartRoutine(CollectAfterFirstFrame()); }

engine::Routine FixedTimeBalance::CollectAfterFirstFrame() {
    // Waiting for the end of the frame gives the other components' Start methods time to set up
    // the balls.
    co_await engine::FrameEnd{};
    m_RigidList.clear();
    if (Pools* pools = Pools::Instance()) {
        for (int id = 1; id <= 15; ++id)
            if (PoolBall* b = pools->Ball(id); b && b->body()) m_RigidList.emplace_back(b->body());
        for (PoolBall* b : pools->CustomBallsArray())
            if (b->body()) m_RigidList.emplace_back(b->body());
    }
    m_Collected = true;
}

// 3 moving balls give 0.002 s, 4 to 6 give 0.003 s, and 7 or more give 0.005 s.
float FixedTimeBalance::StepFor(int activeBalls) {
    if (activeBalls < 4) return 0.002f;
    if (activeBalls <= 6) return 0.003f;
    return 0.005f;
}

void FixedTimeBalance::Update() {
    // Recounting on even frames halves the cost; the step keeps its value in between.
    if (!m_Collected || engine::Time::frameCount() % 2 != 0) return;
    m_ActiveBalls = 0;
    for (auto& h : m_RigidList) {
        engine::Rigidbody* b = h.Get();
        // Destroyed, sleeping and switched-off balls need no fine step, so they aren't counted.
        if (b && !b->IsSleeping() && b->gameObject()->activeInHierarchy()) ++m_ActiveBalls;
    }
    engine::Time::SetFixedDeltaTime(m_RigidList.empty() ? 0.002f : StepFor(m_ActiveBalls));
}

}  // namespace game
