#pragma once
#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class PhysicMaterial;
class Sprite;
}  // namespace engine

namespace game {

// What every ball of every table is made of, whatever its kind.
struct BallBodyDef {
    std::shared_ptr<engine::PhysicMaterial> material;
    bool visuals = true;  // headless tables build the same objects without meshes and sprites
    std::shared_ptr<engine::Material> look;
    std::shared_ptr<engine::Sprite> shadow, glint;
    // Runs on the ball's mesh as soon as it exists, before the ball is turned (numbers, decals).
    std::function<void(engine::MeshRenderer*)> decorate;
};

// The collider and body of a ball, the children it finds by name when it wakes (shadow, reflected
// light, silhouette, focus ring) with their followers, its mesh and sprites when the scene draws,
// and its shadow renderer. The caller adds the ball's own component afterwards.
void BuildBallBody(engine::GameObject* go, const BallBodyDef& def);

}  // namespace game
