#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

// Glides the spin marker to a touched spot of the ball face and, while it glides, hands the
// quantised offset (tenths) to the cue.
class SidingAnchor : public engine::Component {
public:
    float m_Time = 0.2f;
    float m_CurTime = 0.0f;
    engine::Handle<engine::RectTransform> m_AnchorO;
    engine::Handle<engine::RectTransform> m_AnchorT;
    engine::Vector3 m_TargetPosition{0.0f};
    engine::Vector3 m_LastPosition{0.0f};
    engine::Vector2 m_MaxOffset{33.0f, 33.0f};
    engine::Vector2 anchorOffset{0.0f};

    void Start() override;
    void Update() override;
    void SetTargetPosition(const engine::Vector3& v);

    // x10, nearest integer with halves to even, x0.1.
    static float RoundTenth(float v);

private:
    bool m_Started = false;
};

}  // namespace game
