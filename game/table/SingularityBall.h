#pragma once
#include <string>

#include "game/table/PoolBall.h"

namespace game {

// A mission ball that, while it rolls, breaks every ordinary ball it touches (not the cue ball,
// an absorb ball or a neutral ball): it reports each broken ball and the mission rules take it
// off the game without points.
class SingularityBall : public PoolBall {
public:
    static constexpr const char* kEffectTemplate = "Effects/BreakEffect";
    std::string m_PoolKey = "BreakEffect";

    void Start() override;
    void OnCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
