#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace game {

// A ball's shadow: the child "Shadow" with its child "Renderer", leaning away from the light.
class BallShadowRenderer : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;
    void Close();
    void Open();

private:
    engine::Handle<engine::Transform> m_Shadow;
    engine::Handle<engine::Transform> m_Renderer;
    float m_RendererY = 0.0f;
};

}  // namespace game
