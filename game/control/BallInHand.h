#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

// The marker on the cue ball during ball in hand: white on a free spot, red over another ball.
class BallInHand : public engine::Component {
public:
    engine::Handle<engine::Image> m_Image;
    engine::Handle<engine::Animator> m_Animator;

    void LateUpdate() override;
    void Show();
    void Hide();
    void Locate(const engine::Vector3& worldPosition);
    // 1 = blocked, anything else = free.
    void ChangeState(int state);
    int state() const { return m_State; }

private:
    int m_State = 0;
};

}  // namespace game
