#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Rigidbody;
}

namespace game {

// Picks the physics step from how many object balls move: fine when few do (precise single-ball
// motion), coarse when many do (an affordable break).
class FixedTimeBalance : public engine::Component {
public:
    void Start() override;
    void Update() override;
    int activeBalls() const { return m_ActiveBalls; }
    static float StepFor(int activeBalls);

private:
    engine::Routine CollectAfterFirstFrame();
    std::vector<engine::Handle<engine::Rigidbody>> m_RigidList;
    bool m_Collected = false;
    int m_ActiveBalls = 0;
};

}  // namespace game
