#pragma once
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A one-shot spray of soft dots (sparks of a bomb ball, a pot flash). Particles move on scaled time,
// face the camera and fade from startColor to endColor over their life.
class ParticleBurst : public Renderer {
public:
    int count = 24;
    float lifetime = 0.6f;          // seconds, each particle gets 0.6..1 of it
    float speedMin = 1.0f, speedMax = 3.0f;
    float sizeStart = 0.12f, sizeEnd = 0.02f;
    Color startColor{1, 0.85f, 0.4f, 1};
    Color endColor{1, 0.3f, 0.1f, 0};
    Vector3 gravity{0, -4, 0};
    // Directions are spread over this half-angle (degrees) around the object's up axis; 180 = all round.
    float spreadAngle = 180.0f;
    bool flattenToPlane = false;    // keep velocities in the XZ plane (sparks on the cloth)
    bool playOnAwake = true;
    bool destroyWhenDone = false;
    std::shared_ptr<Sprite> sprite; // default: a soft dot

    void Play();
    bool isPlaying() const { return !m_particles.empty(); }
    int aliveCount() const { return static_cast<int>(m_particles.size()); }

    void Start() override;
    void Update() override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    struct Particle {
        Vector3 position, velocity;
        float age, life;
    };
    std::vector<Particle> m_particles;
    std::shared_ptr<Material> m_material;
};

}  // namespace engine
