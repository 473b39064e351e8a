#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/table/PoolBall.h"

namespace game {

// A mission ball that, while it rolls, swallows every ball it touches but the cue ball and the
// neutral balls: they are parked off the table until the absorb ball itself is potted, when the
// mission rules count them as potted with it.
class AbsorbBall : public PoolBall {
public:
    static constexpr const char* kEffectTemplate = "Effects/Absorb";
    std::string m_PoolKey = "Absorb";

    void Start() override;
    void OnCollisionEnter(const engine::Collision& c) override;

    // The swallowed balls in the order they went.
    std::vector<PoolBall*> AbsorbList() const;
    void ClearAbsorbList() { m_AbsorbList.clear(); }
    // Swallows `ball` now (the contact rule; tools that rebuild a table call it too).
    void Swallow(PoolBall* ball);
    // Whether `ball` sits parked inside some absorb ball.
    static bool IsSwallowed(const PoolBall* ball);

private:
    std::vector<engine::Handle<PoolBall>> m_AbsorbList;
};

}  // namespace game
