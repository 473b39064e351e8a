#pragma once
#include "engine/core/Component.h"

namespace game {

// On a pooled effect object: switches itself off `m_Duration` seconds after being switched on.
class BallEffectMonitor : public engine::Component {
public:
    float m_Duration = 1.0f;
    void OnEnable() override { m_Left = m_Duration; }
    void Update() override;

private:
    float m_Left = 0;
};

}  // namespace game
