#include "game/scenes/BallNumbers.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/art/BallArt.h"
#include "game/core/CameraRoles.h"
#include "game/core/TableGeometry.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// The disc facing the ball's local +z, read upright with local -y up: a patch of the sphere just
// outside it, so that it turns with the ball and hides behind it.
std::shared_ptr<engine::Mesh> Cap(float radius, float angle) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "BallNumberCap";
    const int n = 8;
    const float k = std::tan(angle);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float x = -1.0f + 2.0f * i / n, y = -1.0f + 2.0f * j / n;
            const Vector3 dir = engine::Normalized(Vector3(x * k, -y * k, 1.0f));
            m->vertices.push_back({dir * radius, dir, Vector2(x * 0.5f + 0.5f, y * 0.5f + 0.5f)});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const uint32_t a = static_cast<uint32_t>(j * (n + 1) + i), b = a + 1, c = a + n + 1, d = c + 1;
            // Outwards (+z) by the engine's winding.
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    // Make the winding agree with the outward normal whichever way the grid came out.
    const Vector3 p0 = m->vertices[m->indices[0]].position, p1 = m->vertices[m->indices[1]].position,
                  p2 = m->vertices[m->indices[2]].position;
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), Vector3(0, 0, 1)) < 0)
        for (size_t t = 0; t + 2 < m->indices.size(); t += 3) std::swap(m->indices[t + 1], m->indices[t + 2]);
    return m;
}

}  // namespace

void BallNumbers::Attach(engine::MeshRenderer* ball, int number, const std::shared_ptr<engine::Material>& look) {
    if (!ball || number < 1 || number > 15) return;
    if (!m_cap) m_cap = Cap(TableGeometry::BallRadius * 1.004f, BallNumberDiscAngle());
    const size_t i = static_cast<size_t>(number);
    if (!m_looks[i]) {
        m_textures[i] = engine::Texture::Create(BallNumberDisc(number, 16), "BallNumber" + std::to_string(number));
        m_textures[i]->filterMode = engine::FilterMode::Bilinear;
        auto l = engine::Material::Create(engine::Colors::white, m_textures[i]);
        // Lit like the ball it lies on; drawn over it.
        l->shininess = look ? look->shininess : 80.0f;
        l->specularStrength = look ? look->specularStrength : 0.6f;
        l->rimStrength = look ? look->rimStrength : 0.15f;
        l->transparent = true;
        m_looks[i] = l;
    }
    Entry e;
    e.ball = ball;
    e.look = look;
    for (int side = 0; side < 2; ++side) {
        engine::GameObject* go = engine::GameObject::Create(side == 0 ? "NumberFront" : "NumberBack", ball->transform());
        go->SetLayer(ball->gameObject()->layer());
        // The picture's +z disc reads upright with -y up, the -z one with +y up: half a turn about x.
        if (side == 1) go->transform()->SetLocalEulerAngles({180, 0, 0});
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = m_cap;
        r->material = m_looks[i];
        e.discs[static_cast<size_t>(side)] = r;
    }
    m_entries.push_back(std::move(e));
}

void BallNumbers::LateUpdate() {
    // The disc's size on the screen: its width across the ball, in the table camera's pixels.
    if (engine::Camera* cam = engine::Camera::FindByRole(CameraRoles::Table)) {
        const float perUnit = cam->pixelRect().height / std::max(1e-3f, 2.0f * cam->orthographicSize);
        const float across = 2.0f * TableGeometry::BallRadius * std::tan(BallNumberDiscAngle());
        const int pixels = std::max(8, static_cast<int>(std::lround(across * perUnit)));
        if (pixels != m_pixels) {
            m_pixels = pixels;
            for (int n = 1; n <= 15; ++n)
                if (m_textures[static_cast<size_t>(n)]) m_textures[static_cast<size_t>(n)]->SetPixels(BallNumberDisc(n, pixels));
        }
    }
    for (Entry& e : m_entries) {
        engine::MeshRenderer* ball = e.ball.Get();
        const bool show = ball && ball->isActiveAndEnabled() && ball->material == e.look;
        for (auto& h : e.discs)
            if (engine::MeshRenderer* r = h.Get(); r && r->enabled() != show) r->SetEnabled(show);
    }
}

}  // namespace game
