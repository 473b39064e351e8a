#pragma once
#include "engine/core/Component.h"

namespace game {

// Keys to play a shot before the touch controls exist: Left/Right turn the cue, Up/Down set the
// strength, Space strikes. Only acts while the rules wait for a shot.
class DebugStrike : public engine::Component {
public:
    void Update() override;
    float power() const { return m_Power; }

private:
    float m_Power = 0.5f;
};

}  // namespace game
