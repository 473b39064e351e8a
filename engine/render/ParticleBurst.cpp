/*
 * Simulates a burst of particles and draws each as a camera-facing quad. Play replaces the current
 * set with fresh particles, Update ages and moves them and drops the expired, and CollectDraws
 * turns the survivors into draw items. Those items hold raw pointers taken from the mesh, material
 * and texture, which must stay alive until the items are used.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
const std::shared_ptr<Mesh>& UnitQuad() {
    static std::shared_ptr<Mesh> q = Mesh::Quad(1, 1);
    return q;
}

// The default particle: white, its alpha easing from the centre to nothing at the rim.
Pixmap SoftDot(int size) {
    Pixmap out(size, size, Colors::clear);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r)) / r;
            // Runs from 1 at the centre to 0 at the rim, and the smoothstep below flattens both
            // ends: d = 0.75 gives t = 0.25 and alpha of about 0.16.
            const float t = Mathf::Clamp01((d - 1.0f) / (0.0f - 1.0f));
            out.Set(x, y, Color(1, 1, 1, t * t * (3 - 2 * t)));
        }
    return out;
}
}  // namespace

void ParticleBurst::Start() {
    if (playOnAwake) Play();
}

void ParticleBurst::Play() {
    m_particles.clear();
    const Vector3 origin = transform()->position();
    const Quaternion rot = transform()->rotation();
    for (int i = 0; i < count; ++i) {
        // A direction inside the cone around the object's up axis.
        const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
        // With uniform numbers, drawing the height along the axis rather than the angle covers the
        // cone evenly, as equal heights on a sphere have equal areas. 180 degrees gives cosMax =
        // -1, the whole sphere; 0 gives straight up.
        const float z = Random::Range(cosMax, 1.0f);
        const float phi = Random::Range(0.0f, 2.0f * Mathf::PI);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vector3 dir = rot * Vector3(r * std::cos(phi), z, r * std::sin(phi));
        if (flattenToPlane) {
            dir.y = 0;
            dir = Normalized(dir);
            // A direction along y has nothing left once flattened, so phi supplies a heading in
            // the plane.
            if (SqrMagnitude(dir) < 1e-6f) dir = Vector3(std::cos(phi), 0, std::sin(phi));
        }
        Particle p;
        p.position = origin;
        p.velocity = dir * Random::Range(speedMin, speedMax);
        p.age = 0;
        p.life = lifetime * Random::Range(0.6f, 1.0f);
        m_particles.push_back(p);
    }
}

void ParticleBurst::Update() {
    const float dt = Time::deltaTime();
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(), [](const Particle& p) { return p.age >= p.life; }),
                      m_particles.end());
    if (m_particles.empty() && destroyWhenDone) Destroy(gameObject());
}

void ParticleBurst::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    if (m_particles.empty()) return;
    if (!sprite) {
        // Built once and shared by the bursts that have no sprite of their own.
        static std::shared_ptr<Sprite> dot = Sprite::FromTexture(Texture::Create(SoftDot(32), "SoftDot"), "SoftDot");
        sprite = dot;
    }
    if (!m_material) {
        m_material = Material::Create(Colors::white, nullptr, false);
        m_material->transparent = true;
        m_material->doubleSided = true;
        m_material->renderQueue = 3100;
    }
    for (const auto& p : m_particles) {
        // Update removes a particle once age reaches life, so t stays below 1 for a positive life;
        // the test avoids dividing by zero.
        const float t = p.life > 0 ? p.age / p.life : 1.0f;
        const float s = Mathf::Lerp(sizeStart, sizeEnd, t);
        DrawItem d;
        d.mesh = UnitQuad().get();
        d.material = material ? material.get() : m_material.get();
        d.texture = sprite->texture().get();
        d.uvRect = sprite->uv();
        d.model = glm::translate(Matrix4(1.0f), p.position) * glm::scale(Matrix4(1.0f), Vector3(s, s, s));
        d.billboard = true;
        d.tint = LerpColor(startColor, endColor, t);
        d.sortingOrder = sortingOrder;
        out.push_back(d);
    }
}

}  // namespace engine
