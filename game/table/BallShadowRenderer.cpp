/*
 * Finds the shadow children once in Awake, then after each frame's updates turns the shadow
 * upright and shifts its picture by the ball's distance from the light.
 */
#include "game/table/BallShadowRenderer.h"

#include "engine/core/GameObject.h"
#include "game/core/Headless.h"
#include "game/table/LightSource.h"

namespace game {

void BallShadowRenderer::Awake() {
    m_Shadow = transform()->Find("Shadow");
    if (engine::Transform* s = m_Shadow.Get()) {
        m_Renderer = s->Find("Renderer");
        // The authored height is kept because LateUpdate rewrites the whole local position.
        if (engine::Transform* r = m_Renderer.Get()) m_RendererY = r->localPosition().y;
    }
}

void BallShadowRenderer::LateUpdate() {
    if (!WorldDraws()) return;  // it only places a picture
    engine::Transform* shadow = m_Shadow.Get();
    if (!shadow) return;
    // Cancels the spin inherited from the rolling ball, so the offset below runs along the world
    // axes.
    shadow->SetRotation(engine::Quaternion(1, 0, 0, 0));
    if (engine::Transform* r = m_Renderer.Get()) {
        const engine::Vector3 ball = transform()->position();
        const engine::Vector3& light = LightSource::Position;
        // A ball 4 units from the light in x moves the picture 4 * 0.0015 = 0.006 in x, away from
        // the light.
        r->SetLocalPosition({(ball.x - light.x) * 0.0015f, m_RendererY, (ball.z - light.z) * 0.0015f});
    }
}

void BallShadowRenderer::Close() {
    if (engine::Transform* s = m_Shadow.Get()) s->gameObject()->SetActive(false);
    SetEnabled(false);
}

void BallShadowRenderer::Open() {
    if (engine::Transform* s = m_Shadow.Get()) s->gameObject()->SetActive(true);
    SetEnabled(true);
}

}  // namespace game
