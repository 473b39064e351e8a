#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

// The launch screen's stamina-spend animation: the cost pops up over the stamina bar and drains
// into it; its clip's last event ("Finish") raises onFinish, which starts the level.
class CountdownText : public engine::Component {
public:
    static constexpr float kLength = 0.9f;

    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::Text> m_PhysicalText;
    engine::Delegate0Args onFinish;

    void Show(int stamina);
    void Finish() { onFinish.Invoke(); }

    void Awake() override;
};

}  // namespace game
